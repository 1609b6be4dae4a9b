// `lmc play`: its protocol, as tests and authors' scripts rely on it.
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

namespace {
struct Run {
    int status = -1;
    QList<QByteArray> lines;
    QByteArray errors;
};

Run play(const QStringList& arguments, const QByteArray& script) {
    QProcess lmc;
    lmc.start(LMC_PATH, QStringList{"play"} + arguments);
    lmc.write(script);
    lmc.closeWriteChannel();
    if (!lmc.waitForFinished(30000)) qFatal("lmc did not finish");
    Run run;
    run.status = lmc.exitCode();
    run.lines = lmc.readAllStandardOutput().split('\n');
    run.lines.removeAll(QByteArray());
    run.errors = lmc.readAllStandardError();
    return run;
}

QJsonObject object(const QByteArray& line) {
    return QJsonDocument::fromJson(line).object();
}

const QString course = FIXTURES "PLAY.LMC";
} // namespace

class TestLmcPlay : public QObject {
    Q_OBJECT
private slots:
    void openingLineIsExact();
    void playsThroughLessons();
    void blankLinesSkippedAndTypeKeepsSpaces();
    void failuresExitWithStatus2_data();
    void failuresExitWithStatus2();
    void resumeRebuildsTheTableAndEachQuestionCountsOnce();
    void unusableCourseSaysWhy_data();
    void unusableCourseSaysWhy();
};

void TestLmcPlay::openingLineIsExact() {
    const Run run = play({course}, "");
    QCOMPARE(run.status, 0);
    QCOMPARE(run.lines.size(), 1);
    QCOMPARE(
        QString::fromUtf8(run.lines[0]),
        QString::fromUtf8(
            R"({"action":"open","caption":"First","text":"Welcome to the café.\rIs this a )"
            R"(picture?\r","hands":["","","",""],"bids":["","","",""],"vul":"","bidBox":false,)"
            R"("picture":"pic.bmp","pictureRect":[1147,4680,480,330],"answer":"",)"
            R"("message":null,"flashed":false,"line":7,"top":4,"lessonCaption":"First",)"
            R"("lessonNumber":1,"questions":0,"right":0,"pending":true})"));
}

void TestLmcPlay::playsThroughLessons() {
    const Run run =
        play({course}, "type y\nenter\ncontinue\ncontinue\ncontinue\nlesson 2\nresume\n");
    QCOMPARE(run.status, 0);
    QCOMPARE(run.lines.size(), 8);

    const QJsonObject judged = object(run.lines[2]);
    QCOMPARE(judged["text"].toString(),
             QString::fromUtf8("Welcome to the café.\rIs this a picture?\rRight -  Yes \r\r"
                               "<End of \"First\">"));
    QCOMPARE(judged["right"].toInt(), 1);
    QCOMPARE(judged["answer"].toString(), QString());

    const QJsonObject score = object(run.lines[3]);
    QCOMPARE(score["questions"].toInt(), 1); // the score of the lesson shown, still shown
    QVERIFY(score["text"].toString().startsWith("You answered all"));

    const QJsonObject second = object(run.lines[4]);
    QVERIFY(second["flashed"].toBool());
    QCOMPARE(second["caption"].toString(), QString("Second"));
    QVERIFY(second["picture"].isNull());
    QVERIFY(second["bidBox"].toBool());

    const QJsonObject end = object(run.lines[5]);
    QCOMPARE(end["message"].toString(), QString("End of this course. Return to Index."));
    QVERIFY(!end["flashed"].toBool());

    // A window opened again starts empty, with the caption of the list entry.
    const QJsonObject reopened = object(run.lines[6]);
    QCOMPARE(reopened["action"].toString(), QString("lesson 2"));
    QCOMPARE(reopened["lessonNumber"].toInt(), 2);
    QCOMPARE(reopened["line"].toInt(), 16);

    const QJsonObject resumed = object(run.lines[7]);
    QVERIFY(resumed["flashed"].toBool()); // back to the top of the saved page: the title page
    QCOMPARE(resumed["top"].toInt(), 12);
}

void TestLmcPlay::blankLinesSkippedAndTypeKeepsSpaces() {
    const Run run = play({course, "--lesson", "1"}, "\n   \ntype  y \r\ntype\n");
    QCOMPARE(run.status, 0);
    QCOMPARE(run.lines.size(), 3);
    QCOMPARE(object(run.lines[1])["answer"].toString(), QString(" y "));
    QCOMPARE(object(run.lines[1])["action"].toString(), QString("type  y "));
    QCOMPARE(object(run.lines[2])["answer"].toString(), QString());
}

void TestLmcPlay::failuresExitWithStatus2_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QByteArray>("script");
    QTest::addColumn<int>("printed");

    QTest::newRow("unknown action") << QStringList{course} << QByteArray("jump\n") << 1;
    QTest::newRow("lesson out of range") << QStringList{course} << QByteArray("lesson 9\n") << 1;
    QTest::newRow("no such lesson to start")
        << QStringList{course, "--lesson", "3"} << QByteArray() << 0;
    QTest::newRow("missing course") << QStringList{FIXTURES "GONE.LMC"} << QByteArray() << 0;
    QTest::newRow("no course") << QStringList{} << QByteArray() << 0;
    QTest::newRow("stray argument") << QStringList{course, "--fast"} << QByteArray() << 0;
    QTest::newRow("action line over 64 KB")
        << QStringList{course} << "continue\ntype " + QByteArray(70000, 'x') + "\ncontinue\n"
        << 2;
}

void TestLmcPlay::failuresExitWithStatus2() {
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, script);
    QFETCH(int, printed);
    const Run run = play(arguments, script);
    QCOMPARE(run.status, 2);
    QCOMPARE(run.lines.size(), printed);
    QCOMPARE(run.errors.count('\n'), 1);
}

// Resume at a question on a page whose table earlier pages set up: the page comes back with
// its deal, vulnerability, auction and picture, and the question is asked again. Answered,
// then answered again after Go Back, it counts once, with its latest result.
void TestLmcPlay::resumeRebuildsTheTableAndEachQuestionCountsOnce() {
    const Run run = play({FIXTURES "RESUME.LMC", "--lesson", "2"},
                         "continue\ncontinue\nresume\ntype y\nenter\nback\ncontinue\n"
                         "continue\ntype n\nenter\n");
    QCOMPARE(run.status, 0);
    QCOMPARE(run.lines.size(), 11);
    const QJsonObject resumed = object(run.lines[3]);
    QCOMPARE(resumed["action"].toString(), QString("resume"));
    QCOMPARE(resumed["text"].toString(), QString("Open?\r"));
    QCOMPARE(resumed["hands"].toArray().at(2).toString(), QString("S AKQ\rH 432\rD 5432\rC 432\r\r"));
    QCOMPARE(resumed["bids"].toArray(),
             QJsonArray({"1S\rPass\r", "Pass\rPass\r", "2S\r", "Pass\r"}));
    QCOMPARE(resumed["vul"].toString(), QString("Vulnerability: None"));
    QCOMPARE(resumed["picture"].toString(), QString("PIC.BMP"));
    QVERIFY(!resumed["flashed"].toBool());
    QVERIFY(resumed["pending"].toBool());
    QCOMPARE(resumed["line"].toInt(), 40);

    const QJsonObject first = object(run.lines[5]);
    QCOMPARE(first["questions"].toInt(), 1);
    QCOMPARE(first["right"].toInt(), 1);
    const QJsonObject again = object(run.lines[10]);
    QCOMPARE(again["questions"].toInt(), 1);
    QCOMPARE(again["right"].toInt(), 0);
}

void TestLmcPlay::unusableCourseSaysWhy_data() {
    QTest::addColumn<QString>("kind"); // "file", "folder" or "none" at the course's name
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QByteArray>("reason");
    QTest::newRow("missing") << "none" << QByteArray() << QByteArray("not found");
    QTest::newRow("a folder") << "folder" << QByteArray() << QByteArray("not a regular file");
    QTest::newRow("empty") << "file" << QByteArray() << QByteArray("the file is empty");
    QTest::newRow("no lesson list")
        << "file" << QByteArray("Course\r\nx\r\nLesson\r\n")
        << QByteArray("no lesson list: no \"//\" line closes the lesson titles");
}

// The file as given and the reason, on one line of standard error.
void TestLmcPlay::unusableCourseSaysWhy() {
    QFETCH(QString, kind);
    QFETCH(QByteArray, bytes);
    QFETCH(QByteArray, reason);
    QTemporaryDir dir;
    const QString file = dir.filePath("BAD.LMC");
    if (kind == "folder") QVERIFY(QDir().mkdir(file));
    QFile out(file);
    if (kind == "file") QVERIFY(out.open(QIODevice::WriteOnly) && out.write(bytes) == bytes.size());
    out.close();
    const Run run = play({file}, "");
    QCOMPARE(run.status, 2);
    QCOMPARE(run.errors, file.toUtf8() + ": " + reason + "\n");
}

QTEST_GUILESS_MAIN(TestLmcPlay)
#include "test_lmcplay.moc"
