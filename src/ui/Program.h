// The program's windows (needs Qt Widgets): makes the index, lesson and glossary windows,
// connects what each asks for, carries out quit, and destroys them in a safe order. No window
// knows another; each is given the state and the dialogs it needs.
#pragma once

#include <QObject>
#include <QPointer>

class Dialogs;
class GlosFrm;
class IndexForm;
class TblForm;
struct ProgramState;

class Program : public QObject {
    Q_OBJECT
public:
    Program(ProgramState& state, Dialogs& dialogs);
    ~Program() override;

    // The start-up of the index window, which is then shown.
    void startUp();

    IndexForm* indexWindow() const;
    TblForm* lessonWindow() const;
    GlosFrm* glossaryWindow() const;

    // Opens the lesson window on the lesson position, or brings the open one to the front.
    void showLessonWindow();
    // The index window's Resume: the same, and an open window rebuilds its table at its next
    // step, which begins on the resumed page.
    void resumeLesson();
    // The glossary's Resume: brings the open lesson window to the front, or opens it again
    // where the closed one was.
    void resumeFromGlossary();
    // Opens the glossary window, or brings the open one to the front without reading it again.
    void showGlossary();

private:
    TblForm* makeLessonWindow();
    void showIndex();
    void lessonClosing();
    void quitFromLesson();
    void quit();

    ProgramState& state;
    Dialogs& dialogs;
    QPointer<IndexForm> index;
    QPointer<TblForm> lesson;
    QPointer<GlosFrm> glossary;
    bool quitDone = false;
    bool lessonQuit = false; // the quit was asked for in the lesson window
};
