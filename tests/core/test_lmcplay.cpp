// `lmc play`: its protocol, as tests and authors' scripts rely on it.
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

namespace {
// Status starts at -1, which no ordinary exit gives. Each entry of lines is one line of standard
// output, read as one JSON object.
struct Run {
    int status = -1;
    QList<QByteArray> lines;
    QByteArray errors;
};

// Runs one whole session: the script goes in as a single block and the output is read after lmc
// has ended, so lines[0] is the opening line and lines[n] answers the nth action that isn't blank.
Run play(const QStringList& arguments, const QByteArray& script) {
    QProcess lmc;
    lmc.start(LMC_PATH, QStringList{"play"} + arguments);
    lmc.write(script);
    // End of input is what ends a session with status 0. With the channel left open lmc would wait
    // for more actions until the 30 seconds ran out, and qFatal would then abort the whole test
    // program, not just this test.
    lmc.closeWriteChannel();
    if (!lmc.waitForFinished(30000)) qFatal("lmc did not finish");
    Run run;
    run.status = lmc.exitCode();
    run.lines = lmc.readAllStandardOutput().split('\n');
    // Splitting "a\nb\n" gives "a", "b" and an empty piece after the last newline. Without this
    // step every expected line count would be one too high.
    run.lines.removeAll(QByteArray());
    run.errors = lmc.readAllStandardError();
    return run;
}

// Text that doesn't parse gives an empty object. A key that is absent reads as "", 0 or false, but
// its isNull() is false, because the value is undefined and not null. The isNull() checks below
// therefore also prove that the key is there.
QJsonObject object(const QByteArray& line) {
    return QJsonDocument::fromJson(line).object();
}

// FIXTURES has to be a string literal, since the compiler joins it to the file name beside it.
const QString course = FIXTURES "PLAY.LMC";
} // namespace

// Qt Test runs the slots in the order declared and calls a slot ending in _data to fill the rows
// of the slot it is named after. Each run starts its own lmc process, so no lesson, score or
// answer passes from one test to the next.
class TestLmcPlay : public QObject {
    Q_OBJECT
private slots:
    void openingLineIsExact();
    void playsThroughLessons();
    void blankLinesSkippedAndTypeKeepsSpaces();
    void failuresExitWithStatus2_data();
    void failuresExitWithStatus2();
    void resumeRebuildsTheTableAndEachQuestionCountsOnce();
    void nameFollowsTheLessonStarted();
    void unusableCourseSaysWhy_data();
    void unusableCourseSaysWhy();
    void answerGroupJudged_data();
    void answerGroupJudged();
    void hintJudgesNothing();
};

// The line is compared as text, not as parsed JSON, so the order of the keys, the spacing and the
// choice between null and an empty string are all part of the protocol. An empty script still
// prints this one line.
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
            R"("lessonNumber":1,"questions":0,"right":0,"pending":true,"grade":null,)"
            R"("hinted":false,"feedback":null})"));
}

// Seven actions and the opening line make eight lines: "enter" is answered at 2, the three
// "continue" at 3 to 5, "lesson 2" at 6 and "resume" at 7.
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
    // Judging empties the answer box; the "y" typed before is gone.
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
    // The action is echoed with its argument, so a script can match each line to what it sent.
    QCOMPARE(reopened["action"].toString(), QString("lesson 2"));
    QCOMPARE(reopened["lessonNumber"].toInt(), 2);
    QCOMPARE(reopened["line"].toInt(), 16);

    const QJsonObject resumed = object(run.lines[7]);
    QVERIFY(resumed["flashed"].toBool()); // back to the top of the saved page: the title page
    QCOMPARE(resumed["top"].toInt(), 12);
}

// Four lines are sent, and two of them are blank, so two answers follow the opening line.
void TestLmcPlay::blankLinesSkippedAndTypeKeepsSpaces() {
    const Run run = play({course, "--lesson", "1"}, "\n   \ntype  y \r\ntype\n");
    QCOMPARE(run.status, 0);
    QCOMPARE(run.lines.size(), 3);
    // One space after "type" separates it from the text and the rest is kept: "type  y " gives " y
    // ". The carriage return before the newline is dropped.
    QCOMPARE(object(run.lines[1])["answer"].toString(), QString(" y "));
    QCOMPARE(object(run.lines[1])["action"].toString(), QString("type  y "));
    // A bare "type" replaces the earlier " y " with nothing.
    QCOMPARE(object(run.lines[2])["answer"].toString(), QString());
}

// The column printed counts the lines on standard output before the failure: 0 when the session
// can't start, 1 when the first action is refused after the opening line.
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
    // 70000 bytes exceed 64 KB (65536). The opening line and the first "continue" are answered,
    // which makes 2; the "continue" after the long line gets no answer, as the session has ended.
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
    // One newline means the reason takes exactly one line of standard error, without a usage text
    // after it.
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
    QCOMPARE(resumed["hands"].toArray().at(2).toString(),
             QString("S AKQ\rH 432\rD 5432\rC 432\r\r"));
    // The four entries are compared as a whole, so their order and each closing \r count too.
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
    // The wrong answer replaces the right one: right falls from 1 to 0 while questions stays at 1.
    QCOMPARE(again["right"].toInt(), 0);
}

// Lesson 2 started from the index, a step, then Resume: every line names lesson 2, as the
// saved place would.
void TestLmcPlay::nameFollowsTheLessonStarted() {
    const Run run = play({FIXTURES "RESUME.LMC"}, "lesson 2\ncontinue\nresume\n");
    QCOMPARE(run.status, 0);
    QCOMPARE(run.lines.size(), 4);
    for (int n = 1; n < 4; ++n) {
        const QJsonObject shown = object(run.lines[n]);
        QCOMPARE(shown["caption"].toString(), QString("Two"));
        QCOMPARE(shown["lessonCaption"].toString(), QString("Two"));
        QCOMPARE(shown["lessonNumber"].toInt(), 2);
    }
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
    // This only names the file. Unless the kind is "file" it is never opened, and close() then
    // does nothing, so "none" leaves the path missing. The "empty" row opens it and writes no
    // bytes.
    QFile out(file);
    if (kind == "file") QVERIFY(out.open(QIODevice::WriteOnly) && out.write(bytes) == bytes.size());
    // QFile buffers what it writes; closing it puts the bytes on disk before lmc reads them.
    out.close();
    const Run run = play({file}, "");
    QCOMPARE(run.status, 2);
    QCOMPARE(run.errors, file.toUtf8() + ": " + reason + "\n");
}

namespace {
const QString grades = FIXTURES "GRADES.LMC";
// Feedback for an answer that isn't right ends with this line. Its last space parts it from the
// page text that follows directly.
const QString raiseLine = "A: 3S. A limit raise shows 10 to 12 points with support. ";
// The line is long: a right answer shows its explanation after "Right".
const QString bestFeedback = "Right. A limit raise shows 10 to 12 points with support. ";
} // namespace

// The column right is the count expected afterwards, so an "acceptable" answer scores 1 like a
// right one. Case, spaces, a suit symbol and a final full stop make no difference: " 3 ♠." is
// judged as 3S.
void TestLmcPlay::answerGroupJudged_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("grade");
    QTest::addColumn<int>("right");
    QTest::addColumn<QString>("feedback");
    QTest::newRow("the best answer") << "3s"
                                     << "right" << 1 << bestFeedback;
    QTest::newRow("the best answer as written by hand")
        << QString::fromUtf8(" 3 \u2660.") << "right" << 1 << bestFeedback;
    QTest::newRow("another right answer")
        << "2 nt"
        << "right" << 1 << "Right -  2NT. In some partnerships 2NT shows this raise. ";
    QTest::newRow("acceptable") << "4S"
                                << "acceptable" << 1
                                << "Acceptable - Game may make, but 3S lets partner decide. " +
                                       raiseLine;
    QTest::newRow("a foreseen wrong answer")
        << "2s"
        << "wrong" << 0 << "The simple raise shows 6 to 10 points. " + raiseLine;
    QTest::newRow("any other wrong answer")
        << "pass"
        << "wrong" << 0 << "Not right: you answered PASS. " + raiseLine;
    // With nothing typed there is no "Not right: you answered", just the line with the answer.
    QTest::newRow("nothing typed") << ""
                                   << "wrong" << 0 << raiseLine;
}

// The group's lines are never shown: the page goes on after the feedback with its text.
void TestLmcPlay::answerGroupJudged() {
    QFETCH(QString, typed);
    QFETCH(QString, grade);
    QFETCH(int, right);
    QFETCH(QString, feedback);
    // An empty box is judged at the second Enter: the first one says how to go on.
    const QByteArray enters = typed.isEmpty() ? "enter\nenter\n" : "enter\n";
    const Run run = play({grades}, "type " + typed.toUtf8() + "\n" + enters);
    QCOMPARE(run.status, 0);
    // The opening line, "type" and "enter" make 3; the second "enter" for an empty box makes 4.
    QCOMPARE(run.lines.size(), typed.isEmpty() ? 4 : 3);
    QVERIFY(object(run.lines[1])["grade"].isNull());
    if (typed.isEmpty()) {
        const QJsonObject told = object(run.lines[2]);
        QVERIFY(told["grade"].isNull());
        QVERIFY(told["text"].toString().endsWith(
            "\r\rType your answer, or press Enter again to see it."));
        QVERIFY(told["pending"].toBool());
    }
    const QJsonObject judged = object(run.lines.last());
    QCOMPARE(judged["grade"].toString(), grade);
    QCOMPARE(judged["hinted"].toBool(), false);
    QCOMPARE(judged["feedback"].toString(), feedback);
    QCOMPARE(judged["questions"].toInt(), 1);
    QCOMPARE(judged["right"].toInt(), right);
    // The whole text is compared, so the request to type an answer must have gone again once the
    // empty box is judged.
    QCOMPARE(judged["text"].toString(),
             "Partner opens 1S. You hold three spades and 11 points.\rWhat do you bid?\r" +
                 feedback + "Partner bids again.\r\r<continued>");
}

// "?" shows the hint and leaves the question asked; the answer after it is judged as ever,
// marked as given after a hint. A question without a hint says so. A group line that does not
// follow an answer line or its group is page text.
void TestLmcPlay::hintJudgesNothing() {
    const Run run = play({grades}, "type ?\nenter\ntype 4s\nenter\ncontinue\n"
                                   "type ?\nenter\ntype four\nenter\n");
    QCOMPARE(run.status, 0);
    QCOMPARE(run.lines.size(), 10);
    const QJsonObject hint = object(run.lines[2]);
    QVERIFY(hint["text"].toString().endsWith(
        "What do you bid?\rCount your points: 11 is more than a simple raise shows.\r"));
    QVERIFY(hint["pending"].toBool());
    QVERIFY(hint["grade"].isNull());
    QCOMPARE(hint["questions"].toInt(), 0);
    QCOMPARE(hint["answer"].toString(), QString());
    const QJsonObject after = object(run.lines[4]);
    QCOMPARE(after["grade"].toString(), QString("acceptable"));
    QVERIFY(after["hinted"].toBool());
    // The hint stays on the page, and the feedback follows it.
    QVERIFY(after["text"].toString().contains("shows.\rAcceptable - Game may make"));

    const QJsonObject none = object(run.lines[7]);
    QCOMPARE(none["text"].toString(),
             QString("How many points is an ace worth?\rNo hint for this question.\r"));
    QVERIFY(none["pending"].toBool());
    const QJsonObject last = object(run.lines[9]);
    QCOMPARE(last["grade"].toString(), QString("right"));
    // "?" was typed here too, but no hint was shown, so the answer isn't marked.
    QVERIFY(!last["hinted"].toBool());
    // Two questions, one acceptable and one right, give 2 of 2; neither "?" was counted.
    QCOMPARE(last["questions"].toInt(), 2);
    QCOMPARE(last["right"].toInt(), 2);
    QVERIFY(last["text"].toString().endsWith(
        "Right -  four Next.\rA+: after a text line, this is page text.\r\r<End of \"Raises\">"));
}

// The guiless main makes a QCoreApplication, so the test needs no display. The moc file is
// included below because the Q_OBJECT class is declared in this source file and not in a header.
QTEST_GUILESS_MAIN(TestLmcPlay)
#include "test_lmcplay.moc"
