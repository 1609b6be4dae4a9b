// The review schedule: sequences of answers on given days, and the box and due date they leave.
#include "record/Schedule.h"

#include <QtTest>

// Feeds short histories of answers to ScheduleOf and checks the box, the due date and isDue for a
// chosen day. schedule_data writes each history as a string, answers() turns it into Answer values
// dated from Day0, and schedule() compares the result with the row. Together the rows fix the
// waiting times: box 1 is due at once, or the next day after an acceptable answer; boxes 2 to 5
// wait 1, 3, 7 and 21 days; boxes 0 and 6 have no due date.
Q_DECLARE_METATYPE(std::vector<Answer>)

class TestSchedule : public QObject {
    Q_OBJECT
private slots:
    void schedule_data();
    void schedule();
};

namespace {
const QDate Day0(2026, 3, 1);

// "L+3" a lesson answered right on day 3, "R-5" a review answered wrong on day 5, "L~1" a
// lesson answered acceptably on day 1, "R+?" a review answered right on a day not known, "A+5"
// a question asked again at the end of the review that missed it, answered right on day 5.
std::vector<Answer> answers(const QString& text) {
    std::vector<Answer> list;
    // The mark and the letter each set two values: "~" is both right and acceptable, "A" both a
    // review and asked again. mid(2) takes all the digits, so "R+11" is day 11, and "?" gives a
    // null QDate.
    for (const QString& word : text.split(u' ', Qt::SkipEmptyParts))
        list.push_back({word.mid(2) == u"?" ? QDate() : Day0.addDays(word.mid(2).toInt()),
                        word[1] != u'-', word[0] != u'L', word[1] == u'~', word[0] == u'A'});
    return list;
}
} // namespace

void TestSchedule::schedule_data() {
    QTest::addColumn<std::vector<Answer>>("given");
    QTest::addColumn<int>("box");
    QTest::addColumn<int>("dueDay"); // -1: no due date
    QTest::addColumn<int>("today");
    QTest::addColumn<bool>("due");

    QTest::newRow("right in a lesson: nothing to review")
        << answers("L+0") << 0 << -1 << 0 << false;
    QTest::newRow("wrong in a lesson: due at once") << answers("L-0") << 1 << 0 << 0 << true;
    QTest::newRow("wrong, then right in the lesson again")
        << answers("L-0 L+0") << 0 << -1 << 0 << false;
    QTest::newRow("right, then wrong at the latest") << answers("L+0 L-2") << 1 << 2 << 2 << true;
    QTest::newRow("first review right: back after 1 day")
        << answers("L-0 R+0") << 2 << 1 << 0 << false;
    QTest::newRow("... and due the next day") << answers("L-0 R+0") << 2 << 1 << 1 << true;
    QTest::newRow("second review right: 3 days") << answers("L-0 R+0 R+1") << 3 << 4 << 3 << false;
    QTest::newRow("third review right: 7 days")
        << answers("L-0 R+0 R+1 R+4") << 4 << 11 << 11 << true;
    // The due days chain: box 2 on day 0 is due on day 1, box 3 on day 4, box 4 on day 11, and box
    // 5 on day 11 + 21 = 32.
    QTest::newRow("fourth review right: 21 days")
        << answers("L-0 R+0 R+1 R+4 R+11") << 5 << 32 << 31 << false;
    QTest::newRow("the 21-day review right: learnt")
        << answers("L-0 R+0 R+1 R+4 R+11 R+32") << 6 << -1 << 400 << false;
    // Due on day 1 but answered on day 9, so the three days of box 3 run to 9 + 3 = 12, not to 4.
    QTest::newRow("a late review counts from its own day")
        << answers("L-0 R+0 R+9") << 3 << 12 << 12 << true;
    QTest::newRow("wrong in a review: back to box 1, due at once")
        << answers("L-0 R+0 R+1 R-4") << 1 << 4 << 4 << true;
    // Unlike "L-0 L+0", which empties the schedule, the miss here came from a review, so only a
    // later review can move it on.
    QTest::newRow("a review's miss is not mended in a lesson")
        << answers("L-0 R-0 L+1") << 1 << 0 << 1 << true;
    QTest::newRow("a lesson's right answer leaves a running schedule")
        << answers("L-0 R+0 L+1") << 2 << 1 << 1 << true;
    QTest::newRow("learnt, then wrong in a lesson: due again")
        << answers("L-0 R+0 R+1 R+4 R+11 R+32 L-40") << 1 << 40 << 40 << true;
    QTest::newRow("missed in a review, right when asked again in it: still due")
        << answers("L-0 R+0 R+1 R-4 A+4") << 1 << 4 << 4 << true;
    QTest::newRow("missed in a review, wrong again when asked again")
        << answers("L-0 R-0 A-0") << 1 << 0 << 0 << true;
    QTest::newRow("asked again, then right in the next review: on to the second box")
        << answers("L-0 R-0 A+0 R+1") << 2 << 2 << 1 << false;
    QTest::newRow("no answers") << answers("") << 0 << -1 << 0 << false;
    QTest::newRow("acceptable in a lesson: not due the same day")
        << answers("L~0") << 1 << 1 << 0 << false;
    QTest::newRow("... but the next") << answers("L~0") << 1 << 1 << 1 << true;
    QTest::newRow("acceptable, then right in the lesson again")
        << answers("L~0 L+0") << 0 << -1 << 0 << false;
    QTest::newRow("acceptable in a review: box 1, due the next day")
        << answers("L-0 R+0 R+1 R~4") << 1 << 5 << 4 << false;
    QTest::newRow("a review right after an acceptable one moves on")
        << answers("L~0 R+1") << 2 << 2 << 2 << true;
    // Today is five days before Day0, yet the last answer is from day 1. An answer later than
    // today makes the question due, or it would wait until the clock caught up.
    QTest::newRow("the clock set back: answered after today, due now")
        << answers("L-0 R+0 R+1") << 3 << 4 << -5 << true;
    QTest::newRow("the clock set back: missed after today, due now")
        << answers("L-6") << 1 << 6 << 2 << true;
    QTest::newRow("the clock set back: nothing to review stays so")
        << answers("L+6") << 0 << -1 << 2 << false;
    // A null due date alone does not mean learnt: box 2 without a date is due, box 6 without one
    // is not.
    QTest::newRow("a day not known: due now") << answers("L-? R+?") << 2 << -1 << 0 << true;
    QTest::newRow("a day not known before a known one: as the known one says")
        << answers("L-? L-3 R+3") << 2 << 4 << 3 << false;
}

void TestSchedule::schedule() {
    QFETCH(std::vector<Answer>, given);
    QFETCH(int, box);
    QFETCH(int, dueDay);
    QFETCH(int, today);
    QFETCH(bool, due);
    const Schedule s = ScheduleOf(given);
    QCOMPARE(s.box, box);
    QCOMPARE(s.due, dueDay < 0 ? QDate() : Day0.addDays(dueDay));
    QCOMPARE(s.isDue(Day0.addDays(today)), due);
}

// Only dates and values are tested, so no application object is needed.
QTEST_APPLESS_MAIN(TestSchedule)
#include "test_schedule.moc"
