// Opening the record, following the loaded course, and a review's order.
#include "ui/StudentRecord.h"

#include "core/lesson/IndexScreen.h"
#include "core/lesson/ProgramState.h"
#include "record/CourseRecord.h"
#include "record/Record.h"
#include "ui/Messages.h"

#include <QWidget>

StudentRecord::StudentRecord(ProgramState& state, Dialogs& dialogs, const RecordLocation& location,
                             QObject* parent)
    : QObject(parent), state(state), dialogs(dialogs), location(location) {}

StudentRecord::~StudentRecord() {
    if (course) {
        course->writeFailed = nullptr; // no window is left to tell it
        keep(waiting);
    }
    course.reset();
    if (record) record->flush(); // a judgement held back by a busy record gets a last try
}

bool StudentRecord::isOpen() const {
    return record != nullptr;
}

void StudentRecord::say(const QString& message) {
    if (!message.isEmpty()) dialogs.showMessage(owner, message);
}

void StudentRecord::open(QWidget* messageOwner, const IndexScreen& index) {
    owner = messageOwner;
    if (location.path.isEmpty()) {
        say(location.message);
        return;
    }
    Record::Opened opened = Record::open(location.path);
    record = std::move(opened.record);
    courseLoaded(index);
    say(opened.message);
}

void StudentRecord::courseLoaded(const IndexScreen& index) {
    if (!record) return;
    keepWaiting(); // the answers of the course that was loaded before
    endReview();
    course = std::make_unique<CourseRecord>(*record, state, CourseIdOf(state, index));
    course->writeFailed = [this](const QString& message) {
        if (writeFailureTold) return; // said once; the answers wait for the record meanwhile
        writeFailureTold = true;
        say(message);
    };
    tellProgress();
}

void StudentRecord::tellProgress() {
    QStringList marks, words;
    const QDate day = today();
    for (int lesson = 1; lesson <= state.LessonCount; ++lesson) {
        const LessonProgress progress = course->progress(lesson, day);
        marks << ProgressMark(progress);
        words << ProgressDescription(progress);
    }
    emit progressChanged(marks, words, course->hasRecord(), int(course->dueLines(day).size()));
}

void StudentRecord::judged(const Judgement& judgement) {
    if (!course) return;
    // Nothing here waits for the event loop or the disk: the lesson window's next paint,
    // which every step asks for, sends the answers on.
    waiting.push_back({QDateTime::currentMSecsSinceEpoch(), judgement.answerLine, judgement.typed,
                       CountsAsRight(judgement.grade), judgement.review});
}

void StudentRecord::keepWaiting() {
    if (!course || waiting.empty()) return;
    const std::vector<Waiting> kept = std::move(waiting);
    waiting.clear();
    keep(kept);
    tellProgress();
}

void StudentRecord::keep(const std::vector<Waiting>& answers) {
    for (const Waiting& w : answers)
        course->judgedAt(QDateTime::fromMSecsSinceEpoch(w.msecs), w.answerLine, w.typed, w.right,
                         w.review);
}

int StudentRecord::startReview() {
    keepWaiting();
    if (!course || isReviewing()) return 0;
    const std::vector<int> due = course->dueLines(today());
    if (due.empty()) return 0;
    reviewLine = due.front();
    return reviewLine;
}

int StudentRecord::nextReview() {
    keepWaiting();
    if (!isReviewing()) return 0;
    for (const int line : course->dueLines(today())) {
        if (line > reviewLine) {
            reviewLine = line;
            return reviewLine;
        }
    }
    return 0;
}

void StudentRecord::endReview() {
    reviewLine = 0;
}
