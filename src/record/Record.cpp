// Opening the record (its checks, the schema, a damaged file moved aside) and its reads and
// writes. Each judgement is one small transaction in WAL mode; a write that another program
// holds up waits for the busy timeout.
#include "record/Record.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

namespace {
// The tables of schema version 1 (the README describes them).
const char* const Schema[] = {
    "CREATE TABLE IF NOT EXISTS course ("
    " id INTEGER PRIMARY KEY,"
    " file_name TEXT NOT NULL,"
    " title TEXT NOT NULL,"
    " UNIQUE (file_name, title))",
    "CREATE TABLE IF NOT EXISTS question ("
    " id INTEGER PRIMARY KEY,"
    " course INTEGER NOT NULL REFERENCES course (id) ON DELETE CASCADE,"
    " lesson_title TEXT NOT NULL,"
    " answer_line TEXT NOT NULL,"
    " occurrence INTEGER NOT NULL,"
    " lesson_number INTEGER NOT NULL,"
    " UNIQUE (course, lesson_title, answer_line, occurrence))",
    "CREATE TABLE IF NOT EXISTS judgement ("
    " id INTEGER PRIMARY KEY,"
    " question INTEGER NOT NULL REFERENCES question (id) ON DELETE CASCADE,"
    " time TEXT NOT NULL,"
    " typed TEXT NOT NULL,"
    " right INTEGER NOT NULL,"
    " review INTEGER NOT NULL)",
    "CREATE INDEX IF NOT EXISTS judgement_question ON judgement (question, id)",
};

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

// `error` is empty when the verdict comes from what a query answered and not from a statement that
// failed.
struct Outcome {
    Check check;
    QSqlError error;
};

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

Outcome failed(const QSqlError& error) {
    return {isDamage(error) ? Check::Damaged : Check::Failed, error};
}

// Makes the schema unless another program made it meanwhile.
Outcome createSchema(QSqlDatabase& db) {
    QSqlError error;
    QVariant version;
    // Takes the write lock before the version is read again. Of two programs starting together,
    // the second waits here, then finds the version set and makes nothing.
    if (!run(db, QStringLiteral("BEGIN IMMEDIATE"), error)) return failed(error);
    bool ok = run(db, QStringLiteral("PRAGMA user_version"), error, &version);
    for (const char* statement : Schema) {
        // After a failure the remaining statements are skipped, so `error` keeps the first cause.
        if (ok && version.toInt() == 0) ok = run(db, QLatin1String(statement), error);
    }
    if (ok && version.toInt() == 0)
        ok = run(db, QStringLiteral("PRAGMA user_version = %1").arg(Record::SchemaVersion), error);
    if (ok && run(db, QStringLiteral("COMMIT"), error)) return {Check::Usable, {}};
    // Kept apart, so that a failing ROLLBACK does not replace the error returned below.
    QSqlError ignored;
    run(db, QStringLiteral("ROLLBACK"), ignored);
    return failed(error);
}

// Runs the checks before any statement that changes the database. The version comes first: a newer
// record may hold tables unknown here, and the later check would call it damaged and have it moved
// aside.
Outcome prepare(QSqlDatabase& db, const Record::Options& options) {
    QSqlError error;
    QVariant version, integrity, objects;
    // SQLite reads the file at the first statement, not on opening, so a file that is no database
    // is found out here. A new, empty file gives version 0.
    if (!run(db, QStringLiteral("PRAGMA user_version"), error, &version)) return failed(error);
    if (version.toInt() > Record::SchemaVersion) return {Check::Newer, {}};
    if (!run(db, QStringLiteral("PRAGMA quick_check"), error, &integrity)) return failed(error);
    if (integrity.toString() != QLatin1String("ok")) return {Check::Damaged, {}};
    // A database of something else is not this program's to change.
    // SQLite names the indexes of UNIQUE constraints itself ("sqlite_autoindex_...").
    if (!run(db, QStringLiteral("SELECT count(*) FROM sqlite_master WHERE name NOT IN "
                                "('course', 'question', 'judgement', 'judgement_question') "
                                "AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\'"),
             error, &objects))
        return failed(error);
    // Counted as damaged, so that open moves the file aside as it is and adds no tables to it.
    if (objects.toInt() > 0) return {Check::Damaged, {}};

    // Foreign keys are switched on for each connection and cannot be switched inside a
    // transaction, so this comes before createSchema. Without them, forget would delete the course
    // row and leave its questions and judgements behind.
    const QString pragmas[] = {QStringLiteral("PRAGMA journal_mode = WAL"),
                               QStringLiteral("PRAGMA synchronous = NORMAL"),
                               QStringLiteral("PRAGMA foreign_keys = ON")};
    for (const QString& pragma : pragmas) {
        if (!run(db, pragma, error)) return failed(error);
    }
    if (options.pageLimit > 0 &&
        !run(db, QStringLiteral("PRAGMA max_page_count = %1").arg(options.pageLimit), error))
        return failed(error);
    return version.toInt() == 0 ? createSchema(db) : Outcome{Check::Usable, {}};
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

QString nextConnectionName() {
    // Qt knows connections by name, and adding a second under the same name replaces the first.
    // The count gives each attempt its own.
    static int count = 0;
    return QStringLiteral("lumetrix-record-%1").arg(++count);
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
} // namespace

// Takes the day in the time's own offset: an answer at 00:30+02:00 belongs to the day just begun,
// although in UTC it is 22:30 of the day before.
QDate DayOf(const QDateTime& time) {
    return time.date();
}

// Expects a connection that open has already opened and prepared. The object keeps its name, and
// each method looks the connection up by it.
Record::Record(const QString& path, const QString& connection) : file(path), connection(connection) {}

Record::~Record() {
    insertJudgement.reset(); // no query may outlive its connection
    // The handle is a temporary that is gone after this statement, as removeDatabase needs;
    // `false` keeps the lookup from opening the connection again.
    QSqlDatabase::database(connection, false).close();
    QSqlDatabase::removeDatabase(connection);
}

// Returns the record, or null when the run must do without one, in which case the message says
// why. A record together with a message means that a damaged file was replaced.
Record::Opened Record::open(const QString& path, const Options& options) {
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return {nullptr, noRecord(path, QStringLiteral("Its folder cannot be made."))};
    QString movedTo;
    for (int attempt = 0; attempt < 2; ++attempt) {
        const QString name = nextConnectionName();
        Outcome outcome{Check::Failed, {}};
        {
            // The handle lives in this inner block because removeDatabase below must not run while
            // one exists.
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
            db.setDatabaseName(path);
            db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(options.busyTimeoutMs));
            outcome = db.open() ? prepare(db, options) : failed(db.lastError());
            // Lets go of the file, which moveAside may have to rename next.
            if (outcome.check != Check::Usable) db.close();
        }
        if (outcome.check == Check::Usable) {
            QString message;
            if (!movedTo.isEmpty())
                message = QStringLiteral("Your record of answers, %1, was damaged. It was moved "
                                         "to %2, and a new record begins.")
                              .arg(QDir::toNativeSeparators(path),
                                   QDir::toNativeSeparators(movedTo));
            // The record takes over the connection and removes it in its destructor.
            return {std::unique_ptr<Record>(new Record(path, name)), message};
        }
        QSqlDatabase::removeDatabase(name);
        if (outcome.check == Check::Newer)
            return {nullptr, noRecord(path, QStringLiteral("It was written by a newer version of "
                                                           "Lumetrix and is left as it is."))};
        // A second attempt works on a new file, so damage found there ends the search instead of
        // moving one file after another.
        if (outcome.check == Check::Failed || attempt > 0)
            return {nullptr, noRecord(path, outcome.error.text())};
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
    if (!query.exec(QStringLiteral("SELECT file_name, title FROM course ORDER BY file_name, title")))
        return found;
    while (query.next()) found.push_back({query.value(0).toString(), query.value(1).toString()});
    return found;
}

// The joins give one row for each judgement, so a question without judgements is left out. The
// order by judgement id returns them as they were added, which CourseRecord relies on when it
// replays them.
std::vector<Record::Question> Record::questions(const CourseId& course) const {
    std::vector<Question> found;
    QSqlQuery query(QSqlDatabase::database(connection, false));
    query.setForwardOnly(true);
    // Qt binds an empty text that was never set as NULL: the record keeps it as ''.
    query.prepare(QStringLiteral(
        "SELECT q.id, q.lesson_title, q.answer_line, q.occurrence, q.lesson_number, j.time, "
        "j.typed, j.right, j.review FROM course c JOIN question q ON q.course = c.id "
        "JOIN judgement j ON j.question = q.id WHERE c.file_name = coalesce(?, '') "
        "AND c.title = coalesce(?, '') ORDER BY q.id, j.id"));
    query.addBindValue(course.fileName);
    query.addBindValue(course.title);
    if (!query.exec()) return found;
    qint64 question = -1;
    while (query.next()) {
        // Rows of one question stand together, so a new id starts a new entry: ids 4, 4, 7 give
        // two questions, the first with two judgements.
        if (query.value(0).toLongLong() != question) {
            question = query.value(0).toLongLong();
            found.push_back({{query.value(1).toString(), query.value(2).toString(),
                              query.value(3).toInt()},
                             query.value(4).toInt(),
                             {}});
        }
        found.back().judgements.push_back(
            {QDateTime::fromString(query.value(5).toString(), Qt::ISODateWithMs),
             query.value(6).toString(), query.value(7).toBool(), query.value(8).toBool()});
    }
    return found;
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

// Writes the whole queue in one transaction: either all of it is stored and the queue emptied, or
// nothing is stored and the queue stays.
bool Record::writeAll() {
    QSqlDatabase db = QSqlDatabase::database(connection, false);
    QSqlQuery query(db);
    // Prepared once and reused for later judgements; it belongs to the connection, so the
    // destructor drops it first.
    if (!insertJudgement) {
        insertJudgement = std::make_unique<QSqlQuery>(db);
        insertJudgement->prepare(QStringLiteral(
            "INSERT INTO judgement (question, time, typed, right, review) "
            "VALUES (?, ?, coalesce(?, ''), ?, ?)"));
    }
    const auto fail = [&](const QSqlQuery& failed) {
        // Read first, because `failed` may be one of the two queries finished below, and finish
        // clears its error.
        lastError = failed.lastError().text();
        query.finish();
        insertJudgement->finish();
        // Rows another program removed meanwhile are made again at the next try.
        questionIds.clear();
        // Also runs when BEGIN itself failed; there is nothing to undo then, and the result is
        // ignored.
        QSqlQuery(db).exec(QStringLiteral("ROLLBACK"));
        return false;
    };
    // Asks for the write lock at once, so waiting for another program happens here and not halfway
    // through the queue.
    if (!query.exec(QStringLiteral("BEGIN IMMEDIATE"))) return fail(query);
    for (const Pending& p : unwritten) {
        const qint64 question = questionId(p, query);
        if (question == 0) return fail(query);
        QSqlQuery& insert = *insertJudgement;
        insert.bindValue(0, question);
        insert.bindValue(1, timeText(p.judgement.time));
        insert.bindValue(2, p.judgement.typed);
        insert.bindValue(3, int(p.judgement.right));
        insert.bindValue(4, int(p.judgement.review));
        if (!insert.exec()) return fail(insert);
    }
    if (!query.exec(QStringLiteral("COMMIT"))) return fail(query);
    // Emptied after the commit has succeeded, since until then the queue holds the only lasting
    // copy.
    unwritten.clear();
    lastError.clear();
    return true;
}

// Deletes the course row, and the cascades remove its questions and judgements. Gives the number
// of stored judgements deleted, 0 for a course not in the record, or nothing when it failed and
// was rolled back.
std::optional<int> Record::forget(const CourseId& course) {
    QSqlDatabase db = QSqlDatabase::database(connection, false);
    QSqlQuery query(db);
    const auto fail = [&]() -> std::optional<int> {
        lastError = query.lastError().text();
        query.finish();
        QSqlQuery(db).exec(QStringLiteral("ROLLBACK"));
        return std::nullopt;
    };
    // The lock covers the count and the deletion, so no other program can add a judgement between
    // them and make the number wrong.
    if (!query.exec(QStringLiteral("BEGIN IMMEDIATE"))) return fail();
    query.prepare(QStringLiteral(
        "SELECT count(j.id) FROM course c JOIN question q ON q.course = c.id "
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
    // The remembered ids may name deleted rows. A later judgement using one would break the
    // foreign key, so the rows must be looked up or made again.
    questionIds.clear();
    return judgements;
}
