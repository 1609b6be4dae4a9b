// The student's record: every judgement of every question, in an SQLite file (Qt SQL, QSQLITE).
// A record that cannot be opened leaves the program without one and says why; a damaged file
// is moved aside, never deleted or written over. The record trusts only its own tables: a file
// whose schema differs in any way from the one this program made for its version is damaged.
#pragma once

#include "core/lesson/AnswerLog.h"
#include "record/Schedule.h"

#include <QDateTime>
#include <QHash>
#include <QSqlDatabase>
#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QSqlQuery;

// A course is its file name and its title line, wherever the file lies.
struct CourseId {
    QString fileName;
    QString title;
};

// A question is found again by its lesson's title, its answer line, and which line of that text
// in the lesson it is (1 for the first), so that an edited course keeps what still matches.
struct QuestionKey {
    QString lessonTitle;
    QString answerLine;
    int occurrence = 1;
    bool operator==(const QuestionKey& o) const {
        return occurrence == o.occurrence && lessonTitle == o.lessonTitle &&
               answerLine == o.answerLine;
    }
};

struct StoredJudgement {
    QDateTime time; // local time; invalid when the stored text does not read as one
    QString typed;  // the answer box's text
    Grade grade = Grade::Wrong;
    bool hinted = false;
    bool review = false;
    bool repeat = false; // asked again in the review that missed it (review is set too)
};

// What one question's judgements add up to, read without their typed texts.
struct QuestionSummary {
    QuestionKey key;
    int lessonNumber = 0; // in the course as it was when the question was last judged
    int judgements = 0;
    Grade latest = Grade::Wrong; // the grade of the latest judgement
    bool hintedAtLatest = false;
    Schedule schedule;
    int unreadableTimes = 0; // judgements whose stored time does not read as a date
};

class Record {
public:
    static constexpr int SchemaVersion = 2;

    struct Options {
        int busyTimeoutMs = 2000; // another program writing: how long a write waits for it
        int pageLimit = 0;        // a file that cannot grow past this many pages (a full disk)
        // Only reads: the file is opened read-only, nothing in it or beside it is changed, and a
        // damaged or older file is only told of, never moved aside or upgraded.
        bool readOnly = false;
        // A damaged file is moved aside and a new record begun; otherwise it is only told of.
        bool moveDamagedAside = true;
        // Reads every page to find damage; a second opening in the same run may leave it out.
        bool checkIntegrity = true;
        // Runs inside the upgrade of an older file, just before it is committed (for tests).
        std::function<void()> beforeUpgradeCommits;
    };
    struct Opened {
        std::unique_ptr<Record> record; // none when the record cannot be used in this run
        QString message;                // what the student is told, once; empty when all is well
    };
    // Opens the record at `path`, making its folder and the file as needed (unless read-only).
    static Opened open(const QString& path, const Options& options);
    static Opened open(const QString& path) { return open(path, Options()); }
    ~Record();
    Record(const Record&) = delete;
    Record& operator=(const Record&) = delete;

    // The schema version of the file: this program's, or an older one opened read-only.
    int version() const { return schemaVersion; }

    struct Question {
        QuestionKey key;
        int lessonNumber = 0; // in the course as it was when the question was last judged
        std::vector<StoredJudgement> judgements; // oldest first
    };
    // The questions of `course` that have judgements, with everything stored about each.
    std::vector<Question> questions(const CourseId& course) const;
    // The same, summed up question by question: the rows are read one at a time and their typed
    // texts never, so that a large record costs only as much memory as the course has
    // questions. `each` is called in the order the questions were first judged.
    bool summaries(const CourseId& course,
                   const std::function<void(const QuestionSummary&)>& each) const;
    std::vector<CourseId> courses() const;

    // Keeps one judgement. False when it could not be written (error() says why): it is then
    // held and written with the next one, or by flush().
    bool add(const CourseId& course, const QuestionKey& question, int lessonNumber,
             const StoredJudgement& judgement);
    bool flush();
    bool hasUnwritten() const { return !unwritten.empty(); }
    // Removes one course's record; the number of judgements removed, or nothing on a failure.
    std::optional<int> forget(const CourseId& course);

    const QString& path() const { return file; }
    const QString& error() const { return lastError; }

private:
    struct Pending {
        CourseId course;
        QuestionKey question;
        int lessonNumber;
        StoredJudgement judgement;
    };
    Record(const QString& path, const QString& connection, int version, qint64 schemaCookie);
    bool writeAll();
    // Inside a write: false (with lastError set) when the schema changed since it was checked
    // and is no longer this program's.
    bool schemaStillOurs(QSqlQuery& query);
    // The question's row, made if need be; 0 on a failure, which `query` holds.
    qint64 questionId(const Pending& pending, QSqlQuery& query);

    QString file;
    QString connection;
    int schemaVersion;
    qint64 schemaCookie; // SQLite's count of schema changes when the schema was last checked
    std::vector<Pending> unwritten;
    QString lastError;
    QHash<QString, qint64> questionIds; // the rows made or found by this program
    std::unique_ptr<QSqlQuery> insertJudgement;
};

// The day a judgement counts for: its calendar day in local time.
QDate DayOf(const QDateTime& time);
// The words for a grade, as the record keeps them and lmc prints them.
QString GradeText(Grade grade);
