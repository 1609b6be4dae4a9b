// The index window: the course button, the course label, the instructions, the lesson list.
#pragma once

#include "core/course/CourseLoader.h"
#include "core/lesson/IndexScreen.h"

#include <QWidget>
#include <functional>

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

    // The start-up: the settings or, on a first run, the introduction, then the saved course.
    void startUp();
    // Loads the course file at `path`, or CoursePath + CourseName when it is empty, and shows
    // its message on a failure; a course that fails to load leaves the course in use.
    void loadCourse(const QString& path = QString());
    IndexScreen& screen() { return index; }
    // Shows `index` in the list and the course label.
    void render();
    // Selects the lesson shown in the lesson window (row from 0).
    void selectLesson(int row);
    // The one-shot reload of the course, after the lesson window that asks for it has closed.
    void reloadSoon();
    // Closes the window as the last step of quit; any other close asks for the quit.
    void closeForQuit();
    // How the window knows that the lesson window must not be disturbed (a lesson title flashes,
    // or a review holds it): Load, a lesson start, Resume and Review are ignored then. Keys and
    // clicks are held during a flash anyway; a screen reader's press comes as a call.
    void setLessonBusy(std::function<bool()> test);
    // The student's progress beside each lesson (ProgressMarks).
    void showProgress(const QStringList& marks, const QStringList& descriptions);
    // The Review button: shown once the course has a record, enabled when `due` > 0.
    void showReview(bool shown, int due);

signals:
    // A lesson was started from the list (its row, from 0; -1 when none is selected): the
    // lesson window is to begin it.
    void lessonRequested(int row);
    // Resume: the lesson window is to show the saved place.
    void resumeRequested();
    // Quit, or the window's close box.
    void quitRequested();
    // A course was loaded: its record is to be shown.
    void courseLoaded();
    // Review: the questions due are to be asked.
    void reviewRequested();

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void buildControls();
    void Command1_Click();
    void Lessons_Start();
    void Timer1_Timer();
    void b_Help_Click();
    void b_Resume_Click();
    LoadResult loadCourseBusy(const QString& path = QString());
    QString glance() const;

    ProgramState& state;
    Dialogs& dialogBoxes;
    IndexScreen index;
    bool quitAccepted = false;
    std::function<bool()> lessonBusy = [] { return false; };
    // For a screen reader's glance at the window: a course loaded and not yet moved in, the
    // questions due (-1 while the Review button is not shown).
    bool justLoaded = false;
    int reviewDue = -1;

    QPushButton* Command1; // Load: the file dialog for a course
    QLabel* L_LessonDir;   // the course in use: its file name and title
    QLabel* Label1;        // the instructions
    QPushButton* b_Resume;
    QPushButton* b_Review;
    QPushButton* b_Help;
    QPushButton* bQuit;
    QLabel* Label2; // the version
    QListWidget* Lessons;
    QTimer* Timer1; // the one-shot reload of the course after the lesson window's hot spot
};

// The text of the instruction label.
QString InstructionText();
