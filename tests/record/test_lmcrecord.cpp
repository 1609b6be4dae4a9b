// `lmc record`: the record printed for a teacher, as text and as JSON, one course chosen by its
// file, and one course's record forgotten only when confirmed.
#include "TestFiles.h"
#include "record/Record.h"

#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>
#include <unistd.h>

// Runs the lmc program as a process of its own and checks its exit status, its output and its
// error text. initTestCase writes one record of two courses into a temporary folder, and lmc()
// points the child there through XDG_DATA_HOME. Tests that need a changed or closed-off record
// work on copies in folders of their own. The shared record is changed by
// forgetsOnlyWhenConfirmed, which removes Card play, and Qt Test runs slots in the order they are
// declared, so the tests that expect both courses must stay above it.
class TestLmcRecord : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void printsOneLinePerQuestion();
    void printsJson();
    void keepsToTheCourseOfAFile();
    void forgetsOnlyWhenConfirmed();
    void saysWhenThereIsNoRecord();
    void readsAnOlderRecordAsItIs();
    void readOnlyRecordIsReadByAnyone();
    void damagedRecordIsOnlyToldOf_data();
    void damagedRecordIsOnlyToldOf();
    void escapesControlAndDirectionCharacters();
    void timeThatGoesBackwardsIsDueNow_data();
    void timeThatGoesBackwardsIsDueNow();

private:
    // status is the exit code, or -1 when the program did not finish.
    struct Run {
        int status;
        QString out, err;
    };
    // lmc record with `arguments`, the record in `data` (the one made at the start when empty),
    // started through `through` (a program and its arguments) when given.
    Run lmc(const QStringList& arguments, const QString& data = QString(),
            const QStringList& through = {}) const;
    // A copy of the record made at the start in a folder of its own, changed by `sql`; its
    // data folder.
    QString copyOfRecord(const QString& name, const QString& sql = QString()) const;
    QTemporaryDir dir;
};

namespace {
const CourseId Basics{"L1BASICS.LMC", "Bridge basics"};
const CourseId Play{"PLAY.LMC", "Card play"};

// Local time, counted in days from 1 March 2026: at(0, 11) is 11:00 on that day and at(2) is 10:00
// on 3 March.
QDateTime at(int day, int hour = 10) {
    return QDateTime(QDate(2026, 3, 1).addDays(day), QTime(hour, 0));
}
} // namespace

void TestLmcRecord::initTestCase() {
    Record::Opened opened = Record::open(dir.filePath("data/lumetrix/record.sqlite"));
    QVERIFY(opened.record);
    Record& r = *opened.record;
    // yes and again differ only in their occurrence, which the printed line shows as #2 for the
    // second.
    const QuestionKey yes{"Openings", "A: Yes", 1}, again{"Openings", "A: Yes", 2},
        lead{"Leads", "A: \"4S\". Fourth best", 1};
    r.add(Basics, yes, 1, {at(0), "n", Grade::Wrong, false, false});
    // Missed at 10:00 and right in a review an hour later: this moves the question to box 2, due
    // the next day, 2026-03-02.
    r.add(Basics, yes, 1, {at(0, 11), "y", Grade::Right, false, true});
    r.add(Basics, again, 1, {at(1), "y", Grade::Acceptable, true, false});
    // The typed text is a terminal escape sequence; the line expected for this question does not
    // hold it.
    r.add(Play, lead, 3, {at(2), "\x1b[2J", Grade::Wrong, false, false});
    put(dir.filePath("L1BASICS.LMC"), crlf({"Bridge basics", "x", "Openings", "//", "", "[End]"}));
}

TestLmcRecord::Run TestLmcRecord::lmc(const QStringList& arguments, const QString& data,
                                      const QStringList& through) const {
    QProcess tool;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Set for the child only, so the test neither reads nor changes the record of the user who
    // runs it.
    env.insert("XDG_DATA_HOME", data.isEmpty() ? dir.filePath("data") : data);
    tool.setProcessEnvironment(env);
    // The program's own path comes first so that a wrapper can be put before it: {"faketime",
    // clock} gives faketime, clock, LMC_PATH, record and the arguments. Started directly, the path
    // is the program and mid(1) the rest.
    const QStringList command = QStringList{LMC_PATH, "record"} + arguments;
    if (through.isEmpty())
        tool.start(LMC_PATH, command.mid(1));
    else
        tool.start(through[0], through.mid(1) + command);
    // No exit status expected here is -1, so a run that hangs or does not start fails its test.
    if (!tool.waitForFinished(60000)) return {-1, {}, {}};
    return {tool.exitCode(), QString::fromUtf8(tool.readAllStandardOutput()),
            QString::fromUtf8(tool.readAllStandardError())};
}

void TestLmcRecord::printsOneLinePerQuestion() {
    const Run run = lmc({});
    QCOMPARE(run.status, 0);
    // The empty string at the end of the list stands for what follows the last line end, so a
    // missing final newline fails.
    QCOMPARE(run.out.split('\n'),
             QStringList(
                 {"\"Bridge basics\" (\"L1BASICS.LMC\"), lesson 1 \"Openings\": \"A: Yes\", "
                  "2 judgements, right at the latest, box 2, due 2026-03-02",
                  // An acceptable answer comes back for review, the day after.
                  "\"Bridge basics\" (\"L1BASICS.LMC\"), lesson 1 \"Openings\": \"A: Yes\" "
                  "#2, 1 judgement, acceptable after a hint at the latest, box 1, due 2026-03-03",
                  // What a course holds never reaches the terminal unescaped.
                  "\"Card play\" (\"PLAY.LMC\"), lesson 3 \"Leads\": \"A: \\\"4S\\\". Fourth "
                  "best\", 1 judgement, wrong at the latest, box 1, due 2026-03-03",
                  ""}));
}

void TestLmcRecord::printsJson() {
    const Run run = lmc({"--json", "PLAY.LMC"});
    QCOMPARE(run.status, 0);
    QJsonParseError error;
    // The course has one question, so the whole output is one JSON object; a second line would be
    // a parse error.
    const QJsonObject line = QJsonDocument::fromJson(run.out.toUtf8(), &error).object();
    QCOMPARE(error.error, QJsonParseError::NoError);
    QCOMPARE(line.value("course").toString(), QString("PLAY.LMC"));
    QCOMPARE(line.value("title").toString(), QString("Card play"));
    QCOMPARE(line.value("lesson").toInt(), 3);
    QCOMPARE(line.value("question").toString(), QString("A: \"4S\". Fourth best"));
    QCOMPARE(line.value("judgements").toInt(), 1);
    // The default is true, so a missing key fails here instead of passing for false.
    QCOMPARE(line.value("right").toBool(true), false);
    QCOMPARE(line.value("box").toInt(), 1);
    QCOMPARE(line.value("due").toString(), QString("2026-03-03"));
}

void TestLmcRecord::keepsToTheCourseOfAFile() {
    const Run run = lmc({dir.filePath("L1BASICS.LMC")});
    QCOMPARE(run.status, 0);
    QCOMPARE(run.out.count('\n'), 2);
    QVERIFY(!run.out.contains("Card play"));
}

void TestLmcRecord::forgetsOnlyWhenConfirmed() {
    // Without --yes the command exits with 2 and removes nothing, as the next listing shows.
    Run run = lmc({"--forget", "PLAY.LMC"});
    QCOMPARE(run.status, 2);
    QVERIFY2(run.err.contains("add --yes"), qPrintable(run.err));
    QVERIFY(lmc({}).out.contains("Card play"));
    run = lmc({"--forget", "PLAY.LMC", "--yes"});
    QCOMPARE(run.status, 0);
    QCOMPARE(run.out,
             QString("Removed the record of \"Card play\" (\"PLAY.LMC\"): 1 judgements.\n"));
    QVERIFY(!lmc({}).out.contains("Card play"));
    QCOMPARE(lmc({}).out.count('\n'), 2);
    // The course is gone now, so a second removal is an error with status 1.
    run = lmc({"--forget", "PLAY.LMC", "--yes"});
    QCOMPARE(run.status, 1);
    QVERIFY2(run.err.contains("has no record"), qPrintable(run.err));
}

void TestLmcRecord::saysWhenThereIsNoRecord() {
    const Run run = lmc({}, dir.filePath("elsewhere"));
    QCOMPARE(run.status, 1);
    QVERIFY2(run.err.contains("no record at"), qPrintable(run.err));
    // Reading begins no record.
    QVERIFY(!QFileInfo::exists(dir.filePath("elsewhere/lumetrix")));
}

QString TestLmcRecord::copyOfRecord(const QString& name, const QString& sql) const {
    const QString data = dir.filePath(name);
    QDir().mkpath(data + "/lumetrix");
    const QString path = data + "/lumetrix/record.sqlite";
    // Only the main file is copied, so no program may hold the shared record open here: in
    // SQLite's write-ahead mode the newest judgements could still be in the -wal file beside it.
    QFile::copy(dir.filePath("data/lumetrix/record.sqlite"), path);
    // execute() waits for the tool to end, so the change is complete when the path is returned.
    // The SQL goes as one argument, with no shell to quote for.
    if (!sql.isEmpty()) QProcess::execute("sqlite3", {path, sql});
    return data;
}

void TestLmcRecord::readsAnOlderRecordAsItIs() {
    const QString data = dir.filePath("older");
    QDir().mkpath(data + "/lumetrix");
    const QString path = data + "/lumetrix/record.sqlite";
    QVERIFY(QFile::copy(FIXTURES "record-version1.sqlite", path));
    const QByteArray before = contents(path);
    const Run run = lmc({"--json", "L1BASICS.LMC"}, data);
    QCOMPARE(run.status, 0);
    QVERIFY2(run.err.isEmpty(), qPrintable(run.err));
    QStringList shown;
    for (const QString& line : run.out.split('\n', Qt::SkipEmptyParts)) {
        const QJsonObject o = QJsonDocument::fromJson(line.toUtf8()).object();
        // The booleans print as 0 or 1, so a line reads as question, grade, hinted, right.
        shown << QStringLiteral("%1 %2 %3 %4")
                     .arg(o.value("question").toString(), o.value("grade").toString())
                     .arg(o.value("hinted").toBool())
                     .arg(o.value("right").toBool());
    }
    QCOMPARE(shown, QStringList({"A: Yes right 0 1", "A: Yes right 0 1", "A: No wrong 0 0"}));
    // Not upgraded, not even its log mode switched.
    QCOMPARE(contents(path), before);
    QCOMPARE(QDir(data + "/lumetrix").entryList(QDir::Files), QStringList({"record.sqlite"}));
}

void TestLmcRecord::readOnlyRecordIsReadByAnyone() {
    const QString data = copyOfRecord("readonly");
    const QString folder = data + "/lumetrix";
    QFile::setPermissions(folder + "/record.sqlite",
                          QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
    // A folder needs the execute bit to be entered. Taking write away from all three levels keeps
    // SQLite from making files beside the record, and the bits for others let another user reach
    // it, as a temporary folder is open to its owner alone.
    const QFile::Permissions readable = QFile::ReadOwner | QFile::ExeOwner | QFile::ReadGroup |
                                        QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther;
    for (const QString& f : {folder, data, dir.path()}) QFile::setPermissions(f, readable);
    // The superuser may write anywhere: the record is read as an ordinary user who owns nothing.
    QStringList through;
    if (geteuid() == 0) {
        if (QStandardPaths::findExecutable("setpriv").isEmpty()) QSKIP("no setpriv");
        through = {"setpriv", "--reuid=65534", "--regid=65534", "--clear-groups"};
    }
    const Run run = lmc({}, data, through);
    // Put back before the checks, since a failing check returns at once and would leave the
    // folders closed to writing.
    for (const QString& f : {folder, data, dir.path()})
        QFile::setPermissions(f, readable | QFile::WriteOwner);
    QCOMPARE(run.err, QString());
    QCOMPARE(run.status, 0);
    QVERIFY(run.out.contains("Bridge basics"));
    QCOMPARE(run.out, lmc({}).out);
    QCOMPARE(QDir(folder).entryList(QDir::Files), QStringList({"record.sqlite"}));
}

void TestLmcRecord::damagedRecordIsOnlyToldOf_data() {
    QTest::addColumn<QString>("sql"); // empty: the file is not a database at all
    QTest::newRow("not a database") << QString();
    QTest::newRow("a trigger named like a table")
        << "CREATE TRIGGER judgement AFTER INSERT ON judgement BEGIN DELETE FROM judgement; END;";
}

void TestLmcRecord::damagedRecordIsOnlyToldOf() {
    QFETCH(QString, sql);
    // The row's tag gives each row its own folder; QFile::copy does not replace a file that
    // exists.
    const QString data = copyOfRecord(QString("damaged-%1").arg(QTest::currentDataTag()), sql);
    const QString path = data + "/lumetrix/record.sqlite";
    if (sql.isEmpty()) put(path, QByteArray(4096, 'x'));
    const QByteArray before = contents(path);
    const Run run = lmc({}, data);
    QCOMPARE(run.status, 1);
    QCOMPARE(run.out, QString());
    QVERIFY2(run.err.startsWith("lmc record: the record of answers ") &&
                 run.err.contains(" is damaged"),
             qPrintable(run.err));
    // Worded for a reader, on one line, and the file left to the tutor.
    QVERIFY2(!run.err.contains("lessons") && !run.err.contains('\r') && run.err.count('\n') == 1,
             qPrintable(run.err));
    QCOMPARE(contents(path), before);
    QCOMPARE(QDir(data + "/lumetrix").entryList(QDir::Files), QStringList({"record.sqlite"}));
}

void TestLmcRecord::escapesControlAndDirectionCharacters() {
    // 8238 is U+202E, which turns the direction of the text after it, and 13 is a carriage return;
    // both must come out as written escapes.
    const QString data = copyOfRecord(
        "escapes", QString("UPDATE question SET lesson_title = 'Open' || char(8238) || 'evil' || "
                           "char(13) WHERE lesson_title = 'Openings';"));
    const Run run = lmc({"L1BASICS.LMC"}, data);
    QCOMPARE(run.status, 0);
    QVERIFY2(run.out.contains("\"Open\\u202eevil\\r\""), qPrintable(run.out));
    QVERIFY(!run.out.contains(QChar(0x202E)));
    QVERIFY(!run.out.contains('\r'));
}

void TestLmcRecord::timeThatGoesBackwardsIsDueNow_data() {
    QTest::addColumn<QString>("clock"); // faketime's date; empty: the real clock
    QTest::addColumn<QString>("sql");   // what is done to the record first
    QTest::addColumn<QString>("told");  // what is said once on standard error
    QTest::newRow("the clock set back before the answers")
        << "2026-02-20 12:00:00" << QString() << QString();
    // These typed answers belong to the three judgements of Basics, hence the 3 in the message.
    QTest::newRow("times that do not read")
        << QString() << "UPDATE judgement SET time = 'some day' WHERE typed IN ('n', 'y');"
        << "lmc record: 3 judgements have a time that does not read as a date; their questions "
           "are taken as due today\n";
}

void TestLmcRecord::timeThatGoesBackwardsIsDueNow() {
    QFETCH(QString, clock);
    QFETCH(QString, sql);
    QFETCH(QString, told);
    QStringList through;
    if (!clock.isEmpty()) {
        if (QStandardPaths::findExecutable("faketime").isEmpty()) QSKIP("no faketime");
#ifdef __SANITIZE_ADDRESS__
        QSKIP("faketime's preloaded library cannot come before the address sanitizer's");
#endif
        through = {"faketime", clock};
    }
    const QString data = copyOfRecord(QString("time-%1").arg(QTest::currentDataTag()), sql);
    const Run run = lmc({"--json", "L1BASICS.LMC"}, data, through);
    QCOMPARE(run.status, 0);
    QCOMPARE(run.err, told);
    const QString today =
        clock.isEmpty() ? QDate::currentDate().toString(Qt::ISODate) : clock.left(10);
    // The question missed, then reviewed: it waits for no date that has not come.
    const QJsonObject first = QJsonDocument::fromJson(run.out.split('\n')[0].toUtf8()).object();
    // Box 2 comes from the wrong answer and the right review, whatever their dates. Its due date
    // would be 2026-03-02, still to come by a clock in February, so today is given instead.
    QCOMPARE(first.value("box").toInt(), 2);
    QCOMPARE(first.value("due").toString(), today);
}

// Makes a QCoreApplication, which Qt's SQL drivers need, without a window system.
QTEST_GUILESS_MAIN(TestLmcRecord)
#include "test_lmcrecord.moc"
