// The student's record as the windows see it (needs Qt Widgets for its messages): opened after
// the index window's first paint, matched to each course loaded, told of each judgement, and
// the order and bookkeeping of a review. Without a record the lessons work as before.
#pragma once

#include "core/lesson/AnswerLog.h"
#include "record/RecordLocation.h"

#include <QDate>
#include <QObject>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

class CourseRecord;
class Dialogs;
class QWidget;
class Record;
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
    void open(QWidget* owner, const IndexScreen& index);
    // A course was loaded: its record is read.
    void courseLoaded(const IndexScreen& index);
    bool isOpen() const;

    // AnswerLog: the judgement waits until keepWaiting, which the session's window calls once
    // the page it belongs to has been shown, so that the step itself waits for no disk.
    void judged(const Judgement& judgement) override;
    // Keeps the judgements that wait: at once.
    void keepWaiting();

    // A review's order: the first question due (0: none).
    int startReview();
    // The next question due after the one just asked, in course order; 0 when none is left.
    int nextReview();
    // The review is over.
    void endReview();
    bool isReviewing() const { return reviewLine > 0; }

    // The day the schedule is read for; tests set it.
    std::function<QDate()> today = [] { return QDate::currentDate(); };

signals:
    // The marks for each lesson entry, whether the course has a record, and how many are due.
    void progressChanged(const QStringList& marks, const QStringList& descriptions, bool hasRecord,
                         int due);

private:
    struct Waiting {
        qint64 msecs; // since the epoch, read cheaply in the step
        int answerLine;
        QString typed;
        bool right, review;
    };
    void keep(const std::vector<Waiting>& answers);
    void tellProgress();
    void say(const QString& message);

    ProgramState& state;
    Dialogs& dialogs;
    RecordLocation location;
    QWidget* owner = nullptr;
    std::unique_ptr<Record> record;
    std::unique_ptr<CourseRecord> course;
    bool writeFailureTold = false;
    std::vector<Waiting> waiting;
    int reviewLine = 0;
};
