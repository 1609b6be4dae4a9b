// The lesson player: page stepping, Go Back, table markup, questions and scores.
#include "core/lesson/LessonHost.h"
#include "core/lesson/LessonPlayer.h"
#include "core/lesson/LessonScreen.h"
#include "core/settings/ProgramState.h"

#include <QtTest>

namespace {
class FakeHost : public LessonHost {
public:
    void flashCaption(const QString& title) override { flashes << title; }
    std::optional<QSize> loadPicture(const QString& path) override {
        loaded << path;
        if (pictureSize.isValid()) return pictureSize;
        return std::nullopt;
    }
    void showMessage(const QString& text) override { messages << text; }
    void redrawNow() override { ++redraws; }

    QStringList flashes, messages, loaded;
    QSize pictureSize; // invalid: every picture fails to load
    int redraws = 0;
};

// A course body in the program-wide state, with a player on it, as a lesson window holds it.
struct Lesson {
    explicit Lesson(const QStringList& body, int start = 4) {
        for (int n = 0; n < body.size(); ++n) s.CourseLines[n + 1] = body[n];
        s.LineCount = int(body.size());
        s.CurrentLine = start;
        s.CoursePath = "/nowhere/";
        s.CourseName = "COURSE.LMC";
        screen.caption = "One"; // as the window opens, from the lesson list
    }
    Lesson& step() {
        player.RunLessonStep();
        return *this;
    }
    Lesson& answer(const QString& text) {
        screen.answer = text;
        return step();
    }
    QString text() const { return QString(screen.text).replace('\r', '|'); }

    ProgramState s;
    LessonScreen screen;
    FakeHost host;
    LessonPlayer player{s, screen, host};
};

// Two lessons with a page each, then the end.
const QStringList twoLessons{"", "One:", "", "First page.",    "//", "", "Still one.", "//",
                             "", "Two:", "", "Second lesson.", "//", "", "[End]"};
} // namespace

class TestLessonPlayer : public QObject {
    Q_OBJECT
private slots:
    void pageText_data();
    void pageText();
    void stopsAndPositions_data();
    void stopsAndPositions();
    void pauseContinuesThePage();
    void lessonTitleFlashesAndClears();
    void scoreAtLessonEndThenNextLesson();
    void noScoreWithoutQuestions();
    void endRepeatsItsMessage();
    void courseWithoutEndStopsAt2000();
    void hands();
    void vulnerability();
    void newAuction_data();
    void newAuction();
    void auctionPlaceholderAndContinuation();
    void auctionIntoSeparatorEndsTheStep();
    void eraseClearsTableAndPicture();
    void judging_data();
    void judging();
    void scoreMessages_data();
    void scoreMessages();
    void questionCountsAndFeedbackPlacement();
    void pictures();
    void goBackOnePage();
    void goBackFromFirstPageOfCourse();
    void goBackAcrossLessonStart();
    void goBackOverPlusPages();
    void goBackUndoesThePageOnScreen_data();
    void goBackUndoesThePageOnScreen();
    void goBackToTitlePageShowsNoScore();
    void goBackWithoutAnyTitleKeepsCaption();
    void secondStepDuringFlashIsRefused();
};

void TestLessonPlayer::pageText_data() {
    QTest::addColumn<QStringList>("body");
    QTest::addColumn<QString>("text");
    const QString long60 = QString(60, 'x');
    const QString end = "<End of \"One\">";

    QTest::newRow("continued") << QStringList{"", "One:", "", "Alpha", "//", "", "Beta"}
                               << "Alpha||<continued>";
    QTest::newRow("end of lesson before a title")
        << QStringList{"", "One:", "", "Alpha", "//", "", "Two:"} << "Alpha||" + end;
    QTest::newRow("end of lesson before [End]")
        << QStringList{"", "One:", "", "Alpha", "//", "", "[End]"} << "Alpha||" + end;
    QTest::newRow("empty page") << QStringList{"", "One:", "", "//", "", "Two:"} << "||" + end;
    QTest::newRow("60 characters flow on") << QStringList{"", "One:", "", long60, long60, "//"}
                                           << long60 + " " + long60 + " ||<continued>";
    QTest::newRow("59 characters break") << QStringList{"", "One:", "", long60.left(59), "x", "//"}
                                         << long60.left(59) + "|||<continued>";
    QTest::newRow("empty line after a short line")
        << QStringList{"", "One:", "", "Alpha", "", "Beta", "//"} << "Alpha||Beta||<continued>";
    QTest::newRow("empty line after a long line")
        << QStringList{"", "One:", "", long60, "", "Beta", "//"} << long60 + " ||Beta||<continued>";
    QTest::newRow("one character line")
        << QStringList{"", "One:", "", "Alpha", "z", "Beta", "//"} << "Alpha||Beta||<continued>";
    QTest::newRow("longer // line ends the page")
        << QStringList{"", "One:", "", "Alpha", "//x", "", "Beta"} << "Alpha||<continued>";
    QTest::newRow("[+] shows nothing")
        << QStringList{"", "One:", "", "[+]", "Alpha", "//"} << "Alpha||<continued>";
    QTest::newRow("[End] with a space is a hand tag")
        << QStringList{"", "One:", "", "Alpha", "[End] ", "row", "", "Beta", "//"}
        << "Alpha|Beta||<continued>";
    QTest::newRow("markup-looking text kept plain")
        << QStringList{"", "One:", "", "a < b <b>", "//"} << "a < b <b>||<continued>";
}

void TestLessonPlayer::pageText() {
    QFETCH(QStringList, body);
    QFETCH(QString, text);
    Lesson lesson(body);
    lesson.step();
    QCOMPARE(lesson.text(), text);
    QCOMPARE(lesson.screen.focus, LessonScreen::Focus::Continue);
}

void TestLessonPlayer::stopsAndPositions_data() {
    QTest::addColumn<QStringList>("body");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("line");
    QTest::addColumn<int>("top");

    QTest::newRow("page end: two past the separator")
        << QStringList{"", "One:", "", "a", "//", "", "b"} << 4 << 7 << 4;
    QTest::newRow("pause: the line after it")
        << QStringList{"", "One:", "", "a", "[Pause]", "b"} << 4 << 6 << 4;
    QTest::newRow("question: the answer line")
        << QStringList{"", "One:", "", "Q?", "A: Yes", "//"} << 4 << 5 << 4;
    QTest::newRow("title line: two past it")
        << QStringList{"", "x", "//", "", "Two:", "", "a", "//"} << 5 << 10 << 7;
    QTest::newRow("lesson start without a title line")
        << QStringList{"x", "y", "z", "a", "//", "", "b"} << 4 << 7 << 4;
}

void TestLessonPlayer::stopsAndPositions() {
    QFETCH(QStringList, body);
    QFETCH(int, start);
    QFETCH(int, line);
    QFETCH(int, top);
    Lesson lesson(body, start);
    lesson.step();
    QCOMPARE(lesson.s.CurrentLine, line);
    QCOMPARE(lesson.s.LessonTop, top);
}

void TestLessonPlayer::pauseContinuesThePage() {
    Lesson lesson({"", "One:", "", "Before.", "[Pause]", "After.", "//"}, 4);
    lesson.step();
    QCOMPARE(lesson.text(), QString("Before.|"));
    lesson.step();
    QCOMPARE(lesson.text(), QString("Before.|After.||<continued>"));
    QCOMPARE(lesson.s.LessonTop, 6);
}

void TestLessonPlayer::lessonTitleFlashesAndClears() {
    Lesson lesson({"", "Intro.", "//", "", "One:", "", "[N", "S AKQ", "", "Text", "//"}, 5);
    lesson.screen.vulnerability = "old";
    lesson.screen.hands[0] = "old";
    lesson.step();
    QCOMPARE(lesson.host.flashes, QStringList{"One"});
    QCOMPARE(lesson.screen.caption, QString("One"));
    QCOMPARE(lesson.s.LessonCaption, QString("One"));
    QCOMPARE(lesson.screen.hands[0], QString());
    QCOMPARE(lesson.screen.vulnerability, QString());
    QCOMPARE(lesson.screen.hands[2], QString("S AKQ\r\r"));
    QCOMPARE(lesson.s.LessonTop, 7);
}

void TestLessonPlayer::scoreAtLessonEndThenNextLesson() {
    Lesson lesson(twoLessons, 6);
    lesson.s.QuestionCount = 3;
    lesson.s.RightCount = 3;
    lesson.screen.hands[1] = "kept until the title";
    lesson.step(); // "Still one." page
    QCOMPARE(lesson.s.CurrentLine, 10);
    lesson.step(); // the score, in place
    QCOMPARE(lesson.screen.text, QString("You answered all the questions in this lesson correctly. "
                                         "You are ready for the next lesson."));
    QCOMPARE(lesson.s.CurrentLine, 10);
    QCOMPARE(lesson.s.QuestionCount, 0);
    QCOMPARE(lesson.s.RightCount, 0);
    QVERIFY(lesson.host.flashes.isEmpty());
    QCOMPARE(lesson.screen.hands[1], QString("kept until the title"));
    lesson.step(); // then the title flashes and the new lesson's first page shows
    QCOMPARE(lesson.host.flashes, QStringList{"Two"});
    QCOMPARE(lesson.screen.hands[1], QString());
    QCOMPARE(lesson.text(), QString("Second lesson.||<End of \"Two\">"));
}

void TestLessonPlayer::noScoreWithoutQuestions() {
    Lesson lesson(twoLessons, 10);
    lesson.step();
    QCOMPARE(lesson.host.flashes, QStringList{"Two"});
    QCOMPARE(lesson.text(), QString("Second lesson.||<End of \"Two\">"));
}

void TestLessonPlayer::endRepeatsItsMessage() {
    Lesson lesson(twoLessons, 15);
    lesson.screen.text = "on screen";
    lesson.s.QuestionCount = 4;
    lesson.s.RightCount = 3;
    lesson.step();
    QCOMPARE(lesson.text(),
             QString("In this lesson, you answered 3 out of 4 questions correctly.|"));
    lesson.step();
    QCOMPARE(lesson.host.messages, QStringList(2, "End of this course. Return to Index."));
    QCOMPARE(lesson.s.CurrentLine, 15);
    QCOMPARE(lesson.s.QuestionCount, 0);
    QCOMPARE(lesson.text(),
             QString("In this lesson, you answered 3 out of 4 questions correctly.|"));
}

void TestLessonPlayer::courseWithoutEndStopsAt2000() {
    QStringList body{"", "One:", "", "Last words."};
    while (body.size() < 2100) body << "";
    body[2000] = "line 2001 is never shown";
    Lesson lesson(body, 4);
    lesson.step();
    QCOMPARE(lesson.s.CurrentLine, 4);
    QVERIFY(lesson.screen.text.startsWith("Last words.\r\r"));
    QVERIFY(!lesson.screen.text.contains("never"));
    const QString first = lesson.screen.text;
    lesson.step();
    QCOMPARE(lesson.screen.text, first);

    // A page end at line 2000 or later gets no mark.
    QStringList late(1999, QString("xx"));
    late << "//"
         << ""
         << "Two:";
    Lesson atLimit(late, 1998);
    atLimit.step();
    QCOMPARE(atLimit.text(), QString("xx|xx|")); // no mark past line 1999
}

void TestLessonPlayer::hands() {
    Lesson lesson({"", "One:", "", "[S tag text ignored", "S AK2", "H QJ", "D T98", "C 765", "",
                   "[W", "", "[E", "row one", "//", "row after a separator", "", "Text.", "//"},
                  4);
    lesson.step();
    QCOMPARE(lesson.screen.hands[0], QString("S AK2\rH QJ\rD T98\rC 765\r\r"));
    QCOMPARE(lesson.screen.hands[1], QString("\r"));
    QCOMPARE(lesson.screen.hands[3], QString("row one\r//\rrow after a separator\r\r"));
    QCOMPARE(lesson.text(), QString("Text.||<continued>"));
}

void TestLessonPlayer::vulnerability() {
    Lesson lesson({"", "One:", "", "[V anything", "Both sides", "Text.", "//"}, 4);
    lesson.step();
    QCOMPARE(lesson.screen.vulnerability, QString("Vulnerability: Both sides"));
    QCOMPARE(lesson.text(), QString("Text.||<continued>"));
}

void TestLessonPlayer::newAuction_data() {
    QTest::addColumn<QString>("tag");
    QTest::addColumn<QStringList>("bids");
    QTest::addColumn<QStringList>("columns");

    QTest::newRow("from South with an empty cell")
        << "[Bid S" << QStringList{"1H", "-", "2H"} << QStringList{"1H|", "|", "2H|", ""};
    QTest::newRow("from West") << "[Bid W" << QStringList{"1C", "Pass", "1D"}
                               << QStringList{"|", "1C|", "Pass|", "1D|"};
    QTest::newRow("from North") << "[Bid N" << QStringList{"1S", "2H", "3S"}
                                << QStringList{"|3S|", "|", "1S|", "2H|"};
    QTest::newRow("from East") << "[Bid E" << QStringList{"1NT", "Pass"}
                               << QStringList{"|Pass|", "|", "|", "1NT|"};
    QTest::newRow("unknown seat counts as South")
        << "[Bid X" << QStringList{"1H"} << QStringList{"1H|", "", "", ""};
    QTest::newRow("short tag counts as South")
        << "[B" << QStringList{"1H", "1S"} << QStringList{"1H|", "1S|", "", ""};
    QTest::newRow("longer // line is a bid")
        << "[Bid S" << QStringList{"//x"} << QStringList{"//x|", "", "", ""};
}

void TestLessonPlayer::newAuction() {
    QFETCH(QString, tag);
    QFETCH(QStringList, bids);
    QFETCH(QStringList, columns);
    Lesson lesson(
        QStringList{"", "One:", "", "Text.", tag} + bids + QStringList{"", "After.", "//"}, 4);
    lesson.screen.bids = {"old", "old", "old", "old"};
    lesson.step();
    QStringList shown;
    for (const QString& c : lesson.screen.bids) shown << QString(c).replace('\r', '|');
    QCOMPARE(shown, columns);
    QCOMPARE(lesson.text(), QString("Text.|After.||<continued>"));
}

void TestLessonPlayer::auctionPlaceholderAndContinuation() {
    Lesson lesson({"",          "One:", "", "[Bid S", "1C",     "Pass", "???", "",
                   "What now?", "//",   "", "[Bid+N", "1S",     "Pass", "2S",  "",
                   "Later.",    "//",   "", "[Bid+Q", "hidden", "3S",   "",    "//"},
                  4);
    lesson.step();
    QCOMPARE(lesson.screen.bids[2], QString("???\r"));
    lesson.step();
    QCOMPARE(lesson.screen.bids, (std::array<QString, 4>{"1C\r2S\r", "Pass\r", "1S\r", "Pass\r"}));
    lesson.step(); // a continuation naming no seat drops its first bid, then starts at South
    QCOMPARE(lesson.screen.bids[0], QString("1C\r2S\r3S\r"));
    for (const QString& column : lesson.screen.bids) QVERIFY(!column.contains("hidden"));
}

void TestLessonPlayer::auctionIntoSeparatorEndsTheStep() {
    Lesson lesson({"", "One:", "", "Text.", "[Bid S", "1H", "//", "", "Next."}, 4);
    lesson.screen.answer = "kept";
    lesson.step();
    QCOMPARE(lesson.text(), QString("Text.|"));
    QCOMPARE(lesson.s.CurrentLine, 9);
    QCOMPARE(lesson.screen.answer, QString("kept"));
    QCOMPARE(lesson.screen.bids[0], QString("1H\r"));

    // Two new auctions in one step: the second goes on from the first's columns.
    Lesson twice({"", "One:", "", "[Bid S", "1H", "", "[Erase]", "[Bid S", "2H", "", "//"}, 4);
    twice.step();
    QCOMPARE(twice.screen.bids[0], QString("1H\r2H\r"));
}

void TestLessonPlayer::eraseClearsTableAndPicture() {
    Lesson lesson(
        {"", "One:", "", "[N", "row", "", "[V", "None", "[Bid S", "1C", "", "[Erase]", "//"}, 4);
    lesson.screen.pictureVisible = true;
    lesson.step();
    QCOMPARE(lesson.screen.hands[2], QString());
    QCOMPARE(lesson.screen.bids[0], QString());
    QCOMPARE(lesson.screen.vulnerability, QString());
    QVERIFY(!lesson.screen.pictureVisible);

    Lesson other({"", "One:", "", "[Unknown markup", "Text.", "//"}, 4);
    other.screen.pictureVisible = true;
    other.step();
    QVERIFY(!other.screen.pictureVisible);
    QCOMPARE(other.text(), QString("Text.||<continued>"));
}

void TestLessonPlayer::judging_data() {
    QTest::addColumn<QString>("answerLine");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("right");
    QTest::addColumn<QString>("feedback");
    const QString longLine = "A: 2NT. With 11 points invite game in notrump right away";

    QTest::newRow("y for Yes") << "A: Yes"
                               << "y" << true << "Right -  Yes ";
    QTest::newRow("Y for Yes") << "A: Yes"
                               << "Y" << true << "Right -  Yes ";
    QTest::newRow("yEs") << "A: Yes"
                         << "yEs" << true << "Right -  Yes ";
    QTest::newRow("yes with a space") << "A: Yes"
                                      << " yes" << false << "A: Yes ";
    QTest::newRow("ye") << "A: Yes"
                        << "ye" << false << "A: Yes ";
    QTest::newRow("n for No") << "A: No"
                              << "n" << true << "Right -  No ";
    QTest::newRow("p for Pass") << "A: Pass"
                                << "p" << true << "Right -  Pass ";
    QTest::newRow("p for lower-case pass") << "A: pass"
                                           << "p" << false << "A: pass ";
    QTest::newRow("PaSs for pass") << "A: pass"
                                   << "PaSs" << true << "Right -  pass ";
    QTest::newRow("bid in lower case") << "A: 1NT"
                                       << "1nt" << true << "Right -  1NT ";
    QTest::newRow("nothing typed") << "A: 1NT"
                                   << "" << false << "A: 1NT ";
    QTest::newRow("decimal cut at the dot") << "A: 2.5"
                                            << "2" << true << "Right -  2.5 ";
    QTest::newRow("long line, right")
        << longLine << "2nt" << true << "Right. With 11 points invite game in notrump right away ";
    QTest::newRow("long line, wrong") << longLine << "3nt" << false << longLine + " ";
    QTest::newRow("long line without a dot, right")
        << "A: 4S because the spade fit has ten tricks"
        << "4S BECAUSE THE SPADE FIT HAS TEN TRICKS" << true << "";
    QTest::newRow("no separator") << "A:Yes"
                                  << "es" << true << "Right - Yes ";
    QTest::newRow("dot before the key: empty key") << "A:.x"
                                                   << "" << true << "Right - .x ";
}

void TestLessonPlayer::judging() {
    QFETCH(QString, answerLine);
    QFETCH(QString, typed);
    QFETCH(bool, right);
    QFETCH(QString, feedback);
    Lesson lesson({"", "One:", "", "Question?", answerLine, "More.", "//"}, 4);
    lesson.step();
    QVERIFY(lesson.s.AnswerPending);
    QCOMPARE(lesson.screen.focus, LessonScreen::Focus::Answer);
    lesson.answer(typed);
    QCOMPARE(lesson.s.QuestionCount, 1);
    QCOMPARE(lesson.s.RightCount, right ? 1 : 0);
    QCOMPARE(lesson.screen.text, "Question?\r" + feedback + "More.\r\r<continued>");
    QVERIFY(!lesson.s.AnswerPending);
    QCOMPARE(lesson.screen.answer, QString()); // emptied at the page end
}

void TestLessonPlayer::scoreMessages_data() {
    QTest::addColumn<int>("right");
    QTest::addColumn<int>("questions");
    QTest::addColumn<QString>("course");
    QTest::addColumn<QString>("atLessonEnd");
    QTest::addColumn<QString>("atCourseEnd");
    const QString reminder = "For maximum reinforcement and feedback, it is a good idea to enter "
                             "the answers to each question in the answer box.";
    const QString allRight = "You answered all the questions in this lesson correctly. You are "
                             "ready for the next lesson.";
    const QString high = "Even though you got most of them right, it is important to be certain "
                         "of even ones you missed before going on.";
    const QString essentials = "\rBecause this course covers the essentials, it's a good idea to "
                               "repeat the lessons until you get all the answers right.";
    auto count = [](int r, int q) {
        return QString("In this lesson, you answered %1 out of %2 questions correctly.\r")
            .arg(r)
            .arg(q);
    };

    QTest::newRow("none right") << 0 << 3 << "L1X.LMC" << reminder << count(0, 3) + essentials;
    QTest::newRow("all right") << 4 << 4 << "L1X.LMC" << allRight << count(4, 4);
    QTest::newRow("9 of 10") << 9 << 10 << "L1X.LMC" << count(9, 10) + high << count(9, 10) + high;
    QTest::newRow("exactly 0.8 is not high, L1")
        << 4 << 5 << "L1X.LMC" << count(4, 5) + essentials << count(4, 5) + essentials;
    QTest::newRow("exactly 0.8, other course")
        << 8 << 10 << "ADV.LMC" << count(8, 10) << count(8, 10);
    QTest::newRow("3 of 5, L1") << 3 << 5 << "L1X.LMC" << count(3, 5) + essentials
                                << count(3, 5) + essentials;
    QTest::newRow("3 of 5, lower-case l1") << 3 << 5 << "l1x.lmc" << count(3, 5) << count(3, 5);
}

void TestLessonPlayer::scoreMessages() {
    QFETCH(int, right);
    QFETCH(int, questions);
    QFETCH(QString, course);
    QFETCH(QString, atLessonEnd);
    QFETCH(QString, atCourseEnd);
    QCOMPARE(ScoreAtLessonEnd(right, questions, course), atLessonEnd);
    QCOMPARE(ScoreAtCourseEnd(right, questions, course), atCourseEnd);
}

void TestLessonPlayer::questionCountsAndFeedbackPlacement() {
    const QString long60 = QString(58, 'q') + "??";
    Lesson lesson({"", "One:", "", long60, "A: No", "Short?", "A: Yes", "//"}, 4);
    lesson.step();
    lesson.answer("n");
    QCOMPARE(lesson.s.CurrentLine, 7); // the next question
    QCOMPARE(lesson.text(), long60 + " Right -  No Short?|");
    QCOMPARE(lesson.screen.answer, QString()); // emptied by the next question
    lesson.answer("x");
    QCOMPARE(lesson.s.QuestionCount, 2);
    QCOMPARE(lesson.s.RightCount, 1);
    QCOMPARE(lesson.text(), long60 + " Right -  No Short?|A: Yes ||<continued>");
}

void TestLessonPlayer::pictures() {
    Lesson lesson({"", "One:", "", "[BMP:TABLE.BMP]", "Text.", "[Pause]", "[BMP:DONE]", "More.",
                   "[Pause]", "[BMP:MISSING.BMP]", "//"},
                  4);
    lesson.host.pictureSize = QSize(101, 60); // with its border, 1545 x 930 twips
    lesson.step();
    QVERIFY(lesson.screen.pictureVisible);
    QVERIFY(!lesson.screen.bidBoxVisible());
    QCOMPARE(lesson.screen.pictureName, QString("TABLE.BMP"));
    QCOMPARE(lesson.host.loaded, QStringList{"/nowhere/TABLE.BMP"});
    // Centred over the answer box (odd differences halve toward zero) and above it.
    QCOMPARE(lesson.screen.pictureRect,
             QRect(780 + (1215 - 1545) / 2, 3300 + (6390 - 3300 - 930) / 2, 1545, 930));
    QCOMPARE(lesson.screen.pictureRect.left(), 780 - 165);
    lesson.step();
    QVERIFY(!lesson.screen.pictureVisible);
    QVERIFY(lesson.host.redraws >= 2);

    // A picture that fails keeps the previous size and still hides the bidding box.
    lesson.host.pictureSize = QSize();
    lesson.step();
    QVERIFY(lesson.screen.pictureVisible);
    QCOMPARE(lesson.screen.pictureName, QString("MISSING.BMP"));
    QCOMPARE(lesson.screen.pictureRect.size(), QSize(1545, 930));

    // Before any picture the size is the designed one.
    Lesson first({"", "One:", "", "[BMP:GONE.BMP]", "//"}, 4);
    first.step();
    QCOMPARE(first.screen.pictureRect,
             QRect(780 + (1215 - 1230) / 2, 3300 + (3090 - 2430) / 2, 1230, 2430));
    QCOMPARE(first.screen.pictureRect.left(), 773); // -15 / 2 is -7
}

void TestLessonPlayer::goBackOnePage() {
    Lesson lesson({"", "One:", "", "Page one.", "//", "", "Page two.", "//", "", "Page three.",
                   "//", "", "Four."});
    lesson.step().step().step();
    QCOMPARE(lesson.s.CurrentLine, 13);
    lesson.s.QuestionCount = 2;
    lesson.s.AnswerPending = true;
    lesson.screen.answer = "typed";
    lesson.player.GoBack();
    QCOMPARE(lesson.text(), QString("Page two.||<continued>"));
    QCOMPARE(lesson.s.QuestionCount, 2); // still the same lesson
    QVERIFY(!lesson.s.CameBack);
    QVERIFY(!lesson.s.AnswerPending);
    QCOMPARE(lesson.screen.answer, QString());
    QCOMPARE(lesson.s.CurrentLine, 10);
    QVERIFY(lesson.host.flashes.isEmpty());
}

void TestLessonPlayer::goBackFromFirstPageOfCourse() {
    Lesson lesson({"", "One:", "", "Page one.", "//", "", "Two."}, 4);
    lesson.step();
    lesson.player.GoBack();
    QCOMPARE(lesson.s.line(0), QString("//"));
    QCOMPARE(lesson.host.flashes, QStringList{"One"});
    QCOMPARE(lesson.text(), QString("Page one.||<continued>"));
    QCOMPARE(lesson.s.CurrentLine, 7);
}

void TestLessonPlayer::goBackAcrossLessonStart() {
    Lesson lesson(twoLessons, 10);
    lesson.step();
    lesson.s.QuestionCount = 2;
    lesson.s.RightCount = 1;
    lesson.player.GoBack();
    QCOMPARE(lesson.s.QuestionCount, 0);
    QCOMPARE(lesson.s.RightCount, 0);
    QCOMPARE(lesson.s.LessonCaption, QString("One"));
    QCOMPARE(lesson.screen.caption, QString("One"));
    QCOMPARE(lesson.text(), QString("Still one.||<End of \"One\">"));

    // Forward again: the questions answered before going back give no score.
    lesson.step();
    QCOMPARE(lesson.host.flashes, (QStringList{"Two", "Two"}));
    QCOMPARE(lesson.text(), QString("Second lesson.||<End of \"Two\">"));
}

void TestLessonPlayer::goBackOverPlusPages() {
    Lesson lesson({"", "One:", "", "[Bid S", "1H", "???", "", "Start.", "//", "", "[+]", "[Bid+W",
                   "1S", "", "Continued.", "//", "", "Third."},
                  4);
    lesson.step().step().step();
    QCOMPARE(lesson.s.CurrentLine, 18);
    lesson.player.GoBack(); // passes the "[+]" page back to the page that starts the auction
    QCOMPARE(lesson.text(), QString("Start.||<continued>"));
    QCOMPARE(lesson.screen.bids[1], QString("???\r"));
}

void TestLessonPlayer::goBackUndoesThePageOnScreen_data() {
    QTest::addColumn<QStringList>("pageThree"); // the third page's lines above its text
    QTest::addColumn<QStringList>("hands");     // South, West, North, East after Go Back
    QTest::addColumn<bool>("picture");          // shown after Go Back

    const QStringList empty{"", "", "", ""};
    const QStringList north{"", "", "one\r\r", ""}; // from the first page
    QTest::newRow("erase clears the table")
        << QStringList{"[Erase]", "[W", "three", ""} << empty << false;
    QTest::newRow("without an erase the table stays")
        << QStringList{"[W", "three", ""} << QStringList{"", "three\r\r", "one\r\r", ""} << false;
    QTest::newRow("a picture line takes the picture away")
        << QStringList{"[BMP:X.BMP]"} << north << false;
    QTest::newRow("a picture named inside a line stays")
        << QStringList{"See [BMP:X.BMP]"} << north << true;
}

void TestLessonPlayer::goBackUndoesThePageOnScreen() {
    QFETCH(QStringList, pageThree);
    QFETCH(QStringList, hands);
    QFETCH(bool, picture);
    const QStringList body =
        QStringList{"", "One:", "", "[N", "one", "", "Page one.", "//", "", "Page two.", "//", ""} +
        pageThree + QStringList{"Page three.", "//", "", "Four."};
    Lesson lesson(body);
    lesson.step().step().step();
    QCOMPARE(lesson.s.CurrentLine, body.size());
    lesson.player.GoBack(); // passes the third page's lines back to the second, plain page
    QCOMPARE(lesson.text(), QString("Page two.||<continued>"));
    QCOMPARE(QStringList(lesson.screen.hands.begin(), lesson.screen.hands.end()), hands);
    QCOMPARE(lesson.screen.pictureVisible, picture);
}

void TestLessonPlayer::goBackToTitlePageShowsNoScore() {
    Lesson lesson(
        {"", "One:", "", "P1.", "//", "", "Two:", "", "T1.", "//", "", "T2.", "//", "", "[End]"});
    lesson.step().step().step();
    QCOMPARE(lesson.s.CurrentLine, 15);
    lesson.s.QuestionCount = 3;
    lesson.player.GoBack();
    QCOMPARE(lesson.host.flashes, (QStringList{"Two", "Two"}));
    QCOMPARE(lesson.text(), QString("T1.||<continued>"));
    QCOMPARE(lesson.s.QuestionCount, 3);
}

void TestLessonPlayer::goBackWithoutAnyTitleKeepsCaption() {
    Lesson lesson({"", "intro", "", "Page.", "//", "", "Two:", "", "Lesson.", "//"}, 4);
    lesson.step().step();
    lesson.s.LessonCaption = "Two";
    lesson.screen.caption = "Two";
    lesson.player.GoBack();
    QCOMPARE(lesson.s.LessonCaption, QString("Two"));
    QCOMPARE(lesson.screen.caption, QString("Two"));
    QCOMPARE(lesson.text(), QString("intro||Page.||<End of \"Two\">"));
}

void TestLessonPlayer::secondStepDuringFlashIsRefused() {
    // A host whose flash tries to step again, as a click during the flash would.
    struct ReentrantHost : FakeHost {
        LessonPlayer* player = nullptr;
        void flashCaption(const QString& title) override {
            FakeHost::flashCaption(title);
            player->RunLessonStep();
            player->GoBack();
        }
    };
    ProgramState s;
    const QStringList body = twoLessons;
    for (int n = 0; n < body.size(); ++n) s.CourseLines[n + 1] = body[n];
    s.CurrentLine = 10;
    LessonScreen screen;
    ReentrantHost host;
    LessonPlayer player(s, screen, host);
    host.player = &player;
    player.RunLessonStep();
    QCOMPARE(host.flashes, QStringList{"Two"});
    QCOMPARE(s.CurrentLine, 15);
    QCOMPARE(QString(screen.text).replace('\r', '|'), QString("Second lesson.||<End of \"Two\">"));
}

QTEST_APPLESS_MAIN(TestLessonPlayer)
#include "test_lessonplayer.moc"
