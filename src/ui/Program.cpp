// The windows' connections and the order of quit.
#include "ui/Program.h"

#include "core/settings/ProgramState.h"
#include "core/settings/Settings.h"
#include "ui/GLOSFRM.h"
#include "ui/HeldEnter.h"
#include "ui/INDEXFRM.h"
#include "ui/InputHold.h"
#include "ui/Messages.h"
#include "ui/TBLFORM.h"

namespace {
// Brings an open window to the front.
void bringToFront(QWidget* window) {
    window->show();
    window->raise();
    window->activateWindow();
}
} // namespace

Program::Program(ProgramState& state, Dialogs& dialogs)
    : state(state), dialogs(dialogs), index(new IndexForm(state, dialogs)) {
    new HeldEnter(this); // Enter held in one window does nothing in the next
    new InputHold([this] { return lesson && lesson->isFlashing(); }, this);
    connect(index, &IndexForm::lessonRequested, this, &Program::showLessonWindow);
    connect(index, &IndexForm::quitRequested, this, &Program::quit);
}

Program::~Program() {
    // The lesson and glossary windows first: nothing they do at the end reaches the index.
    delete lesson;
    delete glossary;
    delete index;
}

IndexForm* Program::indexWindow() const {
    return index;
}

TblForm* Program::lessonWindow() const {
    return lesson;
}

GlosFrm* Program::glossaryWindow() const {
    return glossary;
}

void Program::startUp() {
    index->startUp();
    index->show();
}

void Program::showLessonWindow() {
    if (lesson) {
        bringToFront(lesson);
        lesson->focusPendingAnswer();
        return;
    }
    lesson = new TblForm(state, dialogs);
    connect(lesson, &TblForm::indexRequested, this, &Program::showIndex);
    connect(lesson, &TblForm::reloadRequested, this, [this] {
        showIndex();
        if (index) index->reloadSoon();
    });
    connect(lesson, &TblForm::glossaryRequested, this, &Program::showGlossary);
    connect(lesson, &TblForm::quitRequested, this, &Program::quitFromLesson);
    connect(lesson, &TblForm::closing, this, &Program::lessonClosing);
    lesson->show();
    lesson->open();
}

void Program::showGlossary() {
    if (glossary) {
        bringToFront(glossary);
        return;
    }
    glossary = new GlosFrm(state, dialogs);
    connect(glossary, &GlosFrm::resumeRequested, this, &Program::showLessonWindow);
    glossary->show();
    glossary->open();
}

void Program::showIndex() {
    if (!index) return;
    index->raise();
    index->activateWindow();
}

void Program::lessonClosing() {
    // Closing the lesson window with no index window to return to leaves nothing to use.
    if (!quitDone && !(index && index->isVisible())) quitFromLesson();
}

void Program::quitFromLesson() {
    if (quitDone) return;
    const BusyCursor busy;
    lessonQuit = true;
    quit();
}

void Program::quit() {
    if (lesson && lesson->isFlashing()) {
        // No window goes away under a running flash: the quit runs when its step ends.
        lesson->afterFlash([this] { quit(); });
        return;
    }
    if (quitDone) return;
    quitDone = true;
    // From the lesson window, its keys and then the index window's, as one write: two
    // programs quitting at once leave one quit's set or the other's.
    if (lessonQuit)
        WriteSettings(state, {SettingsWriter::LessonWindow, SettingsWriter::IndexWindow});
    else
        WriteSettings(state, SettingsWriter::IndexWindow);
    if (lesson) lesson->close();
    if (glossary) glossary->close();
    if (index) index->closeForQuit();
}
