// The student's record as the windows see it (needs Qt Widgets for its messages): opened after
// the index window's first paint, matched to each course loaded, told of each judgement, and
// the order and bookkeeping of a review. Without a record the lessons work as before.
#pragma once

#include "core/lesson/AnswerLog.h"
#include "core/lesson/Review.h"
#include "record/Record.h"
#include "record/RecordLocation.h"

#include <QDate>
#include <QObject>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

class CourseRecord;
class Dialogs;
class QThread;
class QWidget;
struct IndexScreen;
struct ProgramState;

class StudentRecord : public QObject, public AnswerLog {
    Q_OBJECT
public:
    // `location` names the record file, or says why there is none (an empty one: no record
    // and nothing to say, as in tests).
    StudentRecord(ProgramState& state, Dialogs& dialogs, const RecordLocation& location,
                  QObject* parent = nullptr);
    ~StudentRecord() override;

    // Opens the record and matches the loaded course; a message, if any, is owned by `owner`.
    // The file is checked and read on a thread of its own, so that a large record keeps no
    // window waiting: the marks come when it is read.
    void open(QWidget* owner, const IndexScreen& index);
    // A course was loaded: its record is read, on that thread too.
    void courseLoaded(const IndexScreen& index);
    // The record is open and the loaded course's part of it read.
    bool isOpen() const;

    // AnswerLog: the judgement waits until keepWaiting, which the session's window calls once
    // the page it belongs to has been shown, so that the step itself waits for no disk.
    void judged(const Judgement& judgement) override;
    // Keeps the judgements that wait: at once.
    void keepWaiting();

    // A review's order: the first question due (0: none).
    int startReview();
    // The next question of the review: those due when it began, in course order, then once
    // more each one missed in it; 0 when none is left.
    int nextReview();
    // The review is over.
    void endReview();
    bool isReviewing() const { return reviewing; }
    // "Review: question 2 of 6", for the question asked now; empty when no review runs.
    QString reviewProgress() const { return round.progress(); }
    // The questions due for review now.
    int dueCount() const;

    // The day the schedule is read for; tests set it.
    std::function<QDate()> today = [] { return QDate::currentDate(); };
    // Called on the reading thread before it reads (for tests).
    std::function<void()> whileReading;

signals:
    // The marks for each lesson entry, whether the course has a record, and how many are due.
    void progressChanged(const QStringList& marks, const QStringList& descriptions, bool hasRecord,
                         int due);

private:
    struct Waiting {
        qint64 msecs; // since the epoch, read cheaply in the step
        Judgement judgement;
    };
    // What the reading thread found.
    struct Read {
        bool usable = false;
        bool moved = false; // found damaged and moved aside: a new record begins
        QString message;
        std::vector<QuestionSummary> stored;
    };
    void startReading();
    void readingDone();
    // The marks of the first reading, while its check goes on.
    void showBeforeTheCheck(int number, const std::vector<QuestionSummary>& stored);
    void takeRead(const Read& read);
    bool openWriter();
    void makeCourse(const std::vector<QuestionSummary>& stored);
    // What the first reading had shown, when it no longer holds.
    void dropRecord();
    void keep(const std::vector<Waiting>& answers);
    void tellProgress();
    void say(const QString& message);

    ProgramState& state;
    Dialogs& dialogs;
    RecordLocation location;
    QWidget* owner = nullptr;
    std::unique_ptr<Record> record;
    std::unique_ptr<CourseRecord> course;
    // The reading under way (none: nothing to read), and the course it reads.
    QThread* reader = nullptr;
    std::shared_ptr<Read> found;
    CourseId reading;
    bool readAgain = false; // another course was loaded while the reader ran
    int readings = 0;       // the readings started
    bool opening = false;   // the first reading, which also checks, upgrades or moves the file
    QString openingMessage; // what a first reading that was read again found
    bool closing = false;   // nothing more is said
    bool writeFailureTold = false;
    bool unreadableTimesTold = false;
    std::vector<Waiting> waiting;
    bool reviewing = false;
    ReviewRound round;
};
