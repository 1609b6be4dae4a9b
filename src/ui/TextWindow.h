// The program's own viewer of a text file, for the guide when the desktop has no viewer for it:
// read-only, its text reached by the keyboard's caret and by a screen reader; Escape closes it.
#pragma once

#include <QPlainTextEdit>

class TextWindow : public QPlainTextEdit {
    Q_OBJECT
public:
    // Shows the text file at `path` in a window of its own over `owner`'s window, or brings the
    // one that shows it already to the front. The reason when the file cannot be read, else
    // an empty string.
    static QString Show(QWidget* owner, const QString& path);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    TextWindow(QWidget* owner, const QString& path, const QString& text);
};
