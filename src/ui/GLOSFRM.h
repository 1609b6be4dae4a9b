// The glossary window: the glossary as one long list, with font-size buttons and Resume.
#pragma once

#include <QWidget>

class Dialogs;
class QListView;
class QStringListModel;
struct ProgramState;

class GlosFrm : public QWidget {
    Q_OBJECT
public:
    GlosFrm(ProgramState& state, Dialogs& dialogs, QWidget* parent = nullptr);
    // The opening steps: the list filled from the file, the stored font size applied.
    void open();

signals:
    // Resume: the lesson window is to come back.
    void resumeRequested();

protected:
    void changeEvent(QEvent* event) override;

private:
    void changeFontSize(int direction);
    void tellFontSize(QWidget* button, QWidget* via);

    ProgramState& state;
    Dialogs& dialogs;
    QListView* List1;        // the glossary's lines
    QStringListModel* lines; // the list's items
};
