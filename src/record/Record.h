// The student's record: every judgement of every question, in an SQLite file (Qt SQL, QSQLITE).
// A record that cannot be opened leaves the program without one and says why; a damaged file
// is moved aside, never deleted or written over.
#pragma once

#include <QDateTime>
#include <QHash>
#include <QSqlDatabase>
#include <QString>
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
    QDateTime time; // local time
    QString typed;  // the answer box's text
    bool right = false;
    bool review = false;
};

class Record {
public:
    static constexpr int SchemaVersion = 1;

    struct Options {
        int busyTimeoutMs = 2000; // another program writing: how long a write waits for it
        int pageLimit = 0;        // a file that cannot grow past this many pages (a full disk)
    };
    struct Opened {
        std::unique_ptr<Record> record; // none when the record cannot be used in this run
        QString message;                // what the student is told, once; empty when all is well
    };
    // Opens the record at `path`, making its folder and the file as needed.
    static Opened open(const QString& path, const Options& options);
    static Opened open(const QString& path) { return open(path, Options()); }
    ~Record();
    Record(const Record&) = delete;
    Record& operator=(const Record&) = delete;

    struct Question {
        QuestionKey key;
        int lessonNumber = 0; // in the course as it was when the question was last judged
        std::vector<StoredJudgement> judgements; // oldest first
    };
    // The questions of `course` that have judgements; none when it has no record.
    std::vector<Question> questions(const CourseId& course) const;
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
    Record(const QString& path, const QString& connection);
    bool writeAll();
    // The question's row, made if need be; 0 on a failure, which `query` holds.
    qint64 questionId(const Pending& pending, QSqlQuery& query);

    QString file;
    QString connection;
    std::vector<Pending> unwritten;
    QString lastError;
    QHash<QString, qint64> questionIds; // the rows made or found by this program
    std::unique_ptr<QSqlQuery> insertJudgement;
};

// The day a judgement counts for: its calendar day in local time.
QDate DayOf(const QDateTime& time);
