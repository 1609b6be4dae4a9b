// Starting a lesson from the list and resuming the saved one.
#include "core/lesson/IndexScreen.h"
#include "core/lesson/Resume.h"
#include "core/lesson/ProgramState.h"

#include <QtTest>

// Checks where StartLesson and Resume put the student: the lesson number, the line to read on from
// and the entry selected in the list. Each case fills a fresh ProgramState by hand, makes one call
// and reads the fields back, so no course file is loaded and no case depends on another. A data
// method feeds the test of the same name, and QFETCH there must repeat its column names and types.
class TestResume : public QObject {
    Q_OBJECT
private slots:
    void startLesson_data();
    void startLesson();
    void findsLesson_data();
    void findsLesson();
    void pageTop_data();
    void pageTop();
};

void TestResume::startLesson_data() {
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("number");
    QTest::addColumn<int>("line");
    // Rows count from 0 and lessons from 1, so row 1 is lesson 2; its recorded start is 30 and
    // reading begins two lines below, at 32.
    QTest::newRow("second entry") << 1 << 2 << 32;
    QTest::newRow("nothing selected") << -1 << 0 << 2;
    QTest::newRow("lesson never found") << 2 << 3 << 2;
    QTest::newRow("past the recorded starts") << 150 << 151 << 2;
}

void TestResume::startLesson() {
    QFETCH(int, row);
    QFETCH(int, number);
    QFETCH(int, line);
    ProgramState s;
    s.LessonStarts[1] = 2;
    s.LessonStarts[2] = 30;
    // Set so that the check below proves the start drops a question left open.
    s.AnswerPending = true;
    s.QuestionCount = 5;
    StartLesson(s, row);
    QCOMPARE(s.LessonNumber, number);
    QCOMPARE(s.CurrentLine, line);
    QVERIFY(!s.AnswerPending);
    QCOMPARE(s.QuestionCount, 5); // the counts run on across lessons
}

void TestResume::findsLesson_data() {
    QTest::addColumn<QString>("caption");
    QTest::addColumn<int>("saved");
    QTest::addColumn<int>("number");
    QTest::addColumn<int>("selected");

    // A selection of -1 means the list was left alone: the saved number already fits the caption,
    // so no search ran.
    QTest::newRow("saved lesson's title contains the caption") << "Ruffs" << 3 << 3 << -1;
    QTest::newRow("empty caption takes the first") << "" << 3 << 1 << 0;
    QTest::newRow("found ignoring case in the fourth") << "FINESSE" << 2 << 4 << 3;
    // Lesson 3 fails the case-sensitive check on its own title, then the search that ignores case
    // finds the same lesson and selects its row, 2.
    QTest::newRow("exact case in the saved one, else the search") << "ruffs" << 3 << 3 << 2;
    QTest::newRow("not found anywhere") << "Squeeze" << 2 << 1 << 0;
    QTest::newRow("saved number outside the list") << "Ruffs" << 9 << 3 << 2;
}

void TestResume::findsLesson() {
    QFETCH(QString, caption);
    QFETCH(int, saved);
    QFETCH(int, number);
    QFETCH(int, selected);
    ProgramState s;
    IndexScreen index;
    index.Lessons = {"Counting points", "Opening bids", "Ruffs and trumps", "The finesse"};
    s.LessonCount = 4;
    s.LessonCaption = caption;
    s.LessonNumber = saved;
    Resume(s, index);
    QCOMPARE(s.LessonNumber, number);
    QCOMPARE(index.Selected, selected);
}

void TestResume::pageTop_data() {
    QTest::addColumn<int>("top");
    QTest::addColumn<QString>("line2");
    QTest::addColumn<int>("line");
    QTest::newRow("nothing saved") << 0 << "" << 2;
    // The separator stands at 5 and a page begins two lines below it, so a saved top of 9 goes
    // back to 7.
    QTest::newRow("inside a page") << 9 << "" << 7;
    QTest::newRow("first line of a page") << 7 << "" << 7;
    QTest::newRow("no separator above") << 4 << "" << 3;
    // The course's first page begins below its first lesson's title line and spacer, where a
    // start of that lesson from the list begins; Go Back at the top leaves "//" at 0.
    QTest::newRow("first page under the course's title line") << 4 << "First:" << 4;
    QTest::newRow("the title line itself") << 2 << "First:" << 4;
    QTest::newRow("beyond the table") << 4000 << "" << 2502;
}

void TestResume::pageTop() {
    QFETCH(int, top);
    QFETCH(QString, line2);
    QFETCH(int, line);
    ProgramState s;
    IndexScreen index;
    s.CourseLines[2] = line2;
    s.CourseLines[5] = "//";
    s.CourseLines[2500] = "//";
    s.LessonTop = top;
    s.AnswerPending = true;
    Resume(s, index);
    QCOMPARE(s.CurrentLine, line);
    // The saved top is moved to the page's start as well, so it agrees with the current line.
    QCOMPARE(s.LessonTop, line);
    QVERIFY(!s.AnswerPending);
    QCOMPARE(s.LessonNumber, 1); // an empty list: the first position
}

QTEST_APPLESS_MAIN(TestResume)
#include "test_resume.moc"
