// The index window: the course button, the course label, the instructions, the lesson list.
#pragma once

#include "IndexScreen.h"

#include <QWidget>

class Dialogs;
class QLabel;
class QListWidget;
class QPushButton;
class QTimer;
struct ProgramState;

class IndexForm : public QWidget {
    Q_OBJECT
public:
    IndexForm(ProgramState& state, Dialogs& dialogs, QWidget* parent = nullptr);

    // Runs LoadCourse on CoursePath + CourseName and shows its message on a failure.
    void loadCourse();
    IndexScreen& screen() { return index; }
    // Shows `index` in the list and the course label.
    void render();

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildControls();
    void Command1_Click();
    void Lessons_Start();
    void Timer1_Timer();
    void openLessonWindow();

    ProgramState& state;
    Dialogs& dialogs;
    IndexScreen index;

    QPushButton* Command1;
    QLabel* L_LessonDir;
    QLabel* Label1;
    QPushButton* b_Resume;
    QPushButton* b_Help;
    QPushButton* bQuit;
    QLabel* Label2;
    QListWidget* Lessons;
    QTimer* Timer1;
};

// The text of the instruction label.
QString InstructionText();
