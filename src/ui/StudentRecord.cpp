// Opening the record, following the loaded course, and a review's order.
#include "ui/StudentRecord.h"

#include "core/lesson/IndexScreen.h"
#include "core/lesson/ProgramState.h"
#include "record/CourseRecord.h"
#include "ui/Messages.h"

#include <QDir>
#include <QThread>
#include <QWidget>

StudentRecord::StudentRecord(ProgramState& state, Dialogs& dialogs, const RecordLocation& location,
                             QObject* parent)
    : QObject(parent), state(state), dialogs(dialogs), location(location) {}

StudentRecord::~StudentRecord() {
    closing = true;  // no window is left to tell anything
    while (reader) { // a reading takes a second at the most
        reader->wait();
        readingDone();
    }
    if (course) {
        course->writeFailed = nullptr;
        keep(waiting);
    }
    course.reset();
    if (record) record->flush(); // a judgement held back by a busy record gets a last try
}

bool StudentRecord::isOpen() const {
    return record && course;
}

void StudentRecord::say(const QString& message) {
    if (!message.isEmpty() && !closing) dialogs.showMessage(owner, message);
}

void StudentRecord::open(QWidget* messageOwner, const IndexScreen& index) {
    owner = messageOwner;
    if (location.path.isEmpty()) {
        say(location.message);
        return;
    }
    opening = true;
    reading = CourseIdOf(state, index);
    startReading();
}

void StudentRecord::courseLoaded(const IndexScreen& index) {
    if (!record && !opening) return;
    keepWaiting(); // the answers of the course that was loaded before
    endReview();
    course.reset();
    reading = CourseIdOf(state, index);
    startReading();
}

void StudentRecord::startReading() {
    if (reader) {
        readAgain = true; // the course it reads is no longer the one loaded
        return;
    }
    found = std::make_shared<Read>();
    // The first reading checks the file (every page), upgrades or moves it aside as needed;
    // later ones only read what it holds, as another program would.
    Record::Options options;
    options.readOnly = !opening;
    options.checkIntegrity = opening;
    reader = QThread::create(
        [result = found, path = location.path, options, id = reading, hook = whileReading] {
            if (hook) hook();
            const Record::Opened opened = Record::open(path, options);
            result->usable = opened.record != nullptr;
            result->message = opened.message;
            if (opened.record) result->stored = ReadSummaries(*opened.record, id);
        });
    connect(reader, &QThread::finished, this, &StudentRecord::readingDone);
    reader->start();
}

void StudentRecord::readingDone() {
    if (!reader) return;
    reader->wait();
    delete reader;
    reader = nullptr;
    const std::shared_ptr<Read> read = std::move(found);
    if (readAgain) {
        readAgain = false;
        if (read->usable || !opening) {
            if (opening) openingMessage = read->message; // a damaged file moved aside
            startReading();
            return;
        }
    }
    takeRead(*read);
}

void StudentRecord::takeRead(const Read& read) {
    if (opening) {
        opening = false;
        if (!read.usable) {
            waiting.clear();
            say(read.message);
            return;
        }
        // The file was checked and brought up to date: this connection, which writes, is
        // opened at once.
        Record::Options options;
        options.checkIntegrity = false;
        Record::Opened opened = Record::open(location.path, options);
        record = std::move(opened.record);
        if (!record) {
            waiting.clear();
            say(opened.message);
            return;
        }
        say(read.message.isEmpty() ? openingMessage : read.message);
    }
    course = std::make_unique<CourseRecord>(*record, state, reading, read.stored);
    course->writeFailed = [this](const QString& message) {
        if (writeFailureTold) return; // said once; the answers wait for the record meanwhile
        writeFailureTold = true;
        say(message);
    };
    if (course->unreadableTimes() > 0 && !unreadableTimesTold) {
        unreadableTimesTold = true;
        say(QStringLiteral("Some answers in your record, %1, have a time that cannot be read, so "
                           "their questions are due for review now.")
                .arg(QDir::toNativeSeparators(location.path)));
    }
    keepWaiting();
    tellProgress();
}

void StudentRecord::tellProgress() {
    if (!course) return;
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
    Judgement kept = judgement;
    if (judgement.review && reviewing && judgement.answerLine == round.current()) {
        kept.repeat = round.isRepeat();
        round.judged(CountsAsRight(judgement.grade));
    }
    if (!course && !reader) return;
    // Nothing here waits for the event loop or the disk: the lesson window's next paint,
    // which every step asks for, sends the answers on; while the record is read they wait.
    waiting.push_back({QDateTime::currentMSecsSinceEpoch(), kept});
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
        course->judgedAt(QDateTime::fromMSecsSinceEpoch(w.msecs), w.judgement);
}

int StudentRecord::startReview() {
    keepWaiting();
    if (!course || isReviewing()) return 0;
    round = ReviewRound(course->dueLines(today()));
    reviewing = round.current() > 0;
    return round.current();
}

int StudentRecord::nextReview() {
    keepWaiting();
    if (!isReviewing() || !course) return 0;
    return round.next();
}

void StudentRecord::endReview() {
    reviewing = false;
    round = ReviewRound();
}

int StudentRecord::dueCount() const {
    return course ? int(course->dueLines(today()).size()) : 0;
}
