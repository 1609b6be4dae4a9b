// `lmc check`: each finding at the line of the file that causes it.
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>
#include <sys/stat.h>

namespace {
struct Run {
    int status = -1;
    QStringList lines;
};

Run check(const QStringList& arguments) {
    QProcess lmc;
    lmc.start(LMC_PATH, QStringList{"check"} + arguments);
    if (!lmc.waitForFinished(60000)) qFatal("lmc did not finish");
    return {lmc.exitCode(),
            QString::fromUtf8(lmc.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts)};
}

// A hand block: its tag, its rows and the empty line that ends it.
QStringList block(const QString& tag, const QStringList& rows) {
    return QStringList{tag} + rows + QStringList{""};
}

// A full deal in four blocks, North's first (tag at body line 1, West 7, East 13, South 19).
QStringList fullDeal(const QStringList& southRows = {"S AJ5", "H KQ1084", "D 73", "C A62"}) {
    return block("[N", {"S KQ74", "H A63", "D K82", "C 953"}) +
           block("[W", {"S 10986", "H J9", "D AQJ95", "C K7"}) +
           block("[E", {"S 32", "H 752", "D 1064", "C QJ1084"}) + block("[S", southRows);
}

// A course with one lesson; `body` goes after the title page's spacer.
QStringList course(const QStringList& body, const QStringList& titles = {"Lesson"}) {
    return QStringList{"Course", "x"} + titles + QStringList{"//", "", "Lesson:", ""} + body +
           QStringList{"//", "", "[End]"};
}
} // namespace

class TestLmcCheck : public QObject {
    Q_OBJECT
private slots:
    void findings_data();
    void findings();
    void cleanCourseAndSummary();
    void werrorAndUnreadable();
    void brokenPlatformIsReported();

private:
    QTemporaryDir dir;
};

void TestLmcCheck::findings_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QStringList>("expected"); // "LINE: kind: words of the message"

    const QString longNoDot = "A: 4S because ten tricks are easy to count here";
    QTest::newRow("titles never closed") << "C.LMC" << QStringList{"Course", "x", "Lesson"}
                                         << QStringList{"3: error: closes the lesson titles"};
    QTest::newRow("no dot in the name")
        << "COURSE" << course({"Text."}) << QStringList{"1: error: has no \".\""};
    QTest::newRow("title never found")
        << "C.LMC" << course({"Text."}, {"Lesson", "Missing", "Later"})
        << QStringList{"4: error: never begins a body line"};
    QTest::newRow("start line not a title line")
        << "C.LMC" << QStringList{"C", "x", "Intro", "//", "Intro text", "//", "", "[End]"}
        << QStringList{"5: warning: not a lesson title line"};
    QTest::newRow("unlisted lesson")
        << "C.LMC" << course({"Text.", "//", "", "Other:", "", "More."})
        << QStringList{"11: warning: does not list"};
    QTest::newRow("missing picture") << "C.LMC" << course({"[BMP:GONE.BMP]"})
                                     << QStringList{"8: error: not in the course folder"};
    QTest::newRow("picture in another case")
        << "C.LMC" << course({"[BMP:pic.BMP]"})
        << QStringList{"8: warning: found only as \"PIC.BMP\""};
    QTest::newRow("picture above the course folder")
        << "C.LMC" << course({"[BMP:..\\PIC.BMP]"})
        << QStringList{"8: warning: outside the course folder",
                       "8: error: not in the course folder"};
    QTest::newRow("picture by an absolute path")
        << "C.LMC" << course({"[BMP:/PIC.BMP]"}) << QStringList{"8: warning: outside the course"};
    // Quoted as lmc play quotes text: a course cannot set the terminal's title.
    QTest::newRow("control characters in a title")
        << "C.LMC" << course({"Text."}, {"Lesson", "\x1B]0;owned\x07Gone"})
        << QStringList{"4: error: title \"\\u001b]0;owned\\u0007Gone\" never begins"};
    QTest::newRow("malformed picture") << "C.LMC" << course({"See [BMP:PIC.BMP]"})
                                       << QStringList{"8: warning: malformed picture line"};
    QTest::newRow("long answer without a dot")
        << "C.LMC" << course({"Q?", longNoDot}) << QStringList{"9: warning: without \".\""};
    QTest::newRow("empty answer key")
        << "C.LMC" << course({"Q?", "A: . nothing"}) << QStringList{"9: warning: empty answer key"};
    QTest::newRow("dot before the key")
        << "C.LMC" << course({"Q?", "A:.x"}) << QStringList{"9: warning: empty answer key"};
    QTest::newRow("decimal cut short") << "C.LMC" << course({"Q?", "A: 2.5"})
                                       << QStringList{"9: warning: cuts the answer to \"2\""};
    QTest::newRow("auction without a seat")
        << "C.LMC" << course({"[B", "1H", ""}) << QStringList{"8: warning: without a seat"};
    QTest::newRow("continuation without auction")
        << "C.LMC" << course({"[Bid+S", "1H", ""})
        << QStringList{"8: warning: no auction before it"};
    QTest::newRow("hand swallows the page break")
        << "C.LMC" << course({"[N", "S AK", "//", "", "Next."})
        << QStringList{"8: warning: reach the \"//\" at line 10"};
    QTest::newRow("erase with extra characters")
        << "C.LMC" << course({"[Erase] ", "Text."})
        << QStringList{"8: warning: \"[Erase]\" followed", "8: warning: swallows the page break"};
    QTest::newRow("longer separator") << "C.LMC" << course({"Text.", "// end", "", "More."})
                                      << QStringList{"9: warning: write \"//\" alone"};
    QTest::newRow("[+] too low") << "C.LMC" << course({"Text.", "More.", "[+]"})
                                 << QStringList{"10: warning: last three lines"};
    QTest::newRow("vulnerability too wide")
        << "C.LMC" << course({"[V", "Neither side vulnerable", "[V", "North-South"})
        << QStringList{"9: warning: too wide for its line"};
    QTest::newRow("vulnerability without its line")
        << "C.LMC" << course({"[V", ""}) << QStringList{"8: warning: no line after it"};
    QTest::newRow("comment lines counted")
        << "C.LMC" << course({";note", ";more", "[BMP:GONE.BMP]"})
        << QStringList{"10: error: not in the course folder"};
    QStringList tooLong;
    for (int n = 0; n < 40; ++n)
        tooLong << QString("Line %1 of a page far too long for the panel.").arg(n);
    QTest::newRow("page too long")
        << "C.LMC" << course(tooLong) << QStringList{"6: warning: page at line 6 is"};
    // Deal faults, at the line of the hand tag (body line 1 is file line 8).
    QTest::newRow("a full deal") << "C.LMC" << course(fullDeal() + QStringList{"Text."})
                                 << QStringList{};
    QTest::newRow("an ending of equal hands")
        << "C.LMC"
        << course(block("[N", {"S K", "H A", "-", "-"}) + block("[W", {"-", "-", "D A", "C K"}) +
                  block("[E", {"S Q", "-", "D K", "-"}) + block("[S", {"S A", "H K", "-", "-"}))
        << QStringList{};
    QTest::newRow("a text block") << "C.LMC" << course(block("[N", {"Kxx", "AQx", "xxxx", "xxx"}))
                                  << QStringList{};
    QTest::newRow("hand of 14 cards")
        << "C.LMC" << course(block("[W", {"S AKQJ", "H AKQ", "D AKQ", "C AKQJ"}))
        << QStringList{"8: error: West's hand holds 14 cards"};
    QTest::newRow("card twice in one hand")
        << "C.LMC" << course(block("[N", {"S AK", "H K", "D K", "C KJK"}))
        << QStringList{"8: error: the king of clubs is written twice in North's hand"};
    QTest::newRow("card in two hands")
        << "C.LMC" << course(fullDeal({"S AJ5", "H KQ1084", "D 73", "C A93"}))
        << QStringList{"26: error: the 9 of clubs is in North's hand (line 8) and in South's",
                       "26: error: the 3 of clubs is in North's hand (line 8) and in South's"};
    QTest::newRow("hands of unequal size")
        << "C.LMC" << course(fullDeal({"S AJ5", "H KQ1084", "D 73", "C A6"}))
        << QStringList{"26: error: South's hand holds 12 cards and the other hands 13"};
    QTest::newRow("suit rows out of order")
        << "C.LMC" << course(block("[E", {"H 752", "S 32", "D 1064", "C QJ1084"}))
        << QStringList{"8: warning: East's suit rows are not in the order"};
    QTest::newRow("five rows") << "C.LMC"
                               << course(block("[S", {"S AJ5", "H KQ10", "D 73", "C A62", "12"}))
                               << QStringList{"8: warning: South's hand block has 5 rows"};
    QTest::newRow("the table across pages")
        << "C.LMC"
        << course(block("[N", {"S KQ74", "H A63", "D K82", "C 953"}) +
                  QStringList{"Text.", "//", ""} + block("[S", {"S KQ", "H", "D", "C"}))
        << QStringList{"17: error: the king of spades is in North's hand (line 8)",
                       "17: error: the queen of spades is in North's hand (line 8)"};
    QTest::newRow("erased between pages")
        << "C.LMC"
        << course(block("[N", {"S KQ74", "H A63", "D K82", "C 953"}) +
                  QStringList{"Text.", "//", "", "[Erase]"} + block("[S", {"S KQ", "H", "D", "C"}))
        << QStringList{};
    QStringList noEnd{"Course", "x", "Lesson", "//", "", "Lesson:", "", "Text."};
    QTest::newRow("no [End]") << "C.LMC" << noEnd << QStringList{"8: warning: no \"[End]\""};
}

void TestLmcCheck::findings() {
    QFETCH(QString, name);
    QFETCH(QStringList, lines);
    QFETCH(QStringList, expected);
    QFile pic(dir.filePath("PIC.BMP"));
    if (!pic.exists() && !QFile::copy(FIXTURES "PIC.BMP", pic.fileName())) qFatal("no picture");
    QFile file(dir.filePath(name));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write((lines.join("\r\n") + "\r\n").toLatin1());
    file.close();

    const Run run = check({file.fileName()});
    QStringList findings = run.lines.mid(0, run.lines.size() - 1);
    for (const QString& finding : findings)
        for (const QChar c : finding) QVERIFY2(c >= u' ', qPrintable(finding));
    QCOMPARE(findings.size(), expected.size());
    for (int n = 0; n < expected.size(); ++n) {
        const QString where = expected[n].section(':', 0, 1) + ":";
        const QString words = expected[n].section(':', 2).trimmed();
        QVERIFY2(findings[n].startsWith(file.fileName() + ":" + where), qPrintable(findings[n]));
        QVERIFY2(findings[n].contains(words), qPrintable(findings[n]));
    }
    const bool errors = expected.join(' ').contains("error");
    QCOMPARE(run.status, errors ? 1 : 0);
    file.remove();
}

void TestLmcCheck::cleanCourseAndSummary() {
    const Run run = check({SOURCE_DIR "/courses/L1START.lmc"});
    QCOMPARE(run.lines, QStringList{"0 errors, 0 warnings"});
    QCOMPARE(run.status, 0);
}

void TestLmcCheck::werrorAndUnreadable() {
    QFile file(dir.filePath("W.LMC"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write((course({"// x", "", "y"}).join("\r\n") + "\r\n").toLatin1());
    file.close();
    Run run = check({"--werror", file.fileName()});
    QCOMPARE(run.status, 1);
    QVERIFY(run.lines.last() == "1 errors, 0 warnings");
    run = check({file.fileName(), dir.filePath("GONE.LMC")});
    QCOMPARE(run.status, 2);
    QCOMPARE(run.lines.last(), QString("0 errors, 1 warnings"));
    // A pipe is refused, not waited on.
    const QString pipe = dir.filePath("PIPE.LMC");
    QVERIFY(::mkfifo(QFile::encodeName(pipe).constData(), 0600) == 0);
    run = check({pipe});
    QCOMPARE(run.status, 2);
}

void TestLmcCheck::brokenPlatformIsReported() {
    QProcess lmc;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("QT_QPA_PLATFORM", "bogus");
    lmc.setProcessEnvironment(environment);
    lmc.start(LMC_PATH, {"check", SOURCE_DIR "/courses/L1START.lmc"});
    QVERIFY(lmc.waitForFinished(60000));
    QCOMPARE(lmc.exitStatus(), QProcess::NormalExit);
    QCOMPARE(lmc.exitCode(), 2);
    const QString said = QString::fromLocal8Bit(lmc.readAllStandardError());
    QVERIFY2(said.startsWith("lmc: ") && said.contains("platform plugin"), qPrintable(said));
}

QTEST_GUILESS_MAIN(TestLmcCheck)
#include "test_lmccheck.moc"
