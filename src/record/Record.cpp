// Opening the record (its checks, the schema, an older file upgraded, a damaged file moved aside)
// and its reads and writes. Each judgement is one small transaction in WAL mode; a write that
// another program holds up waits for the busy timeout.
#include "record/Record.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QUrl>
#include <QVariant>
#include <atomic>

namespace {
// The tables of each schema version, as this program makes them (the README describes them).
// SQLite keeps each statement's text, and a file is trusted only when every table, index,
// trigger and view it holds is one of these, word for word.
const char* const CourseTable = "CREATE TABLE IF NOT EXISTS course ("
                                " id INTEGER PRIMARY KEY,"
                                " file_name TEXT NOT NULL,"
                                " title TEXT NOT NULL,"
                                " UNIQUE (file_name, title))";
const char* const QuestionTable =
    "CREATE TABLE IF NOT EXISTS question ("
    " id INTEGER PRIMARY KEY,"
    " course INTEGER NOT NULL REFERENCES course (id) ON DELETE CASCADE,"
    " lesson_title TEXT NOT NULL,"
    " answer_line TEXT NOT NULL,"
    " occurrence INTEGER NOT NULL,"
    " lesson_number INTEGER NOT NULL,"
    " UNIQUE (course, lesson_title, answer_line, occurrence))";
const char* const JudgementTable1 =
    "CREATE TABLE IF NOT EXISTS judgement ("
    " id INTEGER PRIMARY KEY,"
    " question INTEGER NOT NULL REFERENCES question (id) ON DELETE CASCADE,"
    " time TEXT NOT NULL,"
    " typed TEXT NOT NULL,"
    " right INTEGER NOT NULL,"
    " review INTEGER NOT NULL)";
// Version 2 keeps the grade and the hint, and the typed text last, so that reading the other
// columns never walks through a long answer. Its review is 0 in a lesson, 1 in a review, 2 when
// the review asked the question once more after missing it.
const char* const JudgementTable2 =
    "CREATE TABLE judgement ("
    " id INTEGER PRIMARY KEY,"
    " question INTEGER NOT NULL REFERENCES question (id) ON DELETE CASCADE,"
    " time TEXT NOT NULL,"
    " grade TEXT NOT NULL CHECK (grade IN ('right', 'acceptable', 'wrong')),"
    " hinted INTEGER NOT NULL CHECK (hinted IN (0, 1)),"
    " review INTEGER NOT NULL CHECK (review IN (0, 1, 2)),"
    " typed TEXT NOT NULL)";
const char* const JudgementIndex1 =
    "CREATE INDEX IF NOT EXISTS judgement_question ON judgement (question, id)";
// The grade and the review in the index too, so that a question's summary is read from the
// index without the rows.
const char* const JudgementIndex2 =
    "CREATE INDEX judgement_question ON judgement (question, id, grade, review)";

std::vector<const char*> SchemaOf(int version) {
    if (version == 1) return {CourseTable, QuestionTable, JudgementTable1, JudgementIndex1};
    if (version == 2) return {CourseTable, QuestionTable, JudgementTable2, JudgementIndex2};
    return {};
}

// From version 1: the judgements move to a table made by version 2's own statement, so that the
// file ends with exactly version 2's schema; all in one transaction, which a kill undoes.
const char* const UpgradeFrom1Before[] = {
    "DROP INDEX judgement_question",
    "ALTER TABLE judgement RENAME TO judgement_version_1",
};
const char* const UpgradeFrom1After[] = {
    "INSERT INTO judgement (id, question, time, grade, hinted, review, typed)"
    " SELECT id, question, time, CASE WHEN right THEN 'right' ELSE 'wrong' END, 0,"
    " review <> 0, typed FROM judgement_version_1 ORDER BY id",
    "DROP TABLE judgement_version_1",
};

constexpr int RepeatValue = 2;
int ReviewValue(const StoredJudgement& judgement) {
    return judgement.repeat ? RepeatValue : int(judgement.review);
}

// SQLite's primary result codes, as Qt's driver reports them.
constexpr int SqliteCorrupt = 11;
constexpr int SqliteNotADatabase = 26;

bool isDamage(const QSqlError& error) {
    // The low byte of an extended code is the primary one: 267 & 255 = 11, so special cases of
    // corruption count too. An error without a numeric code gives 0, which is not damage.
    const int code = error.nativeErrorCode().toInt() & 0xff;
    return code == SqliteCorrupt || code == SqliteNotADatabase;
}

// The verdict decides what open does with the file. Damaged lets it move the file aside and try
// again; Newer and Failed leave the file in place, and the run goes without a record.
enum class Check { Usable, Damaged, Newer, Failed };

struct Outcome {
    Check check;
    QString reason; // why it is damaged or failed
};

Outcome failed(const QSqlError& error) {
    return {isDamage(error) ? Check::Damaged : Check::Failed, error.text()};
}

const QString ForeignSchema = QStringLiteral("its tables are not the ones Lumetrix makes");

// Runs `sql`; its first value, if any, in `value`.
bool run(QSqlDatabase& db, const QString& sql, QSqlError& error, QVariant* value = nullptr) {
    QSqlQuery query(db);
    if (!query.exec(sql)) {
        error = query.lastError();
        return false;
    }
    // A statement without a row gives a null QVariant, which reads as 0 or as an empty text.
    if (value) *value = query.next() ? query.value(0) : QVariant();
    return true;
}

bool runAll(QSqlDatabase& db, const std::vector<const char*>& statements, QSqlError& error) {
    for (const char* statement : statements)
        if (!run(db, QLatin1String(statement), error)) return false;
    return true;
}

// Every table, index, trigger and view in the file, with the text that made it.
std::optional<QStringList> schemaText(QSqlDatabase& db, QSqlError& error) {
    QSqlQuery query(db);
    if (!query.exec(QStringLiteral("SELECT type, name, tbl_name, coalesce(sql, '') FROM "
                                   "sqlite_master ORDER BY type, name"))) {
        error = query.lastError();
        return std::nullopt;
    }
    QStringList rows;
    while (query.next())
        rows << QStringList{query.value(0).toString(), query.value(1).toString(),
                            query.value(2).toString(), query.value(3).toString()}
                    .join(u'\n');
    return rows;
}

QString nextConnectionName() {
    static std::atomic<int> count{0};
    return QStringLiteral("lumetrix-record-%1").arg(++count);
}

// The schema as SQLite keeps it for `version`, made in a database in memory.
QStringList expectedSchema(int version) {
    const QString name = nextConnectionName();
    QStringList rows;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(QStringLiteral(":memory:"));
        QSqlError error;
        if (db.open() && runAll(db, SchemaOf(version), error))
            rows = schemaText(db, error).value_or(QStringList());
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
    return rows;
}

// Whether the file holds exactly the schema of `version`.
Outcome checkSchema(QSqlDatabase& db, int version) {
    QSqlError error;
    const std::optional<QStringList> stored = schemaText(db, error);
    if (!stored) return failed(error);
    if (*stored != expectedSchema(version)) return {Check::Damaged, ForeignSchema};
    return {Check::Usable, {}};
}

// Makes or upgrades the schema, unless another program did it meanwhile: in one write
// transaction, which reads the version again.
Outcome bringUpToDate(QSqlDatabase& db, const Record::Options& options) {
    QSqlError error;
    if (!run(db, QStringLiteral("BEGIN IMMEDIATE"), error)) return failed(error);
    const auto rollback = [&db](Outcome outcome) {
        QSqlError ignored;
        run(db, QStringLiteral("ROLLBACK"), ignored);
        return outcome;
    };
    QVariant version;
    if (!run(db, QStringLiteral("PRAGMA user_version"), error, &version))
        return rollback(failed(error));
    if (version.toInt() > Record::SchemaVersion) return rollback({Check::Newer, {}});
    if (version.toInt() < Record::SchemaVersion) {
        if (const Outcome schema = checkSchema(db, version.toInt()); schema.check != Check::Usable)
            return rollback(schema);
        bool ok = true;
        if (version.toInt() == 0) {
            ok = runAll(db, SchemaOf(Record::SchemaVersion), error);
        } else {
            ok =
                runAll(db, {std::begin(UpgradeFrom1Before), std::end(UpgradeFrom1Before)}, error) &&
                runAll(db, {JudgementTable2, JudgementIndex2}, error) &&
                runAll(db, {std::begin(UpgradeFrom1After), std::end(UpgradeFrom1After)}, error);
        }
        ok = ok &&
             run(db, QStringLiteral("PRAGMA user_version = %1").arg(Record::SchemaVersion), error);
        if (!ok) return rollback(failed(error));
        if (options.beforeUpgradeCommits && version.toInt() > 0) options.beforeUpgradeCommits();
    }
    if (!run(db, QStringLiteral("COMMIT"), error)) return rollback(failed(error));
    return {Check::Usable, {}};
}

struct Prepared {
    Outcome outcome;
    int version = 0;
    qint64 cookie = 0;
};

Prepared prepare(QSqlDatabase& db, const Record::Options& options) {
    QSqlError error;
    QVariant version, integrity, cookie;
    // What the file's schema holds never runs functions with side effects.
    if (!run(db, QStringLiteral("PRAGMA trusted_schema = OFF"), error)) return {failed(error)};
    if (!run(db, QStringLiteral("PRAGMA user_version"), error, &version)) return {failed(error)};
    if (version.toInt() > Record::SchemaVersion) return {{Check::Newer, {}}};
    if (options.checkIntegrity) {
        if (!run(db, QStringLiteral("PRAGMA quick_check"), error, &integrity))
            return {failed(error)};
        if (integrity.toString() != QLatin1String("ok"))
            return {{Check::Damaged, QStringLiteral("its pages do not check")}};
    }
    if (const Outcome schema = checkSchema(db, version.toInt()); schema.check != Check::Usable)
        return {schema};
    if (!options.readOnly) {
        const QString pragmas[] = {QStringLiteral("PRAGMA journal_mode = WAL"),
                                   QStringLiteral("PRAGMA synchronous = NORMAL")};
        for (const QString& pragma : pragmas)
            if (!run(db, pragma, error)) return {failed(error)};
        if (options.pageLimit > 0 &&
            !run(db, QStringLiteral("PRAGMA max_page_count = %1").arg(options.pageLimit), error))
            return {failed(error)};
        if (version.toInt() < Record::SchemaVersion)
            if (const Outcome made = bringUpToDate(db, options); made.check != Check::Usable)
                return {made};
        if (!run(db, QStringLiteral("PRAGMA foreign_keys = ON"), error)) return {failed(error)};
        if (!run(db, QStringLiteral("PRAGMA user_version"), error, &version))
            return {failed(error)};
        if (const Outcome schema = checkSchema(db, version.toInt()); schema.check != Check::Usable)
            return {schema};
    }
    if (!run(db, QStringLiteral("PRAGMA schema_version"), error, &cookie)) return {failed(error)};
    return {{Check::Usable, {}}, version.toInt(), cookie.toLongLong()};
}

// Moves a damaged record and its WAL files aside under a dated name; the new name, or nothing.
QString moveAside(const QString& path) {
    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QString aside = path + QStringLiteral(".damaged-") + stamp;
    // A name already taken within the same second gets "-2", then "-3", so no earlier damaged file
    // is overwritten.
    for (int n = 2; QFileInfo::exists(aside); ++n)
        aside = path + QStringLiteral(".damaged-%1-%2").arg(stamp).arg(n);
    // The main file goes first: when it cannot be renamed, nothing has moved, and the empty result
    // makes open give up.
    if (!QFile::rename(path, aside)) return {};
    for (const char* suffix : {"-wal", "-shm"}) {
        const QString extra = path + QLatin1String(suffix);
        // SQLite finds these files by the database's name plus the suffix, so they have to follow
        // the new name. Under the old one they would lie beside the new record.
        if (QFileInfo::exists(extra)) QFile::rename(extra, aside + QLatin1String(suffix));
    }
    return aside;
}

QString timeText(const QDateTime& time) {
    // A plain local time would be written without its offset. With it, as in 23:30:00.000+02:00,
    // the text keeps both the moment and the student's own day.
    return time.toOffsetFromUtc(time.offsetFromUtc()).toString(Qt::ISODateWithMs);
}

QString noRecord(const QString& path, const QString& reason) {
    return QStringLiteral("Your record of answers, %1, cannot be used, so this run keeps no "
                          "record; the lessons work as before.\r%2")
        .arg(QDir::toNativeSeparators(path), reason);
}

// What a reader is told: nothing of the lessons, and nothing done to the file.
QString notRead(const QString& path, const Outcome& outcome) {
    const QString file = QDir::toNativeSeparators(path);
    switch (outcome.check) {
    case Check::Newer:
        return QStringLiteral("the record of answers %1 was written by a newer version of "
                              "Lumetrix and cannot be read here")
            .arg(file);
    case Check::Damaged:
        return QStringLiteral("the record of answers %1 is damaged (%2); it is left as it is, "
                              "and Lumetrix moves it aside when it next opens it")
            .arg(file, outcome.reason);
    default:
        return QStringLiteral("the record of answers %1 cannot be read: %2")
            .arg(file, outcome.reason);
    }
}

// The columns of a judgement as version 2 names them, for a file of either version.
QString gradeColumn(int version) {
    return version >= 2 ? QStringLiteral("CASE j.grade WHEN 'right' THEN 2 WHEN 'acceptable' "
                                         "THEN 1 ELSE 0 END")
                        : QStringLiteral("CASE WHEN j.right THEN 2 ELSE 0 END");
}
QString hintedColumn(int version) {
    return version >= 2 ? QStringLiteral("j.hinted") : QStringLiteral("0");
}

Grade gradeOf(int value) {
    return value == 2 ? Grade::Right : value == 1 ? Grade::Acceptable : Grade::Wrong;
}

bool bindCourse(QSqlQuery& query, const QString& sql, const CourseId& course) {
    query.setForwardOnly(true);
    // Qt binds an empty text that was never set as NULL: the record keeps it as ''.
    if (!query.prepare(sql)) return false;
    query.addBindValue(course.fileName);
    query.addBindValue(course.title);
    return query.exec();
}
} // namespace

// Takes the day in the time's own offset: an answer at 00:30+02:00 belongs to the day just begun,
// although in UTC it is 22:30 of the day before.
QDate DayOf(const QDateTime& time) {
    return time.date();
}

QString GradeText(Grade grade) {
    switch (grade) {
    case Grade::Right:
        return QStringLiteral("right");
    case Grade::Acceptable:
        return QStringLiteral("acceptable");
    case Grade::Wrong:
        break;
    }
    return QStringLiteral("wrong");
}

Record::Record(const QString& path, const QString& connection, int version, qint64 schemaCookie)
    : file(path), connection(connection), schemaVersion(version), schemaCookie(schemaCookie) {}

Record::~Record() {
    insertJudgement.reset(); // no query may outlive its connection
    // The handle is a temporary that is gone after this statement, as removeDatabase needs;
    // `false` keeps the lookup from opening the connection again.
    QSqlDatabase::database(connection, false).close();
    QSqlDatabase::removeDatabase(connection);
}

Record::Opened Record::open(const QString& path, const Options& options) {
    if (!options.readOnly && !QDir().mkpath(QFileInfo(path).absolutePath()))
        return {nullptr, noRecord(path, QStringLiteral("Its folder cannot be made."))};
    QString movedTo;
    for (int attempt = 0; attempt < 2; ++attempt) {
        const QString name = nextConnectionName();
        Prepared prepared{{Check::Failed, {}}};
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
            db.setDatabaseName(path);
            QString connect = QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(options.busyTimeoutMs);
            if (options.readOnly) {
                connect += QStringLiteral(";QSQLITE_OPEN_READONLY");
                // With no log file beside it no program has the record open, and reading it
                // makes none: SQLite would otherwise make its log and index files to read it,
                // and could not read it at all where it may not make them.
                if (!QFileInfo::exists(path + QStringLiteral("-wal"))) {
                    connect += QStringLiteral(";QSQLITE_OPEN_URI");
                    db.setDatabaseName(QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath())
                                           .toString(QUrl::FullyEncoded) +
                                       QStringLiteral("?mode=ro&immutable=1"));
                }
            }
            db.setConnectOptions(connect);
            prepared = db.open() ? prepare(db, options) : Prepared{failed(db.lastError())};
            if (prepared.outcome.check != Check::Usable) db.close();
        }
        const Outcome& outcome = prepared.outcome;
        if (outcome.check == Check::Usable) {
            QString message;
            if (!movedTo.isEmpty())
                message =
                    QStringLiteral("Your record of answers, %1, was damaged. It was moved "
                                   "to %2, and a new record begins.")
                        .arg(QDir::toNativeSeparators(path), QDir::toNativeSeparators(movedTo));
            return {
                std::unique_ptr<Record>(new Record(path, name, prepared.version, prepared.cookie)),
                message};
        }
        QSqlDatabase::removeDatabase(name);
        if (options.readOnly || !options.moveDamagedAside) return {nullptr, notRead(path, outcome)};
        if (outcome.check == Check::Newer)
            return {nullptr, noRecord(path, QStringLiteral("It was written by a newer version of "
                                                           "Lumetrix and is left as it is."))};
        if (outcome.check == Check::Failed || attempt > 0)
            return {nullptr, noRecord(path, outcome.reason)};
        movedTo = moveAside(path);
        if (movedTo.isEmpty())
            return {nullptr, noRecord(path, QStringLiteral("It is damaged and cannot be moved "
                                                           "aside."))};
    }
    return {nullptr, {}};
}

std::vector<CourseId> Record::courses() const {
    std::vector<CourseId> found;
    QSqlQuery query(QSqlDatabase::database(connection, false));
    if (!query.exec(
            QStringLiteral("SELECT file_name, title FROM course ORDER BY file_name, title")))
        return found;
    while (query.next()) found.push_back({query.value(0).toString(), query.value(1).toString()});
    return found;
}

std::vector<Record::Question> Record::questions(const CourseId& course) const {
    std::vector<Question> found;
    QSqlQuery query(QSqlDatabase::database(connection, false));
    if (!bindCourse(query,
                    QStringLiteral("SELECT q.id, q.lesson_title, q.answer_line, q.occurrence, "
                                   "q.lesson_number, j.time, j.typed, %1, %2, j.review FROM "
                                   "course c JOIN question q ON q.course = c.id JOIN judgement j "
                                   "ON j.question = q.id WHERE c.file_name = coalesce(?, '') "
                                   "AND c.title = coalesce(?, '') ORDER BY q.id, j.id")
                        .arg(gradeColumn(schemaVersion), hintedColumn(schemaVersion)),
                    course))
        return found;
    qint64 question = -1;
    while (query.next()) {
        if (query.value(0).toLongLong() != question) {
            question = query.value(0).toLongLong();
            found.push_back(
                {{query.value(1).toString(), query.value(2).toString(), query.value(3).toInt()},
                 query.value(4).toInt(),
                 {}});
        }
        found.back().judgements.push_back(
            {QDateTime::fromString(query.value(5).toString(), Qt::ISODateWithMs),
             query.value(6).toString(), gradeOf(query.value(7).toInt()), query.value(8).toBool(),
             query.value(9).toInt() != 0, query.value(9).toInt() == RepeatValue});
    }
    return found;
}

bool Record::summaries(const CourseId& course,
                       const std::function<void(const QuestionSummary&)>& each) const {
    QSqlDatabase db = QSqlDatabase::database(connection, false);
    QSqlQuery questions(db), judgements(db);
    // From the index alone: how many judgements each question has, its latest, and the latest
    // that starts its schedule afresh (StartsAfresh): the judgements before it cannot change
    // the schedule, so only those from it on are read. With none, the schedule is the one of
    // right answers alone, which the latest judgement gives.
    const QString afresh =
        schemaVersion >= 2
            ? QStringLiteral("j.grade <> 'right' AND j.review <> %1").arg(RepeatValue)
            : QStringLiteral("j.right = 0");
    if (!bindCourse(questions,
                    QStringLiteral("SELECT q.id, q.lesson_title, q.answer_line, q.occurrence, "
                                   "q.lesson_number, count(j.id), coalesce(max(CASE WHEN %1 THEN "
                                   "j.id END), max(j.id)) FROM course c JOIN question q ON "
                                   "q.course = c.id JOIN judgement j ON j.question = q.id WHERE "
                                   "c.file_name = coalesce(?, '') AND c.title = coalesce(?, '') "
                                   "GROUP BY q.id ORDER BY q.id")
                        .arg(afresh),
                    course))
        return false;
    // The day as a number, so that a row costs no text: the date written at the start of its
    // time, which is the local day it was judged on; NULL when it does not read as a date.
    judgements.setForwardOnly(true);
    if (!judgements.prepare(
            QStringLiteral("SELECT CAST(julianday(substr(j.time, 1, 10)) + 0.5 AS INTEGER), %1, "
                           "%2, j.review FROM judgement j WHERE j.question = ? AND j.id >= ? "
                           "ORDER BY j.id")
                .arg(gradeColumn(schemaVersion), hintedColumn(schemaVersion))))
        return false;
    while (questions.next()) {
        QuestionSummary summary;
        summary.key = {questions.value(1).toString(), questions.value(2).toString(),
                       questions.value(3).toInt()};
        summary.lessonNumber = questions.value(4).toInt();
        summary.judgements = questions.value(5).toInt();
        judgements.bindValue(0, questions.value(0));
        judgements.bindValue(1, questions.value(6));
        if (!judgements.exec()) return false;
        while (judgements.next()) {
            const QVariant day = judgements.value(0);
            const QDate date = day.isNull() ? QDate() : QDate::fromJulianDay(day.toLongLong());
            if (!date.isValid()) ++summary.unreadableTimes;
            summary.latest = gradeOf(judgements.value(1).toInt());
            summary.hintedAtLatest = judgements.value(2).toBool();
            const int review = judgements.value(3).toInt();
            summary.schedule = Next(summary.schedule, AnswerOf(date, summary.latest, review != 0,
                                                               review == RepeatValue));
        }
        if (judgements.lastError().type() != QSqlError::NoError) return false;
        each(summary);
    }
    return questions.lastError().type() == QSqlError::NoError;
}

bool Record::add(const CourseId& course, const QuestionKey& question, int lessonNumber,
                 const StoredJudgement& judgement) {
    // Queued before it is written, so a failed write loses nothing while the object lives. With
    // two held back, the next call writes three, oldest first.
    unwritten.push_back({course, question, lessonNumber, judgement});
    return writeAll();
}

bool Record::flush() {
    return unwritten.empty() || writeAll();
}

// Finds or makes the course and question rows, inside the transaction writeAll has begun. A result
// of 0 means failure, with the error left in `query` for the caller; real row ids here start at 1.
qint64 Record::questionId(const Pending& p, QSqlQuery& query) {
    // The lesson number is part of this key although the table's unique columns leave it out. When
    // a lesson gets another number, the lookup misses and the statement below stores the new one.
    const QString key = p.course.fileName + u'\n' + p.course.title + u'\n' +
                        p.question.lessonTitle + u'\n' + p.question.answerLine + u'\n' +
                        QString::number(p.question.occurrence) + u'\n' +
                        QString::number(p.lessonNumber);
    if (const auto known = questionIds.constFind(key); known != questionIds.constEnd())
        return *known;
    // A no-op update on a conflict, so that RETURNING gives the existing row too.
    query.prepare(QStringLiteral(
        "INSERT INTO course (file_name, title) VALUES (coalesce(?, ''), coalesce(?, '')) "
        "ON CONFLICT DO UPDATE SET title = excluded.title RETURNING id"));
    query.addBindValue(p.course.fileName);
    query.addBindValue(p.course.title);
    if (!query.exec() || !query.next()) return 0;
    const qint64 course = query.value(0).toLongLong();
    // Resets the statement, which still stands on its RETURNING row, before the query is used
    // again.
    query.finish();
    query.prepare(QStringLiteral(
        "INSERT INTO question (course, lesson_title, answer_line, occurrence, lesson_number) "
        "VALUES (?, coalesce(?, ''), coalesce(?, ''), ?, ?) ON CONFLICT DO UPDATE SET "
        "lesson_number = excluded.lesson_number RETURNING id"));
    query.addBindValue(course);
    query.addBindValue(p.question.lessonTitle);
    query.addBindValue(p.question.answerLine);
    query.addBindValue(p.question.occurrence);
    query.addBindValue(p.lessonNumber);
    if (!query.exec() || !query.next()) return 0;
    const qint64 question = query.value(0).toLongLong();
    query.finish();
    // Remembered before the commit, so a rollback must clear the table again, as writeAll's `fail`
    // does.
    questionIds.insert(key, question);
    return question;
}

bool Record::schemaStillOurs(QSqlQuery& query) {
    // SQLite counts every change to the schema; the count is read under the write lock, so
    // nothing can be added between this check and the writes after it.
    if (!query.exec(QStringLiteral("PRAGMA schema_version")) || !query.next()) {
        lastError = query.lastError().text();
        return false;
    }
    const qint64 cookie = query.value(0).toLongLong();
    query.finish();
    if (cookie == schemaCookie) return true;
    QSqlDatabase db = QSqlDatabase::database(connection, false);
    if (checkSchema(db, SchemaVersion).check != Check::Usable) {
        lastError = QStringLiteral("another program changed its tables, so it is not written to");
        return false;
    }
    schemaCookie = cookie;
    return true;
}

bool Record::writeAll() {
    QSqlDatabase db = QSqlDatabase::database(connection, false);
    QSqlQuery query(db);
    if (schemaVersion != SchemaVersion) {
        lastError = QStringLiteral("it is opened only to be read");
        return false;
    }
    if (!insertJudgement) {
        insertJudgement = std::make_unique<QSqlQuery>(db);
        insertJudgement->prepare(
            QStringLiteral("INSERT INTO judgement (question, time, grade, hinted, review, typed) "
                           "VALUES (?, ?, ?, ?, ?, coalesce(?, ''))"));
    }
    const auto fail = [&](const QSqlQuery* failed) {
        if (failed) lastError = failed->lastError().text();
        query.finish();
        insertJudgement->finish();
        // Rows another program removed meanwhile are made again at the next try.
        questionIds.clear();
        QSqlQuery(db).exec(QStringLiteral("ROLLBACK"));
        return false;
    };
    if (!query.exec(QStringLiteral("BEGIN IMMEDIATE"))) return fail(&query);
    if (!schemaStillOurs(query)) return fail(nullptr);
    for (const Pending& p : unwritten) {
        const qint64 question = questionId(p, query);
        if (question == 0) return fail(&query);
        QSqlQuery& insert = *insertJudgement;
        insert.bindValue(0, question);
        insert.bindValue(1, timeText(p.judgement.time));
        insert.bindValue(2, GradeText(p.judgement.grade));
        insert.bindValue(3, int(p.judgement.hinted));
        insert.bindValue(4, ReviewValue(p.judgement));
        insert.bindValue(5, p.judgement.typed);
        if (!insert.exec()) return fail(&insert);
    }
    if (!query.exec(QStringLiteral("COMMIT"))) return fail(&query);
    unwritten.clear();
    lastError.clear();
    return true;
}

std::optional<int> Record::forget(const CourseId& course) {
    QSqlDatabase db = QSqlDatabase::database(connection, false);
    QSqlQuery query(db);
    const auto fail = [&](bool fromQuery = true) -> std::optional<int> {
        if (fromQuery) lastError = query.lastError().text();
        query.finish();
        QSqlQuery(db).exec(QStringLiteral("ROLLBACK"));
        return std::nullopt;
    };
    if (schemaVersion != SchemaVersion) {
        lastError = QStringLiteral("it is opened only to be read");
        return std::nullopt;
    }
    if (!query.exec(QStringLiteral("BEGIN IMMEDIATE"))) return fail();
    if (!schemaStillOurs(query)) return fail(false);
    query.prepare(
        QStringLiteral("SELECT count(j.id) FROM course c JOIN question q ON q.course = c.id "
                       "JOIN judgement j ON j.question = q.id WHERE c.file_name = coalesce(?, '') "
                       "AND c.title = coalesce(?, '')"));
    query.addBindValue(course.fileName);
    query.addBindValue(course.title);
    if (!query.exec() || !query.next()) return fail();
    const int judgements = query.value(0).toInt();
    query.finish();
    query.prepare(QStringLiteral(
        "DELETE FROM course WHERE file_name = coalesce(?, '') AND title = coalesce(?, '')"));
    query.addBindValue(course.fileName);
    query.addBindValue(course.title);
    if (!query.exec() || !query.exec(QStringLiteral("COMMIT"))) return fail();
    questionIds.clear();
    return judgements;
}
