// The program's windows (needs Qt Widgets): makes the index, lesson and glossary windows,
// connects what each asks for, carries out quit, and destroys them in a safe order. No window
// knows another; each is given the state and the dialogs it needs.
#pragma once

#include "core/lesson/PlaceKeeper.h"
#include "core/lesson/Session.h"
#include "core/settings/Profile.h"
#include "record/RecordLocation.h"

#include <QObject>
#include <QPointer>

class Dialogs;
class GlosFrm;
class IndexForm;
class StudentRecord;
class TblForm;
struct ProgramState;

class Program : public QObject {
    Q_OBJECT
public:
    // `record` names the student's record, opened after the index window's first paint; by
    // default there is none.
    Program(ProgramState& state, Dialogs& dialogs, const RecordLocation& record = {});
    ~Program() override;

    // The start-up of the index window, which is then shown; then `courseFile`, when given
    // (from the command line, or the file manager), is loaded as Load loads it.
    void startUp(const QString& courseFile = QString());

    IndexForm* indexWindow() const;
    TblForm* lessonWindow() const;
    GlosFrm* glossaryWindow() const;
    StudentRecord* studentRecord() const { return record; }
    Session& lessonSession() { return session; }

    // A lesson started from the list (row from 0): the lesson window, opened or brought to the
    // front, begins it.
    void startLesson(int row);
    // The index window's Resume: the lesson window, opened or brought to the front, shows the
    // saved page.
    void resumeLesson();
    // The glossary's Resume: brings the open lesson window to the front, or opens it again
    // where the closed one was.
    void resumeFromGlossary();
    // Opens the glossary window, or brings the open one to the front without reading it again.
    void showGlossary();
    // The system ends the program (SIGTERM, SIGHUP): it quits as Quit does, and a save that
    // fails is written to the standard error, with no message box for nobody to answer.
    void endFromOutside();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The lesson window, opened or brought to the front.
    TblForm* lessonWindowInFront();
    TblForm* makeLessonWindow();
    void placeChanged();
    void showIndex();
    void review();
    void reviewEnded();
    void lessonClosing();
    void quitFromLesson();
    void quit();
    Profile::Written saveSettings() const;
    void savePlace();
    void saveForSessionEnd();

    ProgramState& state;
    Dialogs& dialogs;
    Session session{state};
    QPointer<IndexForm> index;
    QPointer<TblForm> lesson;
    QPointer<GlosFrm> glossary;
    StudentRecord* record;
    bool quitDone = false;
    bool lessonQuit = false; // the quit was asked for in the lesson window
    bool quitFromOutside = false;
    PlaceKeeper place;
};
