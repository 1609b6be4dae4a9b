// The glossary window: the glossary as one long list, with font-size buttons and Resume.
#pragma once

#include <QWidget>

class IndexForm;
class QListView;
class QStringListModel;
struct ProgramState;

class GlosFrm : public QWidget {
    Q_OBJECT
public:
    GlosFrm(ProgramState& state, IndexForm& index, QWidget* parent = nullptr);
    // The opening steps: the list filled from the file, the stored font size applied.
    void open();

private:
    void changeFontSize(int direction);

    ProgramState& state;
    IndexForm& index;
    QListView* List1;
    QStringListModel* lines; // the list's items: the glossary's lines
};
