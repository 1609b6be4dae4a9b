// The lesson text in its panel (needs Qt Widgets): the label that shows it, inside an area that
// scrolls when the text does not fit. For a screen reader the page is a list of what each step
// added to it, the newest part current; Enter on the page continues the lesson.
#pragma once

#include "core/lesson/SpokenText.h"

#include <QPointer>
#include <QScrollArea>
#include <QStringList>

class QLabel;

class LessonPage : public QScrollArea {
    Q_OBJECT
public:
    // The page over `place` (pixels, in `parent`), showing the part of the label that shows
    // there; the label is named `labelName`.
    LessonPage(QWidget* parent, const QRect& place, const char* labelName);

    QLabel* label() const { return text; }
    // Shows `page`: the text fitted to the page, a scroll bar only when it does not fit, the
    // newest text scrolled into view; with `endInView` (a question waits at its end), the end
    // of the text, there and after a change of the font size. For a screen reader, what the
    // step added is told with `news`, which is not shown.
    void showPage(const QString& page, bool endInView = false, const StepNews& news = {});
    // What the latest step told, as a screen reader reads it; empty for nothing.
    QString newestPart() const { return spoken.isEmpty() ? QString() : spoken.last(); }
    // Tells a screen reader the newest part, as the page's current item: only while the page
    // has the focus (told otherwise, the screen reader would take the focus to be here).
    void tellNewest();
    // Sends the next key that types text on to `target`, with the focus: the page stands in
    // for it until then. Cleared by the next page shown.
    void typeInto(QWidget* target) { typing = target; }

signals:
    void continueRequested();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void fit();
    int heightOf(const QString& shown, int width) const;

    QLabel* text;
    QStringList spoken; // what each step added to the page, newest last
    QPointer<QWidget> typing;
    bool endInView = false;
};
