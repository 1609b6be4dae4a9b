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
    return record && course && !opening;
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
    const int number = ++readings;
    // The first reading brings the file up to date and reads the course's part; the marks are
    // shown at once, and then every page of the file is checked, which takes longest: a damaged
    // file is moved aside and its marks taken back. Later readings only read what the file
    // holds, as another program would.
    Record::Options options;
    options.readOnly = !opening;
    options.checkIntegrity = false;
    reader = QThread::create([this, number, result = found, path = location.path, options,
                              first = opening, id = reading, hook = whileReading] {
        if (hook) hook();
        {
            const Record::Opened opened = Record::open(path, options);
            result->usable = opened.record != nullptr;
            result->message = opened.message;
            if (opened.record) result->stored = ReadSummaries(*opened.record, id);
        }
        if (!first || !result->usable) return;
        QMetaObject::invokeMethod(
            this, [this, number, stored = result->stored] { showBeforeTheCheck(number, stored); },
            Qt::QueuedConnection);
        Record::Options checking = options;
        checking.checkIntegrity = true;
        const Record::Opened checked = Record::open(path, checking);
        result->usable = checked.record != nullptr;
        result->moved = checked.record && !checked.message.isEmpty();
        if (!checked.message.isEmpty()) result->message = checked.message;
        if (result->moved) result->stored.clear(); // the new record holds nothing yet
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
            dropRecord();
            startReading();
            return;
        }
    }
    takeRead(*read);
}

bool StudentRecord::openWriter() {
    if (record) return true;
    // The file was brought up to date by the reading: this connection, which writes, is opened
    // at once.
    Record::Options options;
    options.checkIntegrity = false;
    Record::Opened opened = Record::open(location.path, options);
    record = std::move(opened.record);
    if (!record) say(opened.message);
    return record != nullptr;
}

void StudentRecord::dropRecord() {
    if (!opening) return;
    course.reset();
    record.reset();
}

void StudentRecord::showBeforeTheCheck(int number, const std::vector<QuestionSummary>& stored) {
    if (number != readings || !opening || readAgain || !openWriter()) return;
    makeCourse(stored);
    tellProgress(); // the answers given meanwhile wait for the check
}

void StudentRecord::takeRead(const Read& read) {
    if (opening) {
        if (!read.usable || read.moved) dropRecord();
        opening = false;
        if (!read.usable) {
            waiting.clear();
            emit progressChanged({}, {}, false, 0); // marks shown before the check, if any
            say(read.message);
            return;
        }
        if (!openWriter()) {
            waiting.clear();
            return;
        }
        say(read.message.isEmpty() ? openingMessage : read.message);
    }
    if (!course) makeCourse(read.stored);
    keepWaiting();
    tellProgress();
}

void StudentRecord::makeCourse(const std::vector<QuestionSummary>& stored) {
    course = std::make_unique<CourseRecord>(*record, state, reading, stored);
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
    if (!course || opening || waiting.empty()) return; // the file is checked first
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
