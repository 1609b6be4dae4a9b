// The lesson player: page stepping, Go Back, table markup, questions and scores.
#include "core/lesson/CourseInstall.h"
#include "core/lesson/LessonHost.h"
#include "core/lesson/LessonPlayer.h"
#include "core/lesson/LessonScreen.h"
#include "core/lesson/ProgramState.h"
#include "core/lesson/Resume.h"

#include <QtTest>

namespace {
class FakeHost : public LessonHost {
public:
    // Calls `over` before returning, so a step that meets a title has shown its whole page by the
    // time RunLessonStep returns.
    void flashCaption(const QString& title, std::function<void()> over) override {
        flashes << title;
        over();
    }
    // The path is noted before the size is looked at, so a picture that fails to load is listed
    // too.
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

// A type of its own for the path, so that a Lesson made from a course file is told apart from one
// made from a list of body lines.
struct CourseFile {
    QString path;
};

// A course body in the program-wide state, with a player on it, as a lesson window holds it.
struct Lesson {
    // A constructor has no result to check, so a course that does not load ends the whole test
    // program through qFatal.
    explicit Lesson(const CourseFile& course) {
        SetCourseFromPath(s, course.path);
        if (!LoadCourse(s, index).ok) qFatal("the test course does not load");
    }
    // The body of a course whose lesson list names its title lines, in order.
    explicit Lesson(const QStringList& body, int start = 4) {
        // Builds the course file around the body: two heading lines, the titles of the lesson
        // list, a separator, then the body. For twoLessons that is Course, x, One, Two, "//" and
        // the 15 body lines.
        QStringList file{"Course", "x"};
        for (int n = 0; n < body.size(); ++n) {
            const bool afterSeparator = n < 2 || body[n - 2] == "//";
            if (afterSeparator && body[n].size() > 1 && body[n].endsWith(':'))
                file << body[n].chopped(1);
        }
        file << "//" << body;
        // Picture paths are made from this folder; the fake host opens no file, so it need not
        // exist.
        s.CoursePath = "/nowhere/";
        s.CourseName = "COURSE.LMC";
        if (!LoadCourseText(s, index, file.join("\r\n").toUtf8()).ok)
            qFatal("the test course does not load");
        s.CurrentLine = start;
        screen.caption = "One"; // as the window opens, from the lesson list
    }
    // `right` of `questions` judged in the lesson that holds CurrentLine.
    void scored(int questions, int right) {
        // The made-up results are keyed from MaxLines upward instead of by an answer line, and the
        // first `right` of them are true: scored(3, 1) stores true, false, false.
        auto& judged = s.LessonJudgements[s.lessonHolding(s.CurrentLine)];
        for (int n = 0; n < questions; ++n) judged[ProgramState::MaxLines + n] = n < right;
    }
    // Returns the lesson, so that steps and answers can be chained in the order a student takes
    // them.
    Lesson& step() {
        player.RunLessonStep();
        return *this;
    }
    Lesson& answer(const QString& text) {
        // The step after the typing is what judges the answer; it then goes on with the page, so
        // one call shows the feedback and whatever follows it up to the next stop.
        screen.answer = text;
        return step();
    }
    // The screen breaks lines with a carriage return; "|" in its place keeps the expected texts
    // readable.
    QString text() const { return QString(screen.text).replace('\r', '|'); }

    // The table as the test compares it: hands and bids by seat, vulnerability, picture.
    QStringList table() const {
        QStringList shown;
        // Seats are numbered South, West, North, East. Hand and bids alternate, so North's hand is
        // entry 4, the vulnerability entry 8 and the picture entry 9.
        for (int seat = 0; seat < 4; ++seat) shown << screen.hands[seat] << screen.bids[seat];
        shown << screen.vulnerability
              << (screen.pictureVisible ? screen.pictureName : QStringLiteral("no picture"));
        return shown.replaceInStrings("\r", "|");
    }

    ProgramState s;
    IndexScreen index;
    LessonScreen screen;
    FakeHost host;
    // Declared after the state, screen and host it works on, because members are built in the
    // order of their declaration.
    LessonPlayer player{s, screen, host};
};

// Lesson "Two" of the resume course: a deal, the vulnerability and an auction on its title
// page (line 10), the auction continued on a "[+]" page that shows a picture (28), a
// question (39) after which the picture is taken away, an erase, an auction and a pause and
// an auction after it (45), a picture a hand tag takes away (56), a last page (63).
const CourseFile resumeCourse{FIXTURES "RESUME.LMC"};
// As table() shows it: a "|" ends each of the four rows, and one more ends the hand.
const QString north = "S AKQ|H 432|D 5432|C 432||";

// Two lessons with a page each, then the end.
const QStringList twoLessons{"", "One:", "", "First page.",    "//", "", "Still one.", "//",
                             "", "Two:", "", "Second lesson.", "//", "", "[End]"};
} // namespace

// Tests share no members: each builds the course it needs. A method whose name ends in _data
// supplies the rows that QtTest passes one by one to the method of the same name.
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
    void resumeRebuildsTheTable_data();
    void resumeRebuildsTheTable();
    void rebuildWithoutATitleStartsAtLine2();
    void rebuildPassesOverATitlesSpacer();
    void rebuildAtNextStepOfAnOpenWindow();
    void pageShownAgainAsksItsQuestionAgain();
    void titlePageShownAgainKeepsItsLessonGoing_data();
    void titlePageShownAgainKeepsItsLessonGoing();
    void firstPageOfTheCourseResumedAsStarted();
    void eachAnswerLineCountsOnce_data();
    void eachAnswerLineCountsOnce();
};

void TestLessonPlayer::pageText_data() {
    QTest::addColumn<QStringList>("body");
    QTest::addColumn<QString>("text");
    const QString long60 = QString(60, 'x');
    // The name in the mark is the lesson's title, without the colon of its title line.
    const QString end = "<End of \"One\">";

    // The line two below the separator decides the mark: a title or "[End]" there ends the lesson,
    // other text continues it. The first "|" ends Alpha's line, the second is the empty line
    // before the mark.
    QTest::newRow("continued") << QStringList{"", "One:", "", "Alpha", "//", "", "Beta"}
                               << "Alpha||<continued>";
    QTest::newRow("end of lesson before a title")
        << QStringList{"", "One:", "", "Alpha", "//", "", "Two:"} << "Alpha||" + end;
    QTest::newRow("end of lesson before [End]")
        << QStringList{"", "One:", "", "Alpha", "//", "", "[End]"} << "Alpha||" + end;
    // With no text before it the mark brings both line breaks itself; after a line that already
    // ended in a break it adds one.
    QTest::newRow("empty page") << QStringList{"", "One:", "", "//", "", "Two:"} << "||" + end;
    // A line of 60 characters or more is taken as part of a paragraph: it ends in a blank, not a
    // break, so the next line flows on. The mark then brings two breaks.
    QTest::newRow("60 characters flow on") << QStringList{"", "One:", "", long60, long60, "//"}
                                           << long60 + " " + long60 + " ||<continued>";
    // The "x" also shows that a line of one character counts as empty: one break after the 59
    // characters, one for "x" and one before the mark.
    QTest::newRow("59 characters break") << QStringList{"", "One:", "", long60.left(59), "x", "//"}
                                         << long60.left(59) + "|||<continued>";
    QTest::newRow("empty line after a short line")
        << QStringList{"", "One:", "", "Alpha", "", "Beta", "//"} << "Alpha||Beta||<continued>";
    // After a line that flowed on, the empty line has to end that line as well, so it gives two
    // breaks; after the short "Alpha" above it gives one.
    QTest::newRow("empty line after a long line")
        << QStringList{"", "One:", "", long60, "", "Beta", "//"} << long60 + " ||Beta||<continued>";
    QTest::newRow("one character line")
        << QStringList{"", "One:", "", "Alpha", "z", "Beta", "//"} << "Alpha||Beta||<continued>";
    // Page text ends at a line that begins with "//", whatever follows the slashes. Inside an
    // auction "//x" is a bid instead, see newAuction_data.
    QTest::newRow("longer // line ends the page")
        << QStringList{"", "One:", "", "Alpha", "//x", "", "Beta"} << "Alpha||<continued>";
    QTest::newRow("[+] shows nothing")
        << QStringList{"", "One:", "", "[+]", "Alpha", "//"} << "Alpha||<continued>";
    // The end of the course is the exact line "[End]". With a blank after it the line reads as
    // "[E", East's hand, so "row" goes to the table and the page text resumes after the empty
    // line.
    QTest::newRow("[End] with a space is a hand tag")
        << QStringList{"", "One:", "", "Alpha", "[End] ", "row", "", "Beta", "//"}
        << "Alpha|Beta||<continued>";
    QTest::newRow("markup-looking text kept plain")
        << QStringList{"", "One:", "", "a < b <b>", "//"} << "a < b <b>||<continued>";
}

// No row asks a question, so the focus has to stay with Continue.
void TestLessonPlayer::pageText() {
    QFETCH(QStringList, body);
    QFETCH(QString, text);
    Lesson lesson(body);
    lesson.step();
    QCOMPARE(lesson.text(), text);
    QCOMPARE(lesson.screen.focus, LessonScreen::Focus::Continue);
}

// CurrentLine is where the next step will begin; LessonTop is where the latest one began reading,
// past a title and its spacer.
void TestLessonPlayer::stopsAndPositions_data() {
    QTest::addColumn<QStringList>("body");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("line");
    QTest::addColumn<int>("top");

    QTest::newRow("page end: two past the separator")
        << QStringList{"", "One:", "", "a", "//", "", "b"} << 4 << 7 << 4;
    QTest::newRow("pause: the line after it")
        << QStringList{"", "One:", "", "a", "[Pause]", "b"} << 4 << 6 << 4;
    // The step stops on the answer line, not after it: the next step reads the key from there to
    // judge what was typed.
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

// The title's step has to clear the table before it reads the page: the old South hand and
// vulnerability go, while the North hand named by the page itself stays.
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
    lesson.scored(3, 3);
    lesson.screen.hands[1] = "kept until the title";
    lesson.step(); // "Still one." page
    QCOMPARE(lesson.s.CurrentLine, 10);
    lesson.step(); // the score, in place
    QCOMPARE(lesson.screen.text, QString("You answered all the questions in this lesson correctly. "
                                         "You are ready for the next lesson."));
    QCOMPARE(lesson.s.CurrentLine, 10);
    QVERIFY(lesson.host.flashes.isEmpty());
    // The table belongs to the lesson just ended and stays beside its score; the title clears it
    // one step later.
    QCOMPARE(lesson.screen.hands[1], QString("kept until the title"));
    lesson.step(); // then the title flashes and the new lesson's first page shows
    QCOMPARE(lesson.host.flashes, QStringList{"Two"});
    QCOMPARE(lesson.s.QuestionCount, 0); // the lesson shown has its own score
    QCOMPARE(lesson.s.RightCount, 0);
    QCOMPARE(lesson.screen.hands[1], QString());
    QCOMPARE(lesson.text(), QString("Second lesson.||<End of \"Two\">"));
}

// Started at Two's title with nothing judged: the title flashes in the first step, with no score
// step before it.
void TestLessonPlayer::noScoreWithoutQuestions() {
    Lesson lesson(twoLessons, 10);
    lesson.step();
    QCOMPARE(lesson.host.flashes, QStringList{"Two"});
    QCOMPARE(lesson.text(), QString("Second lesson.||<End of \"Two\">"));
}

void TestLessonPlayer::endRepeatsItsMessage() {
    Lesson lesson(twoLessons, 15);
    lesson.screen.text = "on screen";
    lesson.scored(4, 3);
    lesson.step();
    // 3 of 4 is 0.75, not above 0.8, and COURSE.LMC does not begin with "L1", so the count stands
    // without advice.
    QCOMPARE(lesson.text(),
             QString("In this lesson, you answered 3 out of 4 questions correctly.|"));
    lesson.screen.text = "on screen";
    lesson.step(); // the score is told once
    // Both steps gave the message, the one that told the score and the one that left the text
    // alone; the position stays on "[End]".
    QCOMPARE(lesson.host.messages, QStringList(2, "End of this course. Return to Index."));
    QCOMPARE(lesson.s.CurrentLine, 15);
    QCOMPARE(lesson.text(), QString("on screen"));
}

void TestLessonPlayer::courseWithoutEndStopsAt2000() {
    QStringList body{"", "One:", "", "Last words."};
    while (body.size() < 2100) body << "";
    body[2000] = "line 2001 is never shown";
    Lesson lesson(body, 4);
    lesson.step();
    // With no separator to stop at, the step leaves CurrentLine where it was, so the next step
    // shows the same page again instead of running on.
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

// The letter after the bracket picks the seat, and rows are taken up to an empty line. A separator
// among them is a row like the others, so it must not end the page.
void TestLessonPlayer::hands() {
    Lesson lesson({"", "One:", "", "[S tag text ignored", "S AK2", "H QJ", "D T98", "C 765", "",
                   "[W", "", "[E", "row one", "//", "row after a separator", "", "Text.", "//"},
                  4);
    lesson.step();
    QCOMPARE(lesson.screen.hands[0], QString("S AK2\rH QJ\rD T98\rC 765\r\r"));
    // A tag with an empty line straight after it gives a hand without rows: only the closing break
    // is left.
    QCOMPARE(lesson.screen.hands[1], QString("\r"));
    QCOMPARE(lesson.screen.hands[3], QString("row one\r//\rrow after a separator\r\r"));
    QCOMPARE(lesson.text(), QString("Text.||<continued>"));
}

// The tag takes exactly one line, with no empty line to close it, so "Text." below it is page text
// again.
void TestLessonPlayer::vulnerability() {
    Lesson lesson({"", "One:", "", "[V anything", "Both sides", "Text.", "//"}, 4);
    lesson.step();
    QCOMPARE(lesson.screen.vulnerability, QString("Vulnerability: Both sides"));
    QCOMPARE(lesson.text(), QString("Text.||<continued>"));
}

// Columns are South, West, North, East, and the bids go round in that order from the seat the tag
// names. Seats before the first bidder get an empty cell, which keeps the bids of a round on one
// row.
void TestLessonPlayer::newAuction_data() {
    QTest::addColumn<QString>("tag");
    QTest::addColumn<QStringList>("bids");
    QTest::addColumn<QStringList>("columns");

    // "-" stands for an empty cell: West's turn is used up, and 2H falls to North.
    QTest::newRow("from South with an empty cell")
        << "[Bid S" << QStringList{"1H", "-", "2H"} << QStringList{"1H|", "|", "2H|", ""};
    QTest::newRow("from West") << "[Bid W" << QStringList{"1C", "Pass", "1D"}
                               << QStringList{"|", "1C|", "Pass|", "1D|"};
    // South and West start with an empty cell, 1S is North's and 2H East's; 3S begins the second
    // row under South.
    QTest::newRow("from North") << "[Bid N" << QStringList{"1S", "2H", "3S"}
                                << QStringList{"|3S|", "|", "1S|", "2H|"};
    QTest::newRow("from East") << "[Bid E" << QStringList{"1NT", "Pass"}
                               << QStringList{"|Pass|", "|", "|", "1NT|"};
    QTest::newRow("unknown seat counts as South")
        << "[Bid X" << QStringList{"1H"} << QStringList{"1H|", "", "", ""};
    QTest::newRow("short tag counts as South")
        << "[B" << QStringList{"1H", "1S"} << QStringList{"1H|", "1S|", "", ""};
    // An auction ends at an empty line or at the exact "//"; a longer line is still a bid.
    QTest::newRow("longer // line is a bid")
        << "[Bid S" << QStringList{"//x"} << QStringList{"//x|", "", "", ""};
}

void TestLessonPlayer::newAuction() {
    QFETCH(QString, tag);
    QFETCH(QStringList, bids);
    QFETCH(QStringList, columns);
    Lesson lesson(
        QStringList{"", "One:", "", "Text.", tag} + bids + QStringList{"", "After.", "//"}, 4);
    // Leftovers from an earlier page: a new auction starts from empty columns, even for seats that
    // make no bid in it.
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

// A separator before the auction's empty line ends the step there: no end mark is written and the
// answer box is left alone, unlike at an ordinary page end. The position still goes two lines past
// the separator, from 7 to 9.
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

    // A line in brackets that is no known tag is left out of the text, yet it takes the picture
    // away.
    Lesson other({"", "One:", "", "[Unknown markup", "Text.", "//"}, 4);
    other.screen.pictureVisible = true;
    other.step();
    QVERIFY(!other.screen.pictureVisible);
    QCOMPARE(other.text(), QString("Text.||<continued>"));
}

// The key runs from the fourth character of the answer line to the first dot, and capitals do not
// matter. A right answer to a short line repeats the line from its third character, which is why
// "A: Yes" gives two blanks after the dash.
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
    // Blanks at the ends are not part of an answer.
    QTest::newRow("yes with a space") << "A: Yes"
                                      << " yes" << true << "Right -  Yes ";
    // Yes may be shortened to its first letter but not cut elsewhere. The feedback repeats the
    // typed words in capitals.
    QTest::newRow("ye") << "A: Yes"
                        << "ye" << false << "Not right: you answered YE. A: Yes ";
    QTest::newRow("n for No") << "A: No"
                              << "n" << true << "Right -  No ";
    QTest::newRow("p for Pass") << "A: Pass"
                                << "p" << true << "Right -  Pass ";
    // A key that reads as a call takes a call however it is written.
    QTest::newRow("p for lower-case pass") << "A: pass"
                                           << "p" << true << "Right -  pass ";
    QTest::newRow("PaSs for pass") << "A: pass"
                                   << "PaSs" << true << "Right -  pass ";
    QTest::newRow("bid in lower case") << "A: 1NT"
                                       << "1nt" << true << "Right -  1NT ";
    // With nothing typed there is nothing to quote, so the feedback is the answer line alone; the
    // question still counts as judged and wrong.
    QTest::newRow("nothing typed") << "A: 1NT"
                                   << "" << false << "A: 1NT ";
    // The dot ends the key even inside a number, so the key is "2", while the feedback shows the
    // line in full.
    QTest::newRow("decimal cut at the dot") << "A: 2.5"
                                            << "2" << true << "Right -  2.5 ";
    // For a long line a right answer shows what follows the dot, without repeating the key; a
    // wrong one shows the line whole.
    QTest::newRow("long line, right")
        << longLine << "2nt" << true << "Right. With 11 points invite game in notrump right away ";
    QTest::newRow("long line, wrong")
        << longLine << "3nt" << false << "Not right: you answered 3NT. " + longLine + " ";
    // Without a dot the whole line is the key, and no explanation is left to show: the answer is
    // right and the feedback empty.
    QTest::newRow("long line without a dot, right")
        << "A: 4S because the spade fit has ten tricks"
        << "4S BECAUSE THE SPADE FIT HAS TEN TRICKS" << true << "";
    // The key starts at the fourth character whatever the third one is, so "Y" is lost from it but
    // not from the feedback.
    QTest::newRow("no separator") << "A:Yes"
                                  << "es" << true << "Right - Yes ";
    QTest::newRow("dot before the key: empty key") << "A:.x"
                                                   << "" << true << "Right - .x ";
}

// The step that judges also shows the rest of the page, so the feedback stands between "Question?"
// and "More." and the end mark is there already.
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

// The same numbers can give different texts at a lesson's end and at the course's end, so each row
// holds both.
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

    // With none right the lesson's end gives the reminder in place of a count, while the course's
    // end counts 0 of 3 and, for a course beginning with "L1", adds the advice to repeat.
    QTest::newRow("none right") << 0 << 3 << "L1X.LMC" << reminder << count(0, 3) + essentials;
    QTest::newRow("all right") << 4 << 4 << "L1X.LMC" << allRight << count(4, 4);
    // 0.9 lies above the limit of 0.8, so the praise replaces the advice to repeat, even for an L1
    // course.
    QTest::newRow("9 of 10") << 9 << 10 << "L1X.LMC" << count(9, 10) + high << count(9, 10) + high;
    // The limit itself does not count as high: 4 of 5 gets the advice in an L1 course, and 8 of 10
    // below gets the bare count elsewhere.
    QTest::newRow("exactly 0.8 is not high, L1")
        << 4 << 5 << "L1X.LMC" << count(4, 5) + essentials << count(4, 5) + essentials;
    QTest::newRow("exactly 0.8, other course")
        << 8 << 10 << "ADV.LMC" << count(8, 10) << count(8, 10);
    QTest::newRow("3 of 5, L1") << 3 << 5 << "L1X.LMC" << count(3, 5) + essentials
                                << count(3, 5) + essentials;
    // The two letters of the course name are compared with their case, so "l1" gets no advice.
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
    // 58 letters and two question marks make exactly 60 characters, so the question ends in a
    // blank and its feedback follows on the same line. "Short?" ends in a break, and its feedback
    // starts a new line.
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
    QCOMPARE(lesson.text(),
             long60 + " Right -  No Short?|Not right: you answered X. A: Yes ||<continued>");
}

void TestLessonPlayer::pictures() {
    Lesson lesson({"", "One:", "", "[BMP:TABLE.BMP]", "Text.", "[Pause]", "[BMP:DONE]", "More.",
                   "[Pause]", "[BMP:MISSING.BMP]", "//"},
                  4);
    // A pixel is 15 twips and the border one pixel on each side: (101 + 2) * 15 = 1545 and (60 +
    // 2) * 15 = 930.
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
    // "[BMP:DONE]" names no file: it takes the picture away.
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
    // The width leaves 1215 - 1230 = -15 to halve. Division toward zero gives -7 and 773; rounding
    // down would give 772.
    QCOMPARE(first.screen.pictureRect.left(), 773); // -15 / 2 is -7
}

void TestLessonPlayer::goBackOnePage() {
    Lesson lesson({"", "One:", "", "Page one.", "//", "", "Page two.", "//", "", "Page three.",
                   "//", "", "Four."});
    lesson.step().step().step();
    QCOMPARE(lesson.s.CurrentLine, 13);
    lesson.scored(2, 0);
    // Stands for a question left waiting. Go Back has to drop it and the typed text, or the next
    // step would judge an answer to a page no longer shown.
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

// Going back from Two's title page leads to the last page of One: number, caption and score become
// One's, and no title flashes because that page is not a title page.
void TestLessonPlayer::goBackAcrossLessonStart() {
    Lesson lesson(twoLessons, 10);
    lesson.step();
    lesson.scored(2, 1); // lesson Two's
    lesson.player.GoBack();
    QCOMPARE(lesson.s.QuestionCount, 0); // lesson One's: none judged
    QCOMPARE(lesson.s.LessonNumber, 1);
    QCOMPARE(lesson.s.LessonCaption, QString("One"));
    QCOMPARE(lesson.screen.caption, QString("One"));
    QCOMPARE(lesson.text(), QString("Still one.||<End of \"One\">"));

    // Forward again: lesson One has no question judged, so no score; Two begins anew.
    lesson.step();
    // Both flashes are Two's, one from each time its title was reached going forward. The second
    // time also dropped the two results judged before.
    QCOMPARE(lesson.host.flashes, (QStringList{"Two", "Two"}));
    QCOMPARE(lesson.text(), QString("Second lesson.||<End of \"Two\">"));
    QCOMPARE(lesson.s.QuestionCount, 0);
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

// Go Back does not rebuild the table. It only takes account of the erase and picture lines it
// passes, so what page three put on the table can remain.
void TestLessonPlayer::goBackUndoesThePageOnScreen_data() {
    QTest::addColumn<QStringList>("pageThree"); // the third page's lines above its text
    QTest::addColumn<QStringList>("hands");     // South, West, North, East after Go Back
    QTest::addColumn<bool>("picture");          // shown after Go Back

    const QStringList empty{"", "", "", ""};
    const QStringList north{"", "", "one\r\r", ""}; // from the first page
    QTest::newRow("erase clears the table")
        << QStringList{"[Erase]", "[W", "three", ""} << empty << false;
    // West's hand from page three stays beside North's from page one, although page two is the
    // page shown.
    QTest::newRow("without an erase the table stays")
        << QStringList{"[W", "three", ""} << QStringList{"", "three\r\r", "one\r\r", ""} << false;
    QTest::newRow("a picture line takes the picture away")
        << QStringList{"[BMP:X.BMP]"} << north << false;
    // Go Back looks for the picture tag at the beginning of a line, so this one does not make it
    // hide the picture.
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

// Landing on a title with judged questions must not be taken for the end of a lesson: the title
// page is shown, not a score, and the three results are kept.
void TestLessonPlayer::goBackToTitlePageShowsNoScore() {
    Lesson lesson(
        {"", "One:", "", "P1.", "//", "", "Two:", "", "T1.", "//", "", "T2.", "//", "", "[End]"});
    lesson.step().step().step();
    QCOMPARE(lesson.s.CurrentLine, 15);
    lesson.scored(3, 0);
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
    // A host whose flash takes time, as the window's does: the step goes on when it is over.
    struct SlowHost : FakeHost {
        std::function<void()> over;
        void flashCaption(const QString& title, std::function<void()> then) override {
            flashes << title;
            // Kept instead of called: the step stays half done until the test calls `over` itself.
            over = std::move(then);
        }
    };
    ProgramState s;
    const QStringList body = twoLessons;
    for (int n = 0; n < body.size(); ++n) s.CourseLines[n + 1] = body[n];
    s.CurrentLine = 10;
    LessonScreen screen;
    screen.text = "Still one.";
    screen.hands[0] = "AKQ\r";
    SlowHost host;
    LessonPlayer player(s, screen, host);
    player.RunLessonStep();
    QVERIFY(player.isFlashing());
    QCOMPARE(screen.caption, QString("Two"));
    QCOMPARE(screen.text, QString("Still one.")); // the page stays until the flash is over
    QCOMPARE(screen.hands[0], QString("AKQ\r"));

    // Clicks during the flash.
    player.RunLessonStep();
    player.GoBack();
    // One flash and an unmoved line show that both calls were refused. A second step let through
    // would have flashed the title again.
    QCOMPARE(host.flashes, QStringList{"Two"});
    QCOMPARE(s.CurrentLine, 10);

    host.over();
    QVERIFY(!player.isFlashing());
    QCOMPARE(s.CurrentLine, 15);
    QCOMPARE(screen.hands[0], QString());
    QCOMPARE(QString(screen.text).replace('\r', '|'), QString("Second lesson.||<End of \"Two\">"));
}

void TestLessonPlayer::resumeRebuildsTheTable_data() {
    QTest::addColumn<int>("top");  // the saved LessonTop: where the latest step began
    QTest::addColumn<int>("page"); // the first line of its page, where Resume goes
    QTest::addColumn<QStringList>("table");
    // S hand, S bids, W hand, W bids, N hand, N bids, E hand, E bids, vulnerability, picture.
    const QString vul = "Vulnerability: None";
    QTest::newRow("the title page replays nothing")
        << 20 << 10
        << QStringList{"", "1S|", "", "Pass|", north, "???|", "", "", vul, "no picture"};
    QTest::newRow("[+] page: the auction goes on from the first page's")
        << 30 << 28
        << QStringList{"", "1S|Pass|", "", "Pass|Pass|", north, "2S|", "", "Pass|", vul, "PIC.BMP"};
    // The same table as in the row before, as this page adds only a question.
    QTest::newRow("the question's page, at its answer line")
        << 40 << 39
        << QStringList{"", "1S|Pass|", "", "Pass|Pass|", north, "2S|", "", "Pass|", vul, "PIC.BMP"};
    QTest::newRow("after the question: the picture taken away, then an erase")
        << 50 << 45 << QStringList{"", "|", "", "1H|", "", "", "", "", "", "no picture"};
    QTest::newRow("after a pause a step begins with empty bidding columns")
        << 57 << 56 << QStringList{"", "2H|", "", "", "", "", "S J||", "", "", "no picture"};
    QTest::newRow("the last page")
        << 63 << 63 << QStringList{"", "2H|", "", "", "", "", "S J||", "", "", "no picture"};
}

// Resume shows the page as the steps from the lesson's title page left it: the same table,
// picture and page text as arriving there forward, and nothing else of the replay.
void TestLessonPlayer::resumeRebuildsTheTable() {
    QFETCH(int, top);
    QFETCH(int, page);
    QFETCH(QStringList, table);
    Lesson resumed(resumeCourse);
    resumed.host.pictureSize = {32, 20};
    resumed.s.LessonCaption = "Two";
    resumed.s.LessonNumber = 2;
    resumed.s.LessonTop = top;
    // Moves CurrentLine from the saved step to the first line of its page, for instance from 20
    // back to 10.
    Resume(resumed.s, resumed.index);
    QCOMPARE(resumed.s.CurrentLine, page);
    resumed.player.ShowPageFromStart(resumed.s.CurrentLine);
    QCOMPARE(resumed.table(), table);
    // The replay runs through the lesson's earlier pages without a flash; a flash is due only when
    // the page shown is the title page itself.
    QCOMPARE(resumed.host.flashes, page == 10 ? QStringList{"Two"} : QStringList());
    QVERIFY(resumed.host.messages.isEmpty());
    QCOMPARE(resumed.s.QuestionCount, 0);
    QCOMPARE(resumed.s.AnswerPending, page == 39);

    // Forward from the lesson's title line, answering the question, to the step that begins
    // on the page.
    Lesson forward(resumeCourse);
    forward.host.pictureSize = resumed.host.pictureSize;
    forward.s.CurrentLine = 10;
    // Stops with the page still to be shown, so one more step is needed after the loop. The limit
    // of ten steps keeps a course that misses the page from looping forever.
    for (int steps = 0; forward.s.CurrentLine != page && steps < 10; ++steps) {
        if (forward.s.AnswerPending) forward.screen.answer = "y";
        forward.step();
    }
    QCOMPARE(forward.s.CurrentLine, page);
    forward.step();
    QCOMPARE(resumed.table(), forward.table());
    QCOMPARE(resumed.screen.pictureRect, forward.screen.pictureRect);
    QCOMPARE(resumed.text(), forward.text());
}

void TestLessonPlayer::rebuildWithoutATitleStartsAtLine2() {
    Lesson lesson({"[W", "row", "", "[S", "S A", "", "First.", "//", "", "Second.", "//"}, 10);
    lesson.player.RebuildTable(10);
    QCOMPARE(lesson.screen.hands[0], QString("S A\r\r"));
    QCOMPARE(lesson.screen.hands[1], QString()); // line 1 lies above the course's first page
}

// A table line standing as the first title's spacer is passed over by the steps (a title's step
// goes on two lines below it), so the rebuild of a later page passes over it too, whether or
// not Go Back has marked the top of the course.
void TestLessonPlayer::rebuildPassesOverATitlesSpacer() {
    Lesson lesson({"", "One:", "[W", "row", "", "First.", "//", "", "Second.", "//"}, 8);
    for (const bool wentBack : {false, true}) {
        if (wentBack) lesson.s.CourseLines[0] = "//";
        lesson.player.RebuildTable(8);
        QCOMPARE(lesson.screen.hands[1], QString());
    }
}

// A page shown from its start (Resume with the lesson window open) rebuilds the table, whatever
// the window showed before.
void TestLessonPlayer::rebuildAtNextStepOfAnOpenWindow() {
    Lesson lesson(resumeCourse);
    lesson.s.CurrentLine = 63;
    lesson.screen.hands[3] = "shown before";
    lesson.screen.pictureVisible = true;
    lesson.player.ShowPageFromStart(28);
    QCOMPARE(lesson.table(), (QStringList{"", "1S|Pass|", "", "Pass|Pass|", north, "2S|", "",
                                          "Pass|", "Vulnerability: None", "PIC.BMP"}));
    lesson.screen.hands[3] = "kept";
    lesson.step(); // the rebuild happens once
    QCOMPARE(lesson.screen.hands[3], QString("kept"));
}

// The page holding a question that waits, shown again from its start (the lesson window
// opened again): the question is asked again, nothing is judged.
void TestLessonPlayer::pageShownAgainAsksItsQuestionAgain() {
    Lesson lesson(resumeCourse);
    StartLesson(lesson.s, 1);
    while (!lesson.s.AnswerPending) lesson.step();
    QCOMPARE(lesson.s.CurrentLine, 40);
    // An empty screen, as a newly opened window has, while the program state still has the
    // question waiting.
    lesson.screen = {};
    lesson.screen.answer = "typed before the window closed";
    lesson.player.ShowPageFromStart(lesson.s.CurrentLine);
    QCOMPARE(lesson.s.QuestionCount, 0);
    QVERIFY(lesson.s.AnswerPending);
    QCOMPARE(lesson.s.CurrentLine, 40);
    QCOMPARE(lesson.screen.answer, QString());
    QCOMPARE(lesson.screen.focus, LessonScreen::Focus::Answer);
    QCOMPARE(lesson.text(), QString("Open?|"));
    QCOMPARE(lesson.table()[4], north);
    lesson.answer("y");
    QCOMPARE(lesson.s.QuestionCount, 1);
    QCOMPARE(lesson.s.RightCount, 1);
}

void TestLessonPlayer::titlePageShownAgainKeepsItsLessonGoing_data() {
    QTest::addColumn<bool>("reopened"); // the window opened again, else the index's Resume
    QTest::newRow("Resume") << false;
    QTest::newRow("lesson window opened again") << true;
}

// The first page of a lesson asks two questions; the first answered, the student leaves and
// comes back to the page (Index and Resume, or the glossary's Resume after the window was
// closed). The lesson has just begun: the page is asked again and no score ends the lesson.
void TestLessonPlayer::titlePageShownAgainKeepsItsLessonGoing() {
    QFETCH(bool, reopened);
    Lesson lesson({"", "One:", "", "First.", "//", "", "Two:", "", "Is it?", "A: Yes", "Or this?",
                   "A: No", "//", "", "[End]"},
                  9);
    lesson.step().answer("Yes");
    QCOMPARE(lesson.s.CurrentLine, 12);
    QCOMPARE(lesson.s.QuestionCount, 1);
    if (reopened) {
        lesson.player.ShowPageFromStart(lesson.s.CurrentLine);
    } else {
        Resume(lesson.s, lesson.index);
        lesson.player.ShowPageFromStart(lesson.s.CurrentLine);
    }
    QCOMPARE(lesson.text(), QString("Is it?|"));
    QVERIFY(lesson.s.AnswerPending);
    QCOMPARE(lesson.s.QuestionCount, 1);
    lesson.answer("Yes").answer("No").step();
    QVERIFY(lesson.text().startsWith("In this lesson, you answered 2 out of 2 questions"));
}

// The course's first page, resumed (after Go Back at the top too), shows as the lesson's
// start from the list shows it: no empty lines above its text.
void TestLessonPlayer::firstPageOfTheCourseResumedAsStarted() {
    for (const bool wentBack : {false, true}) {
        Lesson lesson({"", "One:", "", "First page.", "//", "", "[End]"});
        lesson.step();
        QCOMPARE(lesson.text(), QString("First page.||<End of \"One\">"));
        if (wentBack) lesson.player.GoBack();
        Resume(lesson.s, lesson.index);
        lesson.player.ShowPageFromStart(lesson.s.CurrentLine);
        // An empty line read ahead of the text would show as a "|" before "First page."
        QVERIFY2(lesson.text().startsWith("First page.||<End of"), qPrintable(lesson.text()));
    }
}

void TestLessonPlayer::eachAnswerLineCountsOnce_data() {
    QTest::addColumn<QString>("actions"); // y, n: answer and Enter; c: Continue; b: Go Back
    QTest::addColumn<int>("questions");
    QTest::addColumn<int>("right");
    QTest::addColumn<QString>("score"); // after one more Continue, at the next lesson's title

    const QString all = "You answered all the questions in this lesson correctly. You are "
                        "ready for the next lesson.";
    const QString half = "In this lesson, you answered 1 out of 2 questions correctly.|";
    QTest::newRow("each answered once") << "y c n" << 2 << 2 << all;
    // Go Back from Q2's page lands on Q1's, where "n" replaces the right result. The next step
    // would show Q2's page again, not a title, so this row expects no score.
    QTest::newRow("the first again after Go Back, now wrong") << "y c n b n" << 2 << 1 << "";
    QTest::newRow("both again: the latest results count")
        << "y c n b n c y" << 2 << 0
        << "For maximum reinforcement and feedback, it is a good idea to enter the answers to "
           "each question in the answer box.";
    QTest::newRow("wrong, then right again") << "n c n b y c n" << 2 << 2 << all;
    QTest::newRow("right, then wrong again") << "y c y b y c y" << 2 << 1 << half;
    // The score leaves CurrentLine on Two's title, so Go Back still lands on Q1's page, and "n"
    // there turns 2 right into 1.
    QTest::newRow("after the score, Go Back keeps the lesson's count")
        << "y c n c b n" << 2 << 1 << "";
}

// In the lesson since it began, an answer line judged again replaces its result.
void TestLessonPlayer::eachAnswerLineCountsOnce() {
    QFETCH(QString, actions);
    QFETCH(int, questions);
    QFETCH(int, right);
    QFETCH(QString, score);
    Lesson lesson({"", "One:", "", "Q1?", "A: Yes", "//", "", "Q2?", "A: No", "//", "", "Two:", "",
                   "Done.", "//", "", "[End]"});
    lesson.step();
    for (const QString& action : actions.split(' ')) {
        if (action == "b")
            lesson.player.GoBack();
        else if (action == "c")
            lesson.step();
        else
            lesson.answer(action);
    }
    QCOMPARE(lesson.s.QuestionCount, questions);
    QCOMPARE(lesson.s.RightCount, right);
    // Lesson One's results hold one entry for an answer line, so their number stays 2 however
    // often a line is judged.
    QCOMPARE(int(lesson.s.LessonJudgements[1].size()), questions);
    if (score.isEmpty()) return;
    lesson.step();
    QCOMPARE(lesson.text(), score);
}

// No application object is made, so nothing here may wait for an event loop; a flash ends when its
// host calls back.
QTEST_APPLESS_MAIN(TestLessonPlayer)
#include "test_lessonplayer.moc"
