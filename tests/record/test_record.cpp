// The record file: questions matched across an edited course, a damaged, newer, locked or full
// record, the folder it lives in, and two programs writing at once. What is stored is read back
// with SQLite's own command-line tool.
#include "core/lesson/CourseInstall.h"
#include "core/lesson/ProgramState.h"
#include "record/CourseRecord.h"
#include "record/Record.h"
#include "record/RecordLocation.h"

#include <QProcess>
#include <QRandomGenerator>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>
#include <unistd.h>

// Opens, damages, locks and upgrades record files and checks what Record makes of them. Each test
// starts with no record, as init() removes the data folder; Record::open makes one, add() writes
// to it, and the result is read back through questions() or summaries() or by the sqlite3 tool,
// which sees only what reached the file. Where the raw bytes of a written record matter, an inner
// block closes it first. CourseRecord joins the stored judgements to a loaded course, and two
// tests start the RECORD_WRITER program as a second process.
class TestRecord : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    // Qt Test calls this before each test function and each data row. The version-1 copy and
    // fresh.sqlite lie outside the data folder, so they stay.
    void init() { QDir(dir.filePath(QStringLiteral("data"))).removeRecursively(); }
    void location_data();
    void location();
    void keepsJudgements();
    void matchesQuestionsOfAnEditedCourse();
    void damagedRecordIsMovedAside_data();
    void damagedRecordIsMovedAside();
    void newerSchemaIsLeftAlone();
    void schemaThatIsNotOursIsDamage_data();
    void schemaThatIsNotOursIsDamage();
    void tablesChangedWhileOpenAreNotWritten();
    void upgradesAVersion1Record();
    void killDuringTheUpgradeLeavesTheOldRecord();
    void summariesFoldEachQuestion();
    void summariesAgreeWithTheWholeFold();
    void folderThatCannotBeMade();
    void readOnlyFolder();
    void fullDiskKeepsTheAnswer();
    void lockedRecordWaitsThenWrites();
    void twoProgramsWriteAtOnce();
    void forgetsOneCourse();

private:
    QString recordPath() const {
        return dir.filePath(QStringLiteral("data/lumetrix/record.sqlite"));
    }
    QTemporaryDir dir;
    // A copy of the version-1 record, read where SQLite may make its files beside it.
    QString version1;
};

namespace {
// Two questions of lesson One share the answer line A: Yes, so only their occurrence, 1 or 2,
// tells them apart.
const char* const CourseV1 = "Record test\nx\nOne\nTwo\n//\n\nOne:\n\nOpen 1NT?\nA: Yes\n"
                             "Open 2C?\nA: No\nAgain 1NT?\nA: Yes\n//\n\nTwo:\n\nLead?\nA: Pass\n"
                             "//\n\n[End]\n";
// A question added at the top of lesson One, "A: No" taken out, lesson Two renamed.
const char* const CourseV2 = "Record test\nx\nOne\nThree\n//\n\nOne:\n\nNew?\nA: 2H\n\nOpen 1NT?\n"
                             "A: Yes\nAgain 1NT?\nA: Yes\n//\n\nThree:\n\nLead?\nA: Pass\n//\n\n"
                             "[End]\n";

struct Loaded {
    ProgramState state;
    IndexScreen index;
};

std::unique_ptr<Loaded> load(const char* text, const QString& name = QStringLiteral("REC.LMC")) {
    auto loaded = std::make_unique<Loaded>();
    loaded->state.CourseName = name;
    LoadCourseText(loaded->state, loaded->index, QByteArray(text));
    return loaded;
}

// Lines count from 1, so 0 can mean that the text is not there. The count drops only on a match:
// for occurrence 2 the first match lowers it to 1 and the second to 0, which returns.
int lineOf(const ProgramState& s, const QString& text, int occurrence = 1) {
    for (int line = 1; line <= s.LineCount; ++line)
        if (s.line(line) == text && --occurrence == 0) return line;
    return 0;
}

// What SQLite's own tool reads from the record, or, `changing` it, says.
QString sqlite(const QString& path, const QString& sql, bool changing = false) {
    QProcess tool;
    QStringList arguments{path, sql};
    // Put before the path, where the tool looks for its options; a plain read then cannot change
    // the file under test.
    if (!changing) arguments.prepend(QStringLiteral("-readonly"));
    tool.start(QStringLiteral("sqlite3"), arguments);
    // This text equals no result expected here, so a tool that hangs or is not installed fails the
    // check.
    if (!tool.waitForFinished(30000)) return QStringLiteral("(sqlite3 did not finish)");
    // Errors are joined to the output, so a change that worked gives an empty string and one that
    // failed gives the tool's message. Trimming drops the final newline.
    return QString::fromUtf8(tool.readAllStandardOutput() + tool.readAllStandardError()).trimmed();
}

QByteArray contents(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeFile(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    // QVERIFY returns from this helper alone, and the calling test goes on; it also needs the
    // function to return void.
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

const CourseId Course{QStringLiteral("REC.LMC"), QStringLiteral("Record test")};
const QuestionKey Key{QStringLiteral("One"), QStringLiteral("A: Yes"), 1};
Record::Options options(int busyTimeoutMs, int pageLimit) {
    Record::Options o;
    o.busyTimeoutMs = busyTimeoutMs;
    o.pageLimit = pageLimit;
    return o;
}

// Every table, index, trigger and view of a file, with the text that made it.
QString schemaOf(const QString& path) {
    // Sorted by type and name, so two files made in a different order of steps still compare
    // equal; the sql column holds the full CREATE statement, so a changed column shows too.
    return sqlite(path, "SELECT type, name, tbl_name, sql FROM sqlite_master ORDER BY 1, 2");
}

// A record written by the program's first schema version, with judgements of two courses: one
// after a review, an empty answer, a long one, one with quotes and a suit symbol.
const char* const Version1Fixture = FIXTURES "record-version1.sqlite";

StoredJudgement judgement(bool right, const QString& typed = QStringLiteral("Y")) {
    // A minute before midnight, so that a time moved by a zone or by rounding falls on another
    // day. Neither hinted nor a review.
    return {QDateTime(QDate(2026, 3, 1), QTime(23, 59)), typed, right ? Grade::Right : Grade::Wrong,
            false, false};
}
} // namespace

void TestRecord::initTestCase() {
    version1 = dir.filePath("version1.sqlite");
    QVERIFY(QFile::copy(Version1Fixture, version1));
}

void TestRecord::location_data() {
    QTest::addColumn<QString>("xdg");
    QTest::addColumn<QString>("home");
    QTest::addColumn<QString>("path");
    QTest::newRow("XDG_DATA_HOME") << "/data"
                                   << "/home/s"
                                   << "/data/lumetrix/record.sqlite";
    QTest::newRow("HOME's default") << ""
                                    << "/home/s"
                                    << "/home/s/.local/share/lumetrix/record.sqlite";
    QTest::newRow("a relative XDG_DATA_HOME is ignored")
        << "data"
        << "/home/s"
        << "/home/s/.local/share/lumetrix/record.sqlite";
    QTest::newRow("no HOME: no record") << ""
                                        << ""
                                        << "";
    QTest::newRow("a relative HOME is no folder") << ""
                                                  << "home"
                                                  << "";
}

void TestRecord::location() {
    QFETCH(QString, xdg);
    QFETCH(QString, home);
    QFETCH(QString, path);
    const RecordLocation found = FindRecordLocation(xdg, home);
    QCOMPARE(found.path, path);
    // Exactly one of path and message is filled: a row without a path must bring a reason.
    QCOMPARE(found.message.isEmpty(), !path.isEmpty());
}

void TestRecord::keepsJudgements() {
    {
        Record::Opened opened = Record::open(recordPath());
        QVERIFY2(opened.record, qPrintable(opened.message));
        QVERIFY(opened.message.isEmpty());
        // The quote and the semicolon would break a statement put together from text; the answer
        // must come back character for character.
        QVERIFY(opened.record->add(Course, Key, 1, judgement(false, "n'o; DROP")));
        // Two minutes after the first judgement but on the next local day, which DayOf must keep
        // apart.
        QVERIFY(opened.record->add(
            Course, Key, 1,
            {QDateTime(QDate(2026, 3, 2), QTime(0, 1)), "Y", Grade::Right, false, true}));
        // Nothing typed, in a part of the course before its first lesson.
        QVERIFY(
            opened.record->add(Course, {QString(), "A: No", 1}, 0, judgement(false, QString())));
        // The same questions come back, with their local days.
        const std::vector<Record::Question> stored = opened.record->questions(Course);
        // Three judgements but two questions, since the first two share Key.
        QCOMPARE(stored.size(), size_t(2));
        QVERIFY(stored[0].key == Key);
        QCOMPARE(stored[1].judgements[0].typed, QString(""));
        QCOMPARE(stored[0].judgements.size(), size_t(2));
        QCOMPARE(DayOf(stored[0].judgements[0].time), QDate(2026, 3, 1));
        QCOMPARE(DayOf(stored[0].judgements[1].time), QDate(2026, 3, 2));
        QCOMPARE(stored[0].judgements[0].typed, QString("n'o; DROP"));
    }
    QCOMPARE(sqlite(recordPath(), "PRAGMA journal_mode; PRAGMA user_version;"), QString("wal\n2"));
    QCOMPARE(
        sqlite(recordPath(),
               "SELECT c.file_name, c.title, q.lesson_title, q.answer_line, q.occurrence, "
               "j.typed, j.grade, j.hinted, j.review FROM judgement j JOIN question q ON q.id = "
               "j.question JOIN course c ON c.id = q.course ORDER BY j.id"),
        QString("REC.LMC|Record test|One|A: Yes|1|n'o; DROP|wrong|0|0\n"
                "REC.LMC|Record test|One|A: Yes|1|Y|right|0|1\n"
                "REC.LMC|Record test||A: No|1||wrong|0|0"));
    // Opened again, as at the next start: the same record, nothing moved aside.
    Record::Opened again = Record::open(recordPath());
    QVERIFY2(again.record && again.message.isEmpty(), qPrintable(again.message));
    QCOMPARE(again.record->questions(Course).size(), size_t(2));
    QCOMPARE(QDir(QFileInfo(recordPath()).path()).entryList(QDir::Files).filter("damaged"),
             QStringList());
}

void TestRecord::matchesQuestionsOfAnEditedCourse() {
    Record::Opened opened = Record::open(recordPath());
    QVERIFY(opened.record);
    {
        auto v1 = load(CourseV1);
        CourseRecord record(*opened.record, v1->state, CourseIdOf(v1->state, v1->index));
        QVERIFY(!record.hasRecord());
        const ProgramState& s = v1->state;
        // judged() takes a line of the course text, not a key; CourseRecord finds the question
        // that stands there.
        record.judged({lineOf(s, "A: Yes", 1), "Y", Grade::Right});
        record.judged({lineOf(s, "A: No", 1), "Y", Grade::Wrong});
        record.judged({lineOf(s, "A: Yes", 2), "N", Grade::Wrong});
        record.judged({lineOf(s, "A: Pass", 1), "P", Grade::Right});
        // Of the three questions in lesson One the first is right; A: No and the second A: Yes
        // were missed and are due the same day.
        QCOMPARE(record.progress(1, QDate::currentDate()).right, 1);
        QCOMPARE(record.progress(1, QDate::currentDate()).due, 2);
    }
    // Edited and moved: the same course, and what still matches keeps its judgements.
    auto v2 = load(CourseV2);
    CourseRecord record(*opened.record, v2->state, CourseIdOf(v2->state, v2->index));
    QVERIFY(record.hasRecord());
    QStringList shown;
    for (const CourseQuestion& q : record.questions())
        shown << QStringLiteral("%1 %2#%3 %4")
                     .arg(q.key.lessonTitle, q.key.answerLine)
                     .arg(q.key.occurrence)
                     .arg(q.judged() ? (q.rightAtLatest ? "right" : "wrong") : "new");
    // A: 2H was never judged. A: Pass was, but under the title Two, so after the renaming its key
    // no longer matches. The second A: Yes keeps its occurrence although its line has moved.
    QCOMPARE(shown, QStringList({"One A: 2H#1 new", "One A: Yes#1 right", "One A: Yes#2 wrong",
                                 "Three A: Pass#1 new"}));
    const LessonProgress one = record.progress(1, QDate::currentDate());
    QCOMPARE(one.questions, 3);
    QCOMPARE(one.right, 1);
    QCOMPARE(one.due, 1);
    // Right of all, then the number to review after the arrow; a lesson not started has no mark.
    QCOMPARE(ProgressMark(one), QString("1/3 \u21bb1"));
    QCOMPARE(ProgressDescription(one), QString("1 of 3 questions right, 1 to review"));
    QVERIFY(!record.progress(2, QDate::currentDate()).started);
    QCOMPARE(ProgressMark(record.progress(2, QDate::currentDate())), QString());
    QCOMPARE(record.dueLines(QDate::currentDate()),
             std::vector<int>({lineOf(v2->state, "A: Yes", 2)}));
    // The questions the edit took away are still in the record.
    QCOMPARE(sqlite(recordPath(), "SELECT count(*) FROM question"), QString("4"));
}

void TestRecord::damagedRecordIsMovedAside_data() {
    QTest::addColumn<bool>("cut");
    QTest::newRow("garbage") << false;
    QTest::newRow("a record cut short") << true;
}

void TestRecord::damagedRecordIsMovedAside() {
    QFETCH(bool, cut);
    QByteArray bytes(8192, 'x');
    if (cut) {
        {
            Record::Opened opened = Record::open(recordPath());
            // Three hundred questions spread the record over many pages, so halving the file takes
            // away pages that the rest refers to.
            for (int n = 0; n < 300; ++n)
                opened.record->add(Course, {"One", QString("A: %1").arg(n), 1}, 1, judgement(true));
        }
        bytes = contents(recordPath());
        bytes.truncate(bytes.size() / 2);
        // Spoils 1000 bytes that begin 3000 before the new end, with the length unchanged. The
        // head of the file stays as it was, so it still begins like a database.
        bytes.replace(bytes.size() - 3000, 1000, QByteArray(1000, '\xff'));
        // SQLite would take pages from a -wal file left beside the record and so could cover the
        // damage.
        QFile::remove(recordPath() + "-wal");
        QFile::remove(recordPath() + "-shm");
    }
    writeFile(recordPath(), bytes);

    Record::Opened opened = Record::open(recordPath());
    QVERIFY2(opened.record, qPrintable(opened.message));
    QVERIFY2(opened.message.contains("was damaged"), qPrintable(opened.message));
    const QStringList aside =
        QDir(QFileInfo(recordPath()).path()).entryList({"record.sqlite.damaged-*"}, QDir::Files);
    QCOMPARE(aside.size(), 1);
    QVERIFY(aside[0].contains(QDate::currentDate().toString("yyyyMMdd")));
    QVERIFY(opened.message.contains(aside[0]));
    QCOMPARE(contents(QFileInfo(recordPath()).dir().filePath(aside[0])), bytes);
    QVERIFY(opened.record->add(Course, Key, 1, judgement(true)));
    QCOMPARE(sqlite(recordPath(), "SELECT count(*) FROM judgement"), QString("1"));
}

void TestRecord::newerSchemaIsLeftAlone() {
    QDir().mkpath(QFileInfo(recordPath()).path());
    QProcess::execute("sqlite3",
                      {recordPath(), "CREATE TABLE future (x); PRAGMA user_version = 3;"});
    const QByteArray before = contents(recordPath());
    // Guards the comparison at the end: if sqlite3 did not run, both sides would be empty and
    // equal.
    QVERIFY(!before.isEmpty());
    Record::Opened opened = Record::open(recordPath());
    QVERIFY(!opened.record);
    QVERIFY2(opened.message.contains("newer version"), qPrintable(opened.message));
    QCOMPARE(contents(recordPath()), before);
}

void TestRecord::schemaThatIsNotOursIsDamage_data() {
    QTest::addColumn<QString>("sql");
    // SQLite allows a trigger to bear the name of its table, so looking up names alone would not
    // find it.
    QTest::newRow("a trigger named like a table")
        << "CREATE TRIGGER judgement AFTER INSERT ON judgement BEGIN DELETE FROM judgement "
           "WHERE id < new.id; UPDATE question SET answer_line = 'A: No'; END;";
    QTest::newRow("a trigger that calls itself")
        << "PRAGMA recursive_triggers = ON; CREATE TRIGGER question AFTER UPDATE ON question "
           "BEGIN UPDATE question SET lesson_number = lesson_number + 1; END;";
    QTest::newRow("a view") << "CREATE VIEW course_view AS SELECT * FROM course;";
    QTest::newRow("a column added") << "ALTER TABLE judgement ADD COLUMN note TEXT DEFAULT 'x';";
    QTest::newRow("an index of its own") << "CREATE INDEX judgement_time ON judgement (time);";
    // Right name, wrong column: the statement behind the index has to be compared as well.
    QTest::newRow("an index put in the place of ours")
        << "DROP INDEX judgement_question; CREATE INDEX judgement_question ON judgement (time);";
    QTest::newRow("a table of something else") << "CREATE TABLE notes (x);";
}

void TestRecord::schemaThatIsNotOursIsDamage() {
    QFETCH(QString, sql);
    {
        Record::Opened opened = Record::open(recordPath());
        for (int n = 0; n < 3; ++n) QVERIFY(opened.record->add(Course, Key, 1, judgement(true)));
    }
    // An empty answer means that the tool took the change. The file is still a whole database of
    // version 2, so its schema alone gives it away.
    QCOMPARE(sqlite(recordPath(), sql, true), QString());
    const QByteArray before = contents(recordPath());

    Record::Opened opened = Record::open(recordPath());
    QVERIFY2(opened.record, qPrintable(opened.message));
    QVERIFY2(opened.message.contains("was damaged"), qPrintable(opened.message));
    const QStringList aside =
        QDir(QFileInfo(recordPath()).path()).entryList({"record.sqlite.damaged-*"}, QDir::Files);
    QCOMPARE(aside.size(), 1);
    QCOMPARE(contents(QFileInfo(recordPath()).dir().filePath(aside[0])), before);
    // The new record is the program's own: what it writes stays as written.
    QVERIFY(opened.record->add(Course, Key, 1, judgement(true)));
    QVERIFY(opened.record->add(Course, Key, 1, judgement(false)));
    // With the first row's trigger at work, the second add would have deleted the first judgement
    // and turned the answer line into A: No: one judgement left instead of two.
    QCOMPARE(sqlite(recordPath(), "SELECT count(*), min(q.answer_line) FROM judgement j JOIN "
                                  "question q ON q.id = j.question"),
             QString("2|A: Yes"));
}

void TestRecord::tablesChangedWhileOpenAreNotWritten() {
    Record::Opened opened = Record::open(recordPath());
    QVERIFY(opened.record->add(Course, Key, 1, judgement(true)));
    // Another program adds a trigger while the record is open.
    QCOMPARE(sqlite(recordPath(),
                    "CREATE TRIGGER judgement AFTER INSERT ON judgement BEGIN "
                    "DELETE FROM judgement; END;",
                    true),
             QString());
    // The schema is looked at again when writing, not only on opening. The answer is refused and
    // held in memory.
    QVERIFY(!opened.record->add(Course, Key, 1, judgement(false)));
    QVERIFY2(opened.record->error().contains("changed its tables"),
             qPrintable(opened.record->error()));
    QVERIFY(opened.record->hasUnwritten());
    // Only the first judgement is there: neither the new row nor the trigger's DELETE took effect.
    QCOMPARE(sqlite(recordPath(), "SELECT group_concat(grade) FROM judgement"), QString("right"));
    // Once it is taken out again, the held answer is written.
    QCOMPARE(sqlite(recordPath(), "DROP TRIGGER judgement;", true), QString());
    QVERIFY(opened.record->flush());
    QCOMPARE(sqlite(recordPath(), "SELECT group_concat(grade) FROM judgement"),
             QString("right,wrong"));
}

void TestRecord::upgradesAVersion1Record() {
    QDir().mkpath(QFileInfo(recordPath()).path());
    QVERIFY(QFile::copy(version1, recordPath()));
    // Gives version-1 rows the shape of version 2: the 0 or 1 in the column right becomes a word,
    // and a plain 0 stands for hinted. The columns keep the order of the query made after the
    // upgrade.
    const QString judgements1 =
        sqlite(version1, "SELECT id, question, time, CASE right WHEN 1 THEN 'right' ELSE 'wrong' "
                         "END, 0, review, typed FROM judgement ORDER BY id");
    const QString others1 = sqlite(version1, "SELECT * FROM course; SELECT * FROM question;");
    // Five line ends in trimmed text are six rows, the ids 1 to 6 read below.
    QCOMPARE(judgements1.count('\n'), 5);
    {
        Record::Opened opened = Record::open(recordPath());
        QVERIFY2(opened.record && opened.message.isEmpty(), qPrintable(opened.message));
        QCOMPARE(opened.record->version(), 2);
        const CourseId play{"PLAY.LMC", "Card play"};
        const std::vector<Record::Question> stored = opened.record->questions(play);
        QCOMPARE(stored.size(), size_t(1));
        QCOMPARE(stored[0].judgements.size(), size_t(2));
        QCOMPARE(stored[0].judgements[0].typed, QString(5000, u'x'));
        QCOMPARE(stored[0].judgements[1].grade, Grade::Right);
        QVERIFY(opened.record->add(
            play, stored[0].key, 3,
            {QDateTime::currentDateTime(), "4S", Grade::Acceptable, true, false}));
    }
    // Nothing lost, and the schema is exactly the one a new record has.
    QCOMPARE(sqlite(recordPath(), "SELECT id, question, time, grade, hinted, review, typed FROM "
                                  "judgement WHERE id <= 6 ORDER BY id"),
             judgements1);
    QCOMPARE(sqlite(recordPath(), "SELECT * FROM course; SELECT * FROM question;"), others1);
    QCOMPARE(sqlite(recordPath(), "SELECT grade, hinted FROM judgement WHERE id = 7"),
             QString("acceptable|1"));
    // foreign_key_check prints a line for each broken reference, so nothing after ok means none.
    QCOMPARE(sqlite(recordPath(), "PRAGMA user_version; PRAGMA integrity_check; PRAGMA "
                                  "foreign_key_check"),
             QString("2\nok"));
    const QString fresh = dir.filePath("fresh.sqlite");
    { QVERIFY(Record::open(fresh).record); }
    QCOMPARE(schemaOf(recordPath()), schemaOf(fresh));
    QVERIFY(!schemaOf(fresh).contains("version_1"));
}

void TestRecord::killDuringTheUpgradeLeavesTheOldRecord() {
    QDir().mkpath(QFileInfo(recordPath()).path());
    QVERIFY(QFile::copy(version1, recordPath()));
    // QFile::copy takes the permissions along, so a fixture kept read-only would stop the upgrade
    // before it reached the point of the kill.
    QFile::setPermissions(recordPath(), QFile::ReadOwner | QFile::WriteOwner);
    QProcess writer;
    writer.start(RECORD_WRITER, {recordPath(), "--killed-while-upgrading"});
    QVERIFY(writer.waitForFinished(60000));
    // The writer raises SIGKILL from beforeUpgradeCommits. Had the upgrade not run, it would end
    // normally with 3, and the kill would not have been tested.
    QCOMPARE(writer.exitStatus(), QProcess::CrashExit);
    // The old record, whole, as its own version: nothing of the upgrade remains.
    QCOMPARE(sqlite(recordPath(), "PRAGMA user_version; PRAGMA integrity_check"), QString("1\nok"));
    QCOMPARE(schemaOf(recordPath()), schemaOf(version1));
    QCOMPARE(sqlite(recordPath(), "SELECT * FROM judgement; SELECT * FROM question"),
             sqlite(version1, "SELECT * FROM judgement; SELECT * FROM question"));
    // And the next start upgrades it.
    Record::Opened opened = Record::open(recordPath());
    QVERIFY2(opened.record && opened.message.isEmpty(), qPrintable(opened.message));
    QCOMPARE(sqlite(recordPath(), "SELECT count(*) FROM judgement"), QString("6"));
}

void TestRecord::summariesFoldEachQuestion() {
    QDir().mkpath(QFileInfo(recordPath()).path());
    QVERIFY(QFile::copy(version1, recordPath()));
    // Read as it is, without an upgrade.
    Record::Options readOnly;
    readOnly.readOnly = true;
    Record::Opened opened = Record::open(recordPath(), readOnly);
    QVERIFY2(opened.record, qPrintable(opened.message));
    QCOMPARE(opened.record->version(), 1);
    QStringList seen;
    QVERIFY(
        opened.record->summaries({"L1BASICS.LMC", "Bridge basics"}, [&](const QuestionSummary& q) {
            seen << QStringLiteral("%1 #%2: %3 %4 box %5 due %6")
                        .arg(q.key.answerLine)
                        .arg(q.key.occurrence)
                        .arg(q.judgements)
                        .arg(GradeText(q.latest))
                        .arg(q.schedule.box)
                        .arg(q.schedule.due.toString(Qt::ISODate));
        }));
    // A question right at its only judgement has no schedule: box 0, and a date that is not valid,
    // which prints as nothing.
    QCOMPARE(seen, QStringList({"A: Yes #1: 2 right box 2 due 2026-03-02",
                                "A: Yes #2: 1 right box 0 due ",
                                "A: No #1: 1 wrong box 1 due 2026-03-03"}));
    QVERIFY(!opened.record->add(Course, Key, 1, judgement(true)));
    // Closed before the tool reads the version, which must still be 1.
    opened.record.reset();
    QCOMPARE(sqlite(recordPath(), "PRAGMA user_version"), QString("1"));
}

void TestRecord::summariesAgreeWithTheWholeFold() {
    // Random judgements of a few questions: what the summary reads from the latest judgement
    // that starts a schedule afresh is what every judgement folded gives.
    Record::Opened opened = Record::open(recordPath());
    // A fixed seed gives the same judgements at each run, so a failure can be repeated.
    QRandomGenerator random(36);
    QDateTime time(QDate(2026, 3, 1), QTime(9, 0));
    const Grade grades[] = {Grade::Wrong, Grade::Acceptable, Grade::Right, Grade::Right};
    for (int n = 0; n < 800; ++n) {
        // Time stands still or goes forward by less than three days, so judgements are stored in
        // order of time.
        time = time.addSecs(random.bounded(3 * 24 * 3600));
        const bool review = random.bounded(2) == 0;
        // Braces evaluate their values from left to right, so the order of the random draws is
        // fixed.
        StoredJudgement j{time, "t", grades[random.bounded(4)], random.bounded(5) == 0, review};
        j.repeat = review && random.bounded(4) == 0;
        QVERIFY(
            opened.record->add(Course, {"One", QString("A: %1").arg(random.bounded(12)), 1}, 1, j));
    }
    const std::vector<Record::Question> all = opened.record->questions(Course);
    std::vector<QuestionSummary> summed;
    QVERIFY(
        opened.record->summaries(Course, [&](const QuestionSummary& q) { summed.push_back(q); }));
    QCOMPARE(summed.size(), all.size());
    for (std::size_t q = 0; q < all.size(); ++q) {
        std::vector<Answer> answers;
        for (const StoredJudgement& j : all[q].judgements)
            answers.push_back(AnswerOf(DayOf(j.time), j.grade, j.review, j.repeat));
        // The long way: each judgement, reduced to its day, is folded in turn. summaries() must
        // reach the same box, date and flags from the record.
        const Schedule whole = ScheduleOf(answers);
        const QuestionSummary& s = summed[q];
        // The lists are walked side by side, so both must give the questions in the same order.
        QVERIFY(s.key == all[q].key);
        QCOMPARE(s.judgements, int(all[q].judgements.size()));
        QCOMPARE(s.latest, all[q].judgements.back().grade);
        QCOMPARE(s.hintedAtLatest, all[q].judgements.back().hinted);
        QCOMPARE(s.schedule.box, whole.box);
        QCOMPARE(s.schedule.due, whole.due);
        QCOMPARE(s.schedule.missedInLesson, whole.missedInLesson);
        QCOMPARE(s.schedule.latest, whole.latest);
    }
}

void TestRecord::folderThatCannotBeMade() {
    // writeFile makes data and puts a plain file where the lumetrix folder should go, so the
    // folder cannot be made.
    writeFile(dir.filePath("data/lumetrix"), "a file where the folder would be");
    Record::Opened opened = Record::open(recordPath());
    QVERIFY(!opened.record);
    QVERIFY2(opened.message.contains("folder cannot be made"), qPrintable(opened.message));
    QCOMPARE(contents(dir.filePath("data/lumetrix")),
             QByteArray("a file where the folder would be"));
}

void TestRecord::readOnlyFolder() {
    if (geteuid() == 0) QSKIP("the superuser writes into read-only folders");
    const QString folder = QFileInfo(recordPath()).path();
    QDir().mkpath(folder);
    // The folder can be read and entered, but no file can be made in it.
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner);
    Record::Opened opened = Record::open(recordPath());
    // Given back before the checks, because a failing one returns at once.
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QVERIFY(!opened.record);
    QVERIFY2(opened.message.contains("keeps no record"), qPrintable(opened.message));
}

void TestRecord::fullDiskKeepsTheAnswer() {
    { Record::open(recordPath()); }
    const int pages = sqlite(recordPath(), "PRAGMA page_count").toInt();
    // One page more than an empty record fills, so that the limit is met after a few answers.
    Record::Opened opened = Record::open(recordPath(), options(2000, pages + 1));
    QVERIFY(opened.record);
    int written = 0;
    const QString longAnswer(3000, u'x');
    // Each pass adds a new question with 3000 characters of answer and stops at the first one
    // refused; written then counts those stored.
    while (opened.record->add(Course, {"One", QString("A: %1").arg(written), 1}, 1,
                              judgement(false, longAnswer)))
        ++written;
    QVERIFY2(opened.record->error().contains("full"), qPrintable(opened.record->error()));
    QVERIFY(opened.record->hasUnwritten());
    opened.record.reset();
    // What was written before stays whole.
    QCOMPARE(sqlite(recordPath(), "PRAGMA integrity_check"), QString("ok"));
    // The refused answer was held in memory only, so closing the record leaves it out of the
    // count.
    QCOMPARE(sqlite(recordPath(), "SELECT count(*) FROM judgement").toInt(), written);
}

void TestRecord::lockedRecordWaitsThenWrites() {
    // Waits 100 ms for a lock, since the other connection does not let go during the wait.
    Record::Opened opened = Record::open(recordPath(), options(100, 0));
    QVERIFY(opened.record);
    {
        // The inner block ends both the query and the connection object before removeDatabase(),
        // which needs that no copy is in use.
        QSqlDatabase other = QSqlDatabase::addDatabase("QSQLITE", "other");
        other.setDatabaseName(recordPath());
        QVERIFY(other.open());
        QSqlQuery hold(other);
        // IMMEDIATE takes the write lock at once; a plain BEGIN would wait for the first write.
        QVERIFY(hold.exec("BEGIN IMMEDIATE"));
        QVERIFY(!opened.record->add(Course, Key, 1, judgement(false)));
        QVERIFY2(opened.record->error().contains("locked"), qPrintable(opened.record->error()));
        QVERIFY(hold.exec("COMMIT"));
        other.close();
    }
    QSqlDatabase::removeDatabase("other");
    // This add first writes the held answer, then its own, which the order wrong,right shows.
    QVERIFY(opened.record->add(Course, Key, 1, judgement(true)));
    QVERIFY(!opened.record->hasUnwritten());
    QCOMPARE(sqlite(recordPath(), "SELECT group_concat(grade) FROM judgement"),
             QString("wrong,right"));
}

void TestRecord::twoProgramsWriteAtOnce() {
    { QVERIFY(Record::open(recordPath()).record); }
    QProcess first, second;
    for (QProcess* p : {&first, &second}) p->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // Both are started before either is waited for, so their transactions can meet. The record was
    // made above, so neither has to make it.
    first.start(RECORD_WRITER, {recordPath(), "150", "first"});
    second.start(RECORD_WRITER, {recordPath(), "150", "second"});
    for (QProcess* p : {&first, &second}) {
        QVERIFY(p->waitForFinished(60000));
        QCOMPARE(p->exitCode(), 0);
    }
    QCOMPARE(sqlite(recordPath(), "SELECT typed, count(*) FROM judgement GROUP BY typed"),
             QString("first|150\nsecond|150"));
    // n % 7 gives A: 0 to A: 6 in both writers, under one course and lesson, so they share seven
    // questions rather than making 14.
    QCOMPARE(sqlite(recordPath(), "SELECT count(*) FROM question"), QString("7"));
}

void TestRecord::forgetsOneCourse() {
    Record::Opened opened = Record::open(recordPath());
    const CourseId other{"OTHER.LMC", "Other"};
    // The same Key under two courses makes two separate questions.
    opened.record->add(Course, Key, 1, judgement(true));
    opened.record->add(Course, Key, 1, judgement(false));
    opened.record->add(other, Key, 1, judgement(true));
    QCOMPARE(opened.record->forget(Course), std::optional<int>(2));
    QVERIFY(opened.record->questions(Course).empty());
    QCOMPARE(opened.record->questions(other).size(), size_t(1));
    // One question and its one judgement remain, those of the other course: the question goes with
    // its judgements.
    QCOMPARE(sqlite(recordPath(), "SELECT count(*) FROM question; SELECT count(*) FROM judgement"),
             QString("1\n1"));
}

QTEST_GUILESS_MAIN(TestRecord)
#include "test_record.moc"
