// The student's record in the windows: opened after the first paint, the marks beside the
// lessons, the Review button and a review from question to question, and the messages of a
// record that cannot be used.
#include "FakeDialogs.h"
#include "TestFiles.h"
#include "core/lesson/CourseInstall.h"
#include "core/lesson/ProgramState.h"
#include "core/lesson/Resume.h"
#include "record/Record.h"
#include "record/RecordLocation.h"
#include "ui/Appearance.h"
#include "ui/INDEXFRM.h"
#include "ui/Program.h"
#include "ui/ProgressMarks.h"
#include "ui/StudentRecord.h"
#include "ui/TBLFORM.h"

#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QSemaphore>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <QtTest>
#include <atomic>

class TestRecordWindows : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void neverPlayedShowsTheIndexAsBefore();
    void marksFollowTheAnswers();
    void reviewGoesFromQuestionToQuestion();
    void questionMissedInAReviewIsAskedOnceMore();
    void recordThatCannotBeUsed_data();
    void recordThatCannotBeUsed();
    void recordIsReadOffTheWindowsThread();
    void timeThatGoesBackwardsIsDueNow();
    void coveredListIsNotRepainted();

private:
    // A program on the test course with its record in the temporary folder, shown and painted.
    std::unique_ptr<Program> start(const RecordLocation& location);
    std::unique_ptr<Program> start() { return start({recordPath(), {}}); }
    // Types `typed` in the open lesson window and presses Continue.
    void answer(Program& program, const QString& typed);
    void pressContinue(Program& program);
    // The student comes back to the index window, which the lesson window may cover.
    static void lookAtIndex(Program& program) {
        QApplication::setActiveWindow(program.indexWindow());
    }
    QString recordPath() const { return dir.filePath("data/lumetrix/record.sqlite"); }
    QString sqlite(const QString& sql) const;

    QTemporaryDir dir;
    bool openedBeforePaint = false; // the start-up itself opened the record or said something
    ProgramState state;
    FakeDialogs dialogs;
};

void TestRecordWindows::initTestCase() {
    Appearance::SetUp(*qApp);
    TblForm::setFlashPauses(0, 0);
    put(dir.filePath("REC.LMC"), crlf({"Record course",
                                       "x",
                                       "One",
                                       "Two",
                                       "//",
                                       "",
                                       "One:",
                                       "",
                                       "First question?",
                                       "A: Yes",
                                       "Second question?",
                                       "A: No",
                                       "//",
                                       "",
                                       "Two:",
                                       "",
                                       "[N]",
                                       "SAKQ",
                                       "",
                                       "North's hand.",
                                       "//",
                                       "",
                                       "Third question?",
                                       "A: Pass",
                                       "//",
                                       "",
                                       "[End]"}));
}

void TestRecordWindows::init() {
    state = ProgramState();
    state.ProgramFolder = dir.path() + '/';
    state.SettingsFile = dir.filePath("Lumetrix.INI");
    dialogs = FakeDialogs();
    QDir(dir.filePath("data")).removeRecursively();
}

std::unique_ptr<Program> TestRecordWindows::start(const RecordLocation& location) {
    auto program = std::make_unique<Program>(state, dialogs, location);
    SetCourseFromPath(state, dir.filePath("REC.LMC"));
    program->startUp();
    openedBeforePaint = program->studentRecord()->isOpen() || !dialogs.messages.isEmpty();
    if (!QTest::qWaitForWindowExposed(program->indexWindow())) qWarning("index not exposed");
    if (!QTest::qWaitFor(
            [&] { return !dialogs.messages.isEmpty() || program->studentRecord()->isOpen(); }))
        qWarning("the record neither opened nor said why");
    return program;
}

void TestRecordWindows::pressContinue(Program& program) {
    program.lessonWindow()->findChild<QPushButton*>("btn_Continue")->click();
    QTRY_VERIFY(!program.lessonWindow() || !program.lessonWindow()->isFlashing());
    QCoreApplication::processEvents(); // the answer is kept once the step is over
}

void TestRecordWindows::answer(Program& program, const QString& typed) {
    program.lessonWindow()->findChild<QLineEdit*>("t_Answer")->setText(typed);
    pressContinue(program);
}

QString TestRecordWindows::sqlite(const QString& sql) const {
    QProcess tool;
    tool.start("sqlite3", {"-readonly", recordPath(), sql});
    tool.waitForFinished(30000);
    return QString::fromUtf8(tool.readAllStandardOutput()).trimmed();
}

void TestRecordWindows::neverPlayedShowsTheIndexAsBefore() {
    auto program = start();
    QVERIFY(!openedBeforePaint); // the record waits for the index window's first paint
    QVERIFY(program->studentRecord()->isOpen());
    IndexForm& index = *program->indexWindow();
    auto* list = index.findChild<QListWidget*>("Lessons");
    QCOMPARE(list->count(), 2);
    QCOMPARE(ProgressMarks::Of(list, 0), QString());
    QVERIFY(!index.findChild<QPushButton*>("b_Review")->isVisible());
    QVERIFY(dialogs.messages.isEmpty());
}

void TestRecordWindows::marksFollowTheAnswers() {
    {
        auto program = start();
        program->startLesson(0);
        answer(*program, "y");  // right
        answer(*program, "no"); // right
        IndexForm& index = *program->indexWindow();
        auto* list = index.findChild<QListWidget*>("Lessons");
        lookAtIndex(*program); // the marks are put in once the index can be seen
        QTRY_COMPARE(ProgressMarks::Of(list, 0), QString("\u2713 2/2"));
        QCOMPARE(list->item(0)->toolTip(),
                 QString("2 of 2 questions right.\n\u2713: every question of the lesson right at "
                         "its latest answer."));
        auto* review = index.findChild<QPushButton*>("b_Review");
        QVERIFY(review->isVisible());
        QVERIFY(!review->isEnabled());
        QCOMPARE(review->accessibleDescription(), QString("No questions due for review"));
        program->lessonWindow()->findChild<QPushButton*>("btn_Back")->click();
        QTRY_VERIFY(!program->lessonWindow()->isFlashing()); // back at the lesson's title
        answer(*program, "n");   // the page again: now both wrong, and due
        answer(*program, "");    // nothing typed: told how to go on, nothing judged
        pressContinue(*program); // Enter again: judged
        lookAtIndex(*program);
        QTRY_COMPARE(ProgressMarks::Of(list, 0), QString("0/2 \u21bb2"));
        QCOMPARE(ProgressMarks::Of(list, 1), QString());
        QVERIFY(review->isEnabled());
        QCOMPARE(review->accessibleDescription(), QString("2 questions due for review"));
        QCOMPARE(list->item(0)->toolTip(),
                 QString("0 of 2 questions right, 2 to review.\n\u21bb: questions due for "
                         "review, which Review asks again."));
    }
    // The next run shows the same, the entries' texts untouched and the marks told in words.
    state = ProgramState();
    auto program = start();
    QVERIFY(dialogs.messages.isEmpty());
    auto* list = program->indexWindow()->findChild<QListWidget*>("Lessons");
    QCOMPARE(list->item(0)->text(), QString("One"));
    QCOMPARE(ProgressMarks::Of(list, 0), QString("0/2 \u21bb2"));
    QAccessibleInterface* entry = QAccessible::queryAccessibleInterface(list)->child(0);
    QCOMPARE(entry->text(QAccessible::Name), QString("One"));
    QCOMPARE(entry->text(QAccessible::Description),
             QString("0 of 2 questions right, 2 to review. \u21bb: questions due for review, "
                     "which Review asks again."));
    QCOMPARE(sqlite("SELECT group_concat(typed || ':' || grade, ' ') FROM judgement"),
             QString("y:right no:right n:wrong :wrong"));
}

void TestRecordWindows::reviewGoesFromQuestionToQuestion() {
    auto program = start();
    program->startLesson(0);
    answer(*program, "n");   // wrong: due
    answer(*program, "no");  // right, and the page ends
    pressContinue(*program); // the score at the next lesson's title
    pressContinue(*program); // the next lesson's first page, with North's hand
    pressContinue(*program); // its question, the hand still shown
    answer(*program, "x");   // wrong: due
    QCOMPARE(state.QuestionCount, 1);
    const int right = state.RightCount;
    const int line = state.CurrentLine;
    program->lessonWindow()->findChild<QPushButton*>("btn_Index")->click();
    QTRY_VERIFY(!program->lessonWindow());

    auto* review = program->indexWindow()->findChild<QPushButton*>("b_Review");
    QVERIFY(review->isEnabled());
    QCOMPARE(review->text(), QString("Re&view (2)")); // Alt+V, and the number due
    review->click();
    TblForm* lesson = program->lessonWindow();
    QVERIFY(lesson);
    auto* text = lesson->findChild<QLabel*>("L_Text");
    auto* box = lesson->findChild<QLineEdit*>("t_Answer");
    // The first due question's page from its start, the question asked.
    QCOMPARE(lesson->windowTitle(), QString("One - Review: question 1 of 2"));
    QCOMPARE(text->text(), QString("First question?\n"));
    // A screen reader hears how far the review is with the question.
    QVERIFY2(box->accessibleDescription().startsWith("Review: question 1 of 2. First question?"),
             qPrintable(box->accessibleDescription()));
    QVERIFY(state.AnswerPending);
    QCOMPARE(lesson->focusWidget(), box);
    QVERIFY(!lesson->findChild<QPushButton*>("btn_Back")->isEnabled());
    answer(*program, "y");
    QCOMPARE(text->text(), QString("First question?\nRight -  Yes "));
    QCOMPARE(box->text(), QString()); // emptied after the answer, as a lesson's page leaves it
    // Continue: the next due question, in the next lesson, its page from its start with the
    // table that the page before left.
    pressContinue(*program);
    QCOMPARE(lesson->windowTitle(), QString("Two - Review: question 2 of 2"));
    QCOMPARE(text->text(), QString("Third question?\n"));
    QVERIFY(lesson->findChild<QLabel*>("L_Hands(3)")->text().startsWith("SAKQ"));
    answer(*program, "p");
    pressContinue(*program);
    QCOMPARE(dialogs.messages, QStringList({"No more questions to review."}));
    QTRY_VERIFY(!program->lessonWindow());
    // The lesson's score and place are as they were; the record holds the review's answers.
    QCOMPARE(state.QuestionCount, 1);
    QCOMPARE(state.RightCount, right);
    QCOMPARE(state.CurrentLine, line);
    QCOMPARE(sqlite("SELECT group_concat(typed || ':' || grade || ':' || review, ' ') FROM "
                    "judgement"),
             QString("n:wrong:0 no:right:0 x:wrong:0 y:right:1 p:right:1"));
    QVERIFY(!review->isEnabled()); // both come back tomorrow
    QCOMPARE(review->text(), QString("Re&view"));
    QTRY_COMPARE(ProgressMarks::Of(program->indexWindow()->findChild<QListWidget*>("Lessons"), 1),
                 QString("\u2713 1/1"));
}

// A miss in the review brings the question back at the review's end, the count growing; that
// second answer is kept but leaves the question due, this run and the next.
void TestRecordWindows::questionMissedInAReviewIsAskedOnceMore() {
    {
        auto program = start();
        program->startLesson(0);
        answer(*program, "n"); // both wrong: due
        answer(*program, "y");
        program->lessonWindow()->findChild<QPushButton*>("btn_Index")->click();
        QTRY_VERIFY(!program->lessonWindow());
        auto* review = program->indexWindow()->findChild<QPushButton*>("b_Review");
        QCOMPARE(review->text(), QString("Re&view (2)"));
        review->click();
        TblForm* lesson = program->lessonWindow();
        QCOMPARE(lesson->windowTitle(), QString("One - Review: question 1 of 2"));
        answer(*program, "n"); // missed again
        pressContinue(*program);
        QCOMPARE(lesson->windowTitle(), QString("One - Review: question 2 of 3"));
        QCOMPARE(lesson->findChild<QLabel*>("L_Text")->text(),
                 QString("First question?\nA: Yes Second question?\n"));
        answer(*program, "no");
        pressContinue(*program);
        QCOMPARE(lesson->windowTitle(), QString("One - Review: question 3 of 3"));
        QCOMPARE(lesson->findChild<QLabel*>("L_Text")->text(), QString("First question?\n"));
        answer(*program, "y"); // right the second time
        pressContinue(*program);
        QCOMPARE(dialogs.messages,
                 QStringList({"This review is over. 1 question is still due for review."}));
        QTRY_VERIFY(!program->lessonWindow());
        QCOMPARE(sqlite("SELECT group_concat(typed || ':' || grade || ':' || review, ' ') FROM "
                        "judgement"),
                 QString("n:wrong:0 y:wrong:0 n:wrong:1 no:right:1 y:right:2"));
        QTRY_COMPARE(review->text(), QString("Re&view (1)"));
    }
    // Read again from the record: the second asking did not move the question on.
    state = ProgramState();
    dialogs = FakeDialogs();
    auto program = start();
    auto* review = program->indexWindow()->findChild<QPushButton*>("b_Review");
    QTRY_COMPARE(review->text(), QString("Re&view (1)"));
    review->click();
    QCOMPARE(program->lessonWindow()->windowTitle(), QString("One - Review: question 1 of 1"));
    answer(*program, "y");
    pressContinue(*program);
    QCOMPARE(dialogs.messages, QStringList({"No more questions to review."}));
    QTRY_COMPARE(review->text(), QString("Re&view"));
}

void TestRecordWindows::recordThatCannotBeUsed_data() {
    QTest::addColumn<QByteArray>("file"); // what the record file holds; empty: no location
    QTest::addColumn<QString>("said");
    QTest::addColumn<bool>("recorded");
    QTest::newRow("damaged") << QByteArray(4096, 'x') << "was damaged" << true;
    QTest::newRow("no folder named") << QByteArray() << "neither XDG_DATA_HOME nor HOME" << false;
}

void TestRecordWindows::recordThatCannotBeUsed() {
    QFETCH(QByteArray, file);
    QFETCH(QString, said);
    QFETCH(bool, recorded);
    if (!file.isEmpty()) {
        QDir().mkpath(QFileInfo(recordPath()).path());
        put(recordPath(), file);
    }
    auto program =
        start(file.isEmpty() ? FindRecordLocation("", "") : RecordLocation{recordPath(), {}});
    QVERIFY(!openedBeforePaint); // said once the window is up
    QCOMPARE(dialogs.messages.size(), 1);
    QVERIFY2(dialogs.messages[0].contains(said), qPrintable(dialogs.messages[0]));
    // The lessons work as before, and nothing more is said.
    program->startLesson(0);
    answer(*program, "y");
    QCOMPARE(state.RightCount, 1);
    QCOMPARE(dialogs.messages.size(), 1);
    QCOMPARE(program->studentRecord()->isOpen(), recorded);
}

void TestRecordWindows::recordIsReadOffTheWindowsThread() {
    auto program = std::make_unique<Program>(state, dialogs, RecordLocation{recordPath(), {}});
    QSemaphore started, release;
    std::atomic<QThread*> readerThread{nullptr};
    program->studentRecord()->whileReading = [&] {
        readerThread = QThread::currentThread();
        started.release();
        release.acquire(); // the reading waits here until the test lets it go on
    };
    SetCourseFromPath(state, dir.filePath("REC.LMC"));
    program->startUp();
    QVERIFY(QTest::qWaitForWindowExposed(program->indexWindow()));
    QTRY_VERIFY(started.available() == 1);
    QVERIFY(readerThread != QThread::currentThread());
    // While the record is being read, the windows go on: a lesson is played and answered.
    bool ticked = false;
    QTimer::singleShot(0, [&] { ticked = true; });
    QTRY_VERIFY(ticked);
    QVERIFY(!program->studentRecord()->isOpen());
    program->startLesson(0);
    answer(*program, "n");
    QCOMPARE(state.QuestionCount, 1);
    release.release();
    // Once read, the answer given meanwhile is kept and shown.
    QTRY_VERIFY(program->studentRecord()->isOpen());
    lookAtIndex(*program);
    QTRY_COMPARE(ProgressMarks::Of(program->indexWindow()->findChild<QListWidget*>("Lessons"), 0),
                 QString("0/2 \u21bb1"));
    QCOMPARE(sqlite("SELECT group_concat(typed || ':' || grade) FROM judgement"),
             QString("n:wrong"));
    QVERIFY(dialogs.messages.isEmpty());
}

void TestRecordWindows::timeThatGoesBackwardsIsDueNow() {
    {
        Record::Opened opened = Record::open(recordPath());
        QVERIFY(opened.record);
        const CourseId course{"REC.LMC", "Record course"};
        // Missed on a day that has not come, as with a clock set back since.
        opened.record->add(
            course, {"One", "A: Yes", 1}, 1,
            {QDateTime::currentDateTime().addDays(5), "n", Grade::Wrong, false, false});
        opened.record->add(course, {"One", "A: No", 1}, 1,
                           {QDateTime::currentDateTime(), "y", Grade::Wrong, false, false});
    }
    QCOMPARE(QProcess::execute("sqlite3", {recordPath(), "UPDATE judgement SET time = 'later' "
                                                         "WHERE typed = 'y'"}),
             0);
    auto program = start();
    QTRY_VERIFY(program->studentRecord()->isOpen());
    auto* review = program->indexWindow()->findChild<QPushButton*>("b_Review");
    QVERIFY(review->isEnabled());
    QCOMPARE(review->accessibleDescription(), QString("2 questions due for review"));
    // The time that does not read is told, once.
    QCOMPARE(dialogs.messages.size(), 1);
    QVERIFY2(dialogs.messages[0].contains("have a time that cannot be read"),
             qPrintable(dialogs.messages[0]));
    program->startLesson(0);
    answer(*program, "y");
    program->lessonWindow()->close();
    program.reset();
    state = ProgramState();
    program = start();
    QTRY_VERIFY(program->studentRecord()->isOpen());
    QCOMPARE(dialogs.messages.size(), 2); // once in each run
}

// Counts the paints of a widget.
class PaintCount : public QObject {
public:
    int paints = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) ++paints;
        return false;
    }
};

void TestRecordWindows::coveredListIsNotRepainted() {
    auto program = start();
    program->startLesson(0);
    IndexForm* index = program->indexWindow();
    TblForm* lesson = program->lessonWindow();
    auto* list = index->findChild<QListWidget*>("Lessons");
    // The lesson window in front, over the whole list.
    QApplication::setActiveWindow(lesson);
    QTRY_COMPARE(QApplication::activeWindow(), lesson);
    lesson->setGeometry(QRect(index->mapToGlobal(QPoint(0, 0)), index->size()));
    QVERIFY(lesson->frameGeometry().contains(QRect(list->mapToGlobal(QPoint(0, 0)), list->size())));
    PaintCount count;
    list->viewport()->installEventFilter(&count);
    QTest::qWait(50); // what the change of the active window paints
    count.paints = 0;
    answer(*program, "y");
    answer(*program, "no");
    QTest::qWait(50);
    QCOMPARE(count.paints, 0);
    QCOMPARE(ProgressMarks::Of(list, 0), QString());
    QCOMPARE(sqlite("SELECT count(*) FROM judgement"), QString("2")); // kept all the same
    // Back at the index: the marks of both answers, at once.
    lookAtIndex(*program);
    QTRY_COMPARE(ProgressMarks::Of(list, 0), QString("\u2713 2/2"));
    QTRY_VERIFY(count.paints > 0);
}

QTEST_MAIN(TestRecordWindows)
#include "test_recordwindows.moc"
