// A review in the lesson player: the page of the question due from its start, that question
// alone asked, judged and reported as a review, nothing counted, and no page before it.
#include "core/lesson/AnswerLog.h"
#include "core/lesson/LessonHost.h"
#include "core/lesson/LessonPlayer.h"
#include "core/lesson/LessonScreen.h"
#include "core/lesson/ProgramState.h"
#include "core/lesson/Review.h"

#include <QtTest>

namespace {
// Stands in for the window, so that a step of the player runs to its end without a display.
// Messages are kept so that a test can show none was raised.
class QuietHost : public LessonHost {
public:
    // Calls over at once instead of after a delay, so what the player does after a flash happens
    // within the same call and no event loop is needed.
    void flashCaption(const QString&, std::function<void()> over) override { over(); }
    std::optional<QSize> loadPicture(const QString&) override { return std::nullopt; }
    void showMessage(const QString& text) override { messages << text; }
    void redrawNow() override {}
    QStringList messages;
};

class Judgements : public AnswerLog {
public:
    void judged(const Judgement& j) override {
        told << QStringLiteral("%1 %2 %3 %4")
                    .arg(j.answerLine)
                    .arg(j.typed)
                    .arg(CountsAsRight(j.grade))
                    .arg(j.review);
    }
    QStringList told;
};

// Positions from 1: two lessons, the second with two questions on one page.
const QStringList Course{"", "One:",   "",      "Asked?", "A: Yes",  "//", "", "Two:",
                         "", "First?", "A: No", "Then?",  "A: Pass", "//", "", "[End]"};
} // namespace

// Covers a review from three sides: finding the page of a due question, playing that page with the
// other questions already answered, and the order in which a round asks its questions. The player
// tests work on hand-filled course lines and call RunLessonStep themselves, one call to show the
// page and one for each entry.
class TestReview : public QObject {
    Q_OBJECT
private slots:
    void reviewPage_data();
    void reviewPage();
    void asksTheQuestionAloneAndCountsNothing();
    void answerGroupsInAReview();
    void missedQuestionIsAskedOnceMoreAtTheEnd_data();
    void missedQuestionIsAskedOnceMoreAtTheEnd();
    void endMessageTellsWhatIsStillDue_data();
    void endMessageTellsWhatIsStillDue();
};

void TestReview::reviewPage_data() {
    QTest::addColumn<int>("answerLine");
    QTest::addColumn<int>("lesson");
    QTest::addColumn<int>("pageStart");
    QTest::newRow("the course's first page, below its title") << 5 << 1 << 4;
    // The separator at 6 puts the page's start at 8, which is the title line of the second lesson;
    // unlike the course's first page, this one begins with its title.
    QTest::newRow("a lesson's title page") << 11 << 2 << 8;
    QTest::newRow("the second question of that page") << 13 << 2 << 8;
}

void TestReview::reviewPage() {
    QFETCH(int, answerLine);
    QFETCH(int, lesson);
    QFETCH(int, pageStart);
    ProgramState s;
    for (int n = 0; n < Course.size(); ++n) s.CourseLines[n + 1] = Course[n];
    s.LineCount = Course.size();
    s.LessonCount = 2;
    s.LessonTitles[1] = "One";
    s.LessonTitles[2] = "Two";
    s.LessonStarts[1] = 2;
    s.LessonStarts[2] = 8;
    s.AnswerPending = true;
    GoToReviewPage(s, answerLine);
    QCOMPARE(s.LessonNumber, lesson);
    QCOMPARE(s.CurrentLine, pageStart);
    QVERIFY(!s.AnswerPending);
}

// Follows one question through a review and then out of it, on the same player and log, so that
// the two ways of counting can be compared.
void TestReview::asksTheQuestionAloneAndCountsNothing() {
    ProgramState s;
    for (int n = 0; n < Course.size(); ++n) s.CourseLines[n + 1] = Course[n];
    s.LineCount = Course.size();
    s.QuestionCount = 3;
    s.RightCount = 2;
    LessonScreen screen;
    QuietHost host;
    Judgements log;
    LessonPlayer player(s, screen, host);
    player.setAnswerLog(&log);
    // Names the question by its answer line, not by the line that asks it. It has to come before
    // the step, which by then must know which question to leave open.
    player.reviewQuestion(13);
    s.CurrentLine = 8;
    s.QuestionCount = 0; // as the review leaves it, so that no score comes between pages
    player.RunLessonStep();
    // The first question of the page is shown answered; the one due is asked.
    QCOMPARE(screen.text, QString("First?\rA: No Then?\r"));
    QVERIFY(s.AnswerPending);
    // While an answer is awaited the current line stays on the answer line; the next step judges
    // what was typed against it.
    QCOMPARE(s.CurrentLine, 13);
    screen.answer = "p";
    player.RunLessonStep();
    QCOMPARE(screen.text, QString("First?\rA: No Then?\rRight -  Pass "));
    QVERIFY(player.reviewAnswered());
    QCOMPARE(log.told, QStringList({"13 p 1 1"}));
    QCOMPARE(s.QuestionCount, 0);
    // Go Back has no page to go to in a review.
    player.GoBack();
    QCOMPARE(s.CurrentLine, 14);
    QCOMPARE(screen.text, QString("First?\rA: No Then?\rRight -  Pass "));
    // Out of the review, the same question is asked and counted as in a lesson.
    player.reviewQuestion(0);
    s.CurrentLine = 13;
    s.AnswerPending = true;
    screen.answer = "x";
    player.RunLessonStep();
    QCOMPARE(s.QuestionCount, 1);
    QCOMPARE(log.told.last(), QString("13 x 0 0"));
    QVERIFY(host.messages.isEmpty());
}

namespace {
class LatestJudgement : public AnswerLog {
public:
    void judged(const Judgement& j) override { latest = j; }
    std::optional<Judgement> latest;
};
} // namespace

// Another question of the page is shown answered without its group's lines; the question due
// takes its hint and is reported as answered after it.
void TestReview::answerGroupsInAReview() {
    const QStringList course{
        "",      "One:",    "",           "First?", "A: 1NT", "A+: 2NT. Also.", "A-: 2S.",
        "Then?", "A: Pass", "A?: Count.", "//",     "",       "[End]"};
    ProgramState s;
    for (int n = 0; n < course.size(); ++n) s.CourseLines[n + 1] = course[n];
    s.LineCount = course.size();
    LessonScreen screen;
    QuietHost host;
    LatestJudgement log;
    LessonPlayer player(s, screen, host);
    player.setAnswerLog(&log);
    player.reviewQuestion(9);
    s.CurrentLine = 4;
    player.RunLessonStep();
    QCOMPARE(screen.text, QString("First?\rA: 1NT Then?\r"));
    // A lone question mark asks for the hint. It is no answer: the question stays open and the log
    // hears nothing until a real answer follows.
    screen.answer = "?";
    player.RunLessonStep();
    QCOMPARE(screen.text, QString("First?\rA: 1NT Then?\rCount.\r"));
    QVERIFY(s.AnswerPending);
    QVERIFY(!player.reviewAnswered());
    QVERIFY(!log.latest);
    screen.answer = "pass.";
    player.RunLessonStep();
    QCOMPARE(screen.text, QString("First?\rA: 1NT Then?\rCount.\rRight -  Pass "));
    QVERIFY(player.reviewAnswered());
    // The hint was taken in an earlier step, so the player has to remember it until the judgement
    // is made. It does not lower the grade, which is still Right.
    QVERIFY(log.latest && log.latest->hinted && log.latest->review);
    QCOMPARE(log.latest->grade, Grade::Right);
}

void TestReview::missedQuestionIsAskedOnceMoreAtTheEnd_data() {
    QTest::addColumn<QString>("answers");   // for each question asked in turn: + right, - wrong
    QTest::addColumn<QStringList>("asked"); // line, "again" for a second asking, and progress
    QTest::newRow("all right") << "+++"
                               << QStringList{"10 Review: question 1 of 3",
                                              "20 Review: question 2 of 3",
                                              "30 Review: question 3 of 3"};
    QTest::newRow("the second missed: asked again at the end")
        << "+-++"
        << QStringList{"10 Review: question 1 of 3", "20 Review: question 2 of 3",
                       "30 Review: question 3 of 4", "20 again Review: question 4 of 4"};
    QTest::newRow("missed again: not a third time")
        << "-++-"
        << QStringList{"10 Review: question 1 of 3", "20 Review: question 2 of 4",
                       "30 Review: question 3 of 4", "10 again Review: question 4 of 4"};
    QTest::newRow("two missed: again in the order missed")
        << "--+-+"
        << QStringList{"10 Review: question 1 of 3", "20 Review: question 2 of 4",
                       "30 Review: question 3 of 5", "10 again Review: question 4 of 5",
                       "20 again Review: question 5 of 5"};
}

// Plays a whole round without a player, since ReviewRound needs only the answer lines and whether
// each answer was right.
void TestReview::missedQuestionIsAskedOnceMoreAtTheEnd() {
    QFETCH(QString, answers);
    QFETCH(QStringList, asked);
    ReviewRound round({10, 20, 30});
    QStringList seen;
    for (const QChar answer : answers) {
        // Read before the answer is judged, so a miss shows in the total only from the following
        // question on.
        seen << QString::number(round.current()) + (round.isRepeat() ? " again " : " ") +
                    round.progress();
        // Must come before next(), while the question answered is still the current one; a miss is
        // queued here for its second asking.
        round.judged(answer == u'+');
        round.next();
    }
    QCOMPARE(seen, asked);
    QCOMPARE(round.current(), 0); // over
    QCOMPARE(round.progress(), QString());
    // Zero can mark the end because course lines count from 1. Asking for more after the end keeps
    // giving 0.
    QCOMPARE(round.next(), 0);
}

void TestReview::endMessageTellsWhatIsStillDue_data() {
    QTest::addColumn<int>("due");
    QTest::addColumn<QString>("message");
    QTest::newRow("none") << 0 << "No more questions to review.";
    QTest::newRow("one") << 1 << "This review is over. 1 question is still due for review.";
    QTest::newRow("several") << 3 << "This review is over. 3 questions are still due for review.";
}

// The counts 0, 1 and 3 cover the separate wording for none and the singular and plural forms.
void TestReview::endMessageTellsWhatIsStillDue() {
    QFETCH(int, due);
    QFETCH(QString, message);
    QCOMPARE(ReviewEndMessage(due), message);
}

QTEST_APPLESS_MAIN(TestReview)
#include "test_review.moc"
