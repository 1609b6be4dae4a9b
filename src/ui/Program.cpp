// The windows' connections and the order of quit.
#include "ui/Program.h"

#include "core/lesson/ProgramState.h"
#include "core/lesson/Review.h"
#include "core/lesson/SavedState.h"
#include "ui/GLOSFRM.h"
#include "ui/HeldEnter.h"
#include "ui/INDEXFRM.h"
#include "ui/InputHold.h"
#include "ui/Messages.h"
#include "ui/StudentRecord.h"
#include "ui/TBLFORM.h"

#include <QEvent>
#include <QGuiApplication>
#include <QSessionManager>
#include <QTimer>
#include <cstdio>
#include <utility>

namespace {
// Brings an open window to the front.
void bringToFront(QWidget* window) {
    window->show();
    window->raise();
    window->activateWindow();
}

const QString SaveFailedMessage = QStringLiteral("The settings could not be saved.\r");

// Where no one may be left to answer a message box: the program is ended from outside.
void tellOnStandardError(const QString& problem) {
    std::fprintf(stderr, "%s\n",
                 qPrintable(QString(SaveFailedMessage).replace(u'\r', u' ') + problem));
}
} // namespace

Program::Program(ProgramState& state, Dialogs& dialogs, const RecordLocation& recordAt)
    : state(state), dialogs(dialogs), index(new IndexForm(state, dialogs)),
      record(new StudentRecord(state, dialogs, recordAt, this)), place(state) {
    new HeldEnter(this); // Enter held in one window does nothing in the next
    new InputHold([this] { return lesson && lesson->isFlashing(); },
                  [this] {
                      if (lesson) lesson->tellFlashing();
                  },
                  this);
    session.setAnswerLog(record);
    // Once a step's page is on the screen: its judgement kept, then the place saved.
    session.onPageShown([this] {
        record->keepWaiting();
        savePlace();
    });
    session.onPlaceChanged([this] { placeChanged(); });
    session.onReviewEnded([this] { reviewEnded(); });
    connect(index, &IndexForm::lessonRequested, this, &Program::startLesson);
    connect(index, &IndexForm::resumeRequested, this, &Program::resumeLesson);
    connect(index, &IndexForm::quitRequested, this, &Program::quit);
    connect(index, &IndexForm::courseLoaded, record,
            [this] { record->courseLoaded(index->screen()); });
    connect(index, &IndexForm::reviewRequested, this, &Program::review);
    connect(record, &StudentRecord::progressChanged, index,
            [this](const QStringList& marks, const QStringList& words, bool shown, int due) {
                index->showProgress(marks, words);
                index->showReview(shown, due);
            });
    // The index's own buttons wait while a title flashes or a review has the lesson window.
    index->setLessonBusy([this] { return session.isFlashing() || session.isReviewing(); });
    index->installEventFilter(this);
    place.failed = [this](const QString& problem) {
        this->dialogs.showMessage(
            lesson ? static_cast<QWidget*>(lesson) : index,
            QStringLiteral("Your place in the course could not be saved.\r") + problem +
                QStringLiteral("\rIt is saved again at each page, and at Quit."));
    };
    // The desktop session ends: what Quit would save is saved, as the windows may not get the
    // chance to close. (Direct: the session manager waits for the answer.)
    connect(
        qGuiApp, &QGuiApplication::commitDataRequest, this,
        [this](QSessionManager&) { saveForSessionEnd(); }, Qt::DirectConnection);
    connect(qGuiApp, &QGuiApplication::aboutToQuit, this, [this] {
        if (!quitDone) saveForSessionEnd();
    });
}

bool Program::eventFilter(QObject* watched, QEvent* event) {
    // The record is opened, and the marks filled, once the index window has been painted. The
    // event's type is asked first: the filter also sees the window's last events while it is
    // destroyed, when its pointer may no longer be read as an index window.
    if (event->type() == QEvent::Paint && watched == index) {
        index->removeEventFilter(this);
        QTimer::singleShot(0, this, [this] {
            if (index) record->open(index, index->screen());
        });
    }
    return QObject::eventFilter(watched, event);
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

void Program::startUp(const QString& courseFile) {
    index->startUp();
    index->show();
    if (!courseFile.isEmpty()) index->loadCourse(courseFile);
}

TblForm* Program::lessonWindowInFront() {
    if (!lesson) return makeLessonWindow();
    bringToFront(lesson);
    return lesson;
}

void Program::startLesson(int row) {
    lessonWindowInFront()->run([this, row] { session.startLesson(row); });
}

void Program::resumeLesson() {
    lessonWindowInFront()->run([this] { session.resume(index->screen()); });
}

void Program::resumeFromGlossary() {
    if (lesson) {
        bringToFront(lesson);
        lesson->focusPendingAnswer();
        return;
    }
    makeLessonWindow()->run([this] { session.reopen(); });
}

// The list follows the lesson shown, a review's too.
void Program::placeChanged() {
    if (index) index->selectLesson(state.LessonNumber - 1);
    if (lesson) lesson->showReviewProgress(session.isReviewing() ? record->reviewProgress() : "");
}

TblForm* Program::makeLessonWindow() {
    lesson = new TblForm(session, dialogs);
    connect(lesson, &TblForm::indexRequested, this, &Program::showIndex);
    connect(lesson, &TblForm::reloadRequested, this, [this] {
        showIndex();
        if (index) index->reloadSoon();
    });
    connect(lesson, &TblForm::glossaryRequested, this, &Program::showGlossary);
    connect(lesson, &TblForm::quitRequested, this, &Program::quitFromLesson);
    connect(lesson, &TblForm::closing, this, &Program::lessonClosing);
    lesson->open();
    lesson->show();
    return lesson;
}

void Program::showGlossary() {
    if (glossary) {
        bringToFront(glossary);
        return;
    }
    glossary = new GlosFrm(state, dialogs);
    connect(glossary, &GlosFrm::resumeRequested, this, &Program::resumeFromGlossary);
    glossary->show();
    glossary->open();
}

void Program::showIndex() {
    if (!index) return;
    index->raise();
    index->activateWindow();
}

void Program::review() {
    const int first = record->startReview();
    if (first == 0) return;
    lessonWindowInFront()->run([this, first] {
        // The first question, then each next one the record finds due.
        session.beginReview([this, first, asked = false]() mutable {
            return std::exchange(asked, true) ? record->nextReview() : first;
        });
    });
}

void Program::reviewEnded() {
    record->endReview();
    record->keepWaiting(); // the last answer, before the count
    dialogs.showMessage(lesson, ReviewEndMessage(record->dueCount()));
    showIndex();
    if (lesson) lesson->close();
}

void Program::lessonClosing() {
    savePlace(); // a page shown and the window closed at once, before it was painted
    // Index, the close box or a quit in a review: back to the lesson.
    session.endReview();
    record->endReview();
    record->keepWaiting();
    // Closing the lesson window with no index window to return to leaves nothing to use.
    if (!quitDone && !(index && index->isVisible())) quitFromLesson();
}

void Program::quitFromLesson() {
    if (quitDone) return;
    lessonQuit = true;
    quit();
}

void Program::savePlace() {
    if (quitDone || session.isFlashing()) return; // the quit saves; a step runs
    place.pageShown(session.isReviewing());
}

void Program::saveForSessionEnd() {
    record->keepWaiting();
    // A review's place is not the student's; the place before it was saved with its last page.
    if (session.isReviewing()) return;
    if (const Profile::Written saved = saveSettings(); !saved) tellOnStandardError(saved.problem);
}

void Program::endFromOutside() {
    quitFromOutside = true;
    quit();
}

Profile::Written Program::saveSettings() const {
    if (!lessonQuit) return WriteSettings(state, SettingsWriter::IndexWindow);
    // From the lesson window, its keys and then the index window's, as one write: two
    // programs quitting at once leave one quit's set or the other's.
    const BusyCursor busy;
    return WriteSettings(state, {SettingsWriter::LessonWindow, SettingsWriter::IndexWindow});
}

void Program::quit() {
    if (lesson && lesson->isFlashing()) {
        // No window goes away under a running flash: the quit runs when its step ends.
        lesson->afterFlash([this] { quit(); });
        return;
    }
    if (quitDone) return;
    quitDone = true;
    session.endReview();
    record->endReview();
    record->keepWaiting();
    // A save that failed is told while the windows are still there: the next start would
    // otherwise go back to an old place without a word.
    const Profile::Written saved = saveSettings();
    if (!saved && quitFromOutside) tellOnStandardError(saved.problem);
    if (!saved && !quitFromOutside) dialogs.showMessage(index, SaveFailedMessage + saved.problem);
    if (lesson) lesson->close();
    if (glossary) glossary->close();
    if (index) index->closeForQuit();
    // Ended from outside, the program ends even with a message box of a step still open.
    if (quitFromOutside) QCoreApplication::exit(0);
}
