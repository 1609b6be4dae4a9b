// `lmc record`: the record printed for a teacher, as text and as JSON, one course chosen by its
// file, and one course's record forgotten only when confirmed.
#include "TestFiles.h"
#include "record/Record.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

// Runs the real lmc program on a record made once in initTestCase. The slots share that record and
// run in the order declared, so the one that removes a course has to come after those that print
// it.
class TestLmcRecord : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void printsOneLinePerQuestion();
    void printsJson();
    void keepsToTheCourseOfAFile();
    void forgetsOnlyWhenConfirmed();
    void saysWhenThereIsNoRecord();

private:
    struct Run {
        int status;
        QString out, err;
    };
    // Without a data folder the run uses the shared record; another folder shows what the program
    // does elsewhere.
    Run lmc(const QStringList& arguments, const QString& data = QString()) const;
    QTemporaryDir dir;
};

namespace {
const CourseId Basics{"L1BASICS.LMC", "Bridge basics"};
const CourseId Play{"PLAY.LMC", "Card play"};

// Counts days from 1 March 2026, so at(2) is 3 March at ten o'clock. Fixed days let the tests
// spell out the due dates.
QDateTime at(int day, int hour = 10) {
    return QDateTime(QDate(2026, 3, 1).addDays(day), QTime(hour, 0));
}
} // namespace

void TestLmcRecord::initTestCase() {
    // The path is the one lmc finds when XDG_DATA_HOME is the "data" folder. The record is closed
    // when this function returns, before any lmc process starts.
    Record::Opened opened = Record::open(dir.filePath("data/lumetrix/record.sqlite"));
    QVERIFY(opened.record);
    Record& r = *opened.record;
    // The first two keys differ in the occurrence number alone: the same answer line twice in one
    // lesson makes two questions, and the second is printed with "#2".
    const QuestionKey yes{"Openings", "A: Yes", 1}, again{"Openings", "A: Yes", 2},
        lead{"Leads", "A: \"4S\". Fourth best", 1};
    r.add(Basics, yes, 1, {at(0), "n", false, false});
    // Wrong at ten and right at eleven on the same day: the printed line counts both judgements
    // but goes by the later one.
    r.add(Basics, yes, 1, {at(0, 11), "y", true, true});
    r.add(Basics, again, 1, {at(1), "y", true, false});
    // The typed answer is a terminal control sequence that would clear the screen if it were
    // printed raw.
    r.add(Play, lead, 3, {at(2), "\x1b[2J", false, false});
    // The file's name and first line match the Basics course, so a path to it can pick out that
    // course's record.
    put(dir.filePath("L1BASICS.LMC"), crlf({"Bridge basics", "x", "Openings", "//", "", "[End]"}));
}

TestLmcRecord::Run TestLmcRecord::lmc(const QStringList& arguments, const QString& data) const {
    QProcess tool;
    // Starts from the full system environment so the program still finds what it needs to run; the
    // data folder is the one thing replaced.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("XDG_DATA_HOME", data.isEmpty() ? dir.filePath("data") : data);
    tool.setProcessEnvironment(env);
    tool.start(LMC_PATH, QStringList{"record"} + arguments);
    // A run that hangs reports -1, which matches none of the statuses the tests expect.
    if (!tool.waitForFinished(60000)) return {-1, {}, {}};
    return {tool.exitCode(), QString::fromUtf8(tool.readAllStandardOutput()),
            QString::fromUtf8(tool.readAllStandardError())};
}

void TestLmcRecord::printsOneLinePerQuestion() {
    const Run run = lmc({});
    QCOMPARE(run.status, 0);
    // The output ends in a line break, so splitting leaves an empty last entry. The question
    // answered right at its first try has no box or due day, the one put right later is in box 2
    // and due a day after, and the wrong one is in box 1 and due the same day.
    QCOMPARE(run.out.split('\n'),
             QStringList({"\"Bridge basics\" (\"L1BASICS.LMC\"), lesson 1 \"Openings\": \"A: Yes\", "
                          "2 judgements, right at the latest, box 2, due 2026-03-02",
                          "\"Bridge basics\" (\"L1BASICS.LMC\"), lesson 1 \"Openings\": \"A: Yes\" "
                          "#2, 1 judgement, right at the latest, box -, due -",
                          // What a course holds never reaches the terminal unescaped.
                          "\"Card play\" (\"PLAY.LMC\"), lesson 3 \"Leads\": \"A: \\\"4S\\\". Fourth "
                          "best\", 1 judgement, wrong at the latest, box 1, due 2026-03-03",
                          ""}));
}

void TestLmcRecord::printsJson() {
    const Run run = lmc({"--json", "PLAY.LMC"});
    QCOMPARE(run.status, 0);
    QJsonParseError error;
    // The parser rejects text after the first object, so parsing without an error also shows that
    // one question was printed.
    const QJsonObject line = QJsonDocument::fromJson(run.out.toUtf8(), &error).object();
    QCOMPARE(error.error, QJsonParseError::NoError);
    QCOMPARE(line.value("course").toString(), QString("PLAY.LMC"));
    QCOMPARE(line.value("title").toString(), QString("Card play"));
    QCOMPARE(line.value("lesson").toInt(), 3);
    QCOMPARE(line.value("question").toString(), QString("A: \"4S\". Fourth best"));
    QCOMPARE(line.value("judgements").toInt(), 1);
    // The default is true, so a missing "right" fails the check instead of passing as false.
    QCOMPARE(line.value("right").toBool(true), false);
    QCOMPARE(line.value("box").toInt(), 1);
    QCOMPARE(line.value("due").toString(), QString("2026-03-03"));
}

void TestLmcRecord::keepsToTheCourseOfAFile() {
    const Run run = lmc({dir.filePath("L1BASICS.LMC")});
    QCOMPARE(run.status, 0);
    // The two Basics questions take a line each; the Card play line is left out.
    QCOMPARE(run.out.count('\n'), 2);
    QVERIFY(!run.out.contains("Card play"));
}

void TestLmcRecord::forgetsOnlyWhenConfirmed() {
    Run run = lmc({"--forget", "PLAY.LMC"});
    QCOMPARE(run.status, 2);
    QVERIFY2(run.err.contains("add --yes"), qPrintable(run.err));
    // The refusal must have changed nothing, so the course is looked for again before it is
    // removed for good.
    QVERIFY(lmc({}).out.contains("Card play"));
    run = lmc({"--forget", "PLAY.LMC", "--yes"});
    QCOMPARE(run.status, 0);
    QCOMPARE(run.out, QString("Removed the record of \"Card play\" (\"PLAY.LMC\"): 1 judgements.\n"));
    QVERIFY(!lmc({}).out.contains("Card play"));
    QCOMPARE(lmc({}).out.count('\n'), 2);
    // A second removal finds nothing and fails with 1, which sets it apart from the 2 given when
    // --yes is lacking.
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

// Gives the tests a QCoreApplication but no graphical one, so they run without a display.
QTEST_GUILESS_MAIN(TestLmcRecord)
#include "test_lmcrecord.moc"
