// The glossary window: opening, font sizes, Resume, and only one of it.
#include "FakeDialogs.h"
#include "core/lesson/Resume.h"
#include "core/lesson/ProgramState.h"
#include "ui/Appearance.h"
#include "ui/GLOSFRM.h"
#include "ui/INDEXFRM.h"
#include "ui/Program.h"
#include "ui/TBLFORM.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

// The two input files are written once, while init and cleanup give each test its own state,
// dialogs and program. The tests press the real buttons by object name and then read the result
// from the widgets and from the shared ProgramState.
class TestGlossaryWindow : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void opensOnceAndFills();
    void oneLineSelectedAndNoneEdited();
    void missingFileGivesMessageAndEmptyList();
    void fontSizeKeptAndHeightReset();
    void smallerStopsAboveThreePoints();
    void resumeReopensLessonWindow();
    void resumeToOpenLessonFocusesPendingAnswer();
    void resumeAfterCloseAsksTheQuestionAgain_data();
    void resumeAfterCloseAsksTheQuestionAgain();

private:
    // Looked up afresh on each call, since a test may close the window and open another. The
    // glossary must be open when this, count or click is used.
    QListView* list() { return program->glossaryWindow()->findChild<QListView*>("List1"); }
    int count() { return list()->model()->rowCount(); }
    void click(const char* name) {
        program->glossaryWindow()->findChild<QPushButton*>(name)->click();
    }
    QTemporaryDir dir;
    // The program works on this state and these dialogs, so it is declared last and destroyed
    // first.
    std::unique_ptr<ProgramState> state;
    FakeDialogs dialogs;
    std::unique_ptr<Program> program;
};

void TestGlossaryWindow::initTestCase() {
    Appearance::SetUp(*qApp);
    TblForm::setFlashPauses(0, 0);
    // Both files are closed when this function returns, which puts their text on disk before the
    // first test reads it.
    QFile file(dir.filePath("lmx-glos.txt"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("Ace  the highest card\r\n     of a suit\r\nBid  an offer\r\n");
    QFile course(dir.filePath("ASK.LMC"));
    QVERIFY(course.open(QIODevice::WriteOnly));
    // One lesson of two pages. The first deals a hand, the second has only a question answered
    // Yes, so a test can tell whether the deal carries over.
    course.write("Ask\r\nx\r\nOne\r\n//\r\n\r\nOne:\r\n\r\n[N\r\nS AKQ\r\n\r\nFirst page.\r\n"
                 "//\r\n\r\nOpen with 1NT?\r\nA: Yes\r\nDone.\r\n//\r\n\r\n[End]\r\n");
}

void TestGlossaryWindow::init() {
    state = std::make_unique<ProgramState>();
    // The slash is needed because the glossary's file name is appended directly to the folder.
    state->ProgramFolder = dir.path() + '/';
    dialogs = FakeDialogs();
    program = std::make_unique<Program>(*state, dialogs);
}

void TestGlossaryWindow::cleanup() {
    // The windows go at once, before the program that opened them. Deleting a null pointer does
    // nothing, so tests that opened no lesson, or closed a window themselves, need no special
    // case.
    delete program->glossaryWindow();
    delete program->lessonWindow();
    program.reset();
}

void TestGlossaryWindow::opensOnceAndFills() {
    program->showGlossary();
    QCOMPARE(program->glossaryWindow()->windowTitle(), QString("Glossary"));
    // Four rows for three lines that each end in a line end. Row 1 is the second line with its
    // indent kept, so the extra row is not at the top.
    QCOMPARE(count(), 4);
    QCOMPARE(list()->model()->index(1, 0).data().toString(), QString("     of a suit"));
    program->showGlossary(); // brought to the front only
    // Still 4: a second filling of the same list would give 8.
    QCOMPARE(count(), 4);
    // QFontInfo tells the size really used on the screen, not the one asked for. 9.75 points is 13
    // pixels at 96 dots to the inch.
    QCOMPARE(QFontInfo(list()->font()).pointSizeF(), 9.75);
    // No override cursor is left over, so any busy cursor set while loading has been taken back.
    QCOMPARE(QApplication::overrideCursor(), nullptr);
}

void TestGlossaryWindow::oneLineSelectedAndNoneEdited() {
    program->showGlossary();
    // The rows have their final places only once the window is on screen, and the clicks below aim
    // at those places.
    QVERIFY(QTest::qWaitForWindowExposed(program->glossaryWindow()));
    QWidget* lines = list()->viewport();
    // The rectangles are in the coordinates of the viewport, so the clicks go there and not to the
    // list itself.
    const auto row = [this](int n) { return list()->visualRect(list()->model()->index(n, 0)); };
    QTest::mouseClick(lines, Qt::LeftButton, {}, row(0).center());
    // With multiple selection, Ctrl would add row 2 to row 0. Here it must replace it, leaving one
    // selected row.
    QTest::mouseClick(lines, Qt::LeftButton, Qt::ControlModifier, row(2).center());
    // Double click and F2 are the usual ways to start editing in a Qt list. The editor would be a
    // child of the viewport, where the last check looks.
    QTest::mouseDClick(lines, Qt::LeftButton, {}, row(2).center());
    QTest::keyClick(list(), Qt::Key_F2);
    QCOMPARE(list()->selectionModel()->selectedRows().size(), 1);
    QCOMPARE(list()->currentIndex().row(), 2);
    QVERIFY(!lines->findChild<QLineEdit*>()); // no line opens for editing
}

void TestGlossaryWindow::missingFileGivesMessageAndEmptyList() {
    // Changed after the program was built, yet the message must name the new folder: the path is
    // taken from the state when the glossary opens.
    state->ProgramFolder = dir.filePath("nowhere") + '/';
    program->showGlossary();
    QCOMPARE(count(), 0);
    QCOMPARE(dialogs.messages.size(), 1);
    QVERIFY(dialogs.messages[0].contains(state->ProgramFolder + "lmx-glos.txt"));
    // The cursor must be restored on the failing path too.
    QCOMPARE(QApplication::overrideCursor(), nullptr);
}

void TestGlossaryWindow::fontSizeKeptAndHeightReset() {
    program->showGlossary();
    // A twip is 1/1440 inch, so 15 make a pixel at 96 dots to the inch: 6030 / 15 = 402. Below,
    // 6100 / 15 = 406.67 is cut to 406.
    QCOMPARE(list()->height(), 402); // 6030 twips
    click("bLargerFont");
    QCOMPARE(list()->height(), 406); // 6100 twips
    // Only growth is checked, since the next size up depends on the font in use.
    const double larger = QFontInfo(list()->font()).pointSizeF();
    QVERIFY(larger > 9.75);
    QCOMPARE(state->GlossaryFontSize, larger);

    program->glossaryWindow()->close();
    // The window goes only when the event loop runs. Without the wait, showGlossary could bring
    // the old window to the front and the checks below would prove nothing about opening.
    QTRY_VERIFY(!program->glossaryWindow());
    program->showGlossary();
    QCOMPARE(QFontInfo(list()->font()).pointSizeF(), larger);
    QCOMPARE(list()->height(), 402); // opening sets the size, not the height
}

void TestGlossaryWindow::smallerStopsAboveThreePoints() {
    // Set before opening, because the window takes its size from the state as it opens.
    state->GlossaryFontSize = 4;
    program->showGlossary();
    const double shown = QFontInfo(list()->font()).pointSizeF(); // as near 4 as the screen gives
    QVERIFY(shown <= 4);
    click("bSmallerFont");
    QCOMPARE(QFontInfo(list()->font()).pointSizeF(), shown);
    // The state now holds the size shown, which may differ from the 4 set above.
    QCOMPARE(state->GlossaryFontSize, shown);
    QCOMPARE(list()->height(), 406); // reset even though nothing changed
}

void TestGlossaryWindow::resumeReopensLessonWindow() {
    state->CurrentLine = 2;
    program->showGlossary();
    // Makes sure that the lesson window seen after Resume was created by it.
    QVERIFY(!program->lessonWindow());
    click("Command1");
    QVERIFY(program->lessonWindow());
    QVERIFY(program->glossaryWindow()->isVisible());
}

// Resume from the glossary while the lesson window waits for an answer: the answer box has
// the focus, so what is typed next is the answer and Enter judges it.
void TestGlossaryWindow::resumeToOpenLessonFocusesPendingAnswer() {
    program->indexWindow()->loadCourse(dir.filePath("ASK.LMC"));
    program->startLesson(0);
    TblForm* lesson = program->lessonWindow();
    // Moves from the first page to the question, the only page that waits for an answer.
    lesson->findChild<QPushButton*>("btn_Continue")->click();
    QVERIFY(state->AnswerPending);
    auto* glossaryButton = lesson->findChild<QPushButton*>("btn_Glossary");
    // Calling click from code does not move the focus as a mouse would. Setting it by hand makes
    // sure that Resume has to bring it back to the answer box.
    glossaryButton->setFocus(); // as the click on it leaves it
    glossaryButton->click();
    QVERIFY(program->glossaryWindow());

    click("Command1");
    auto* answer = lesson->findChild<QLineEdit*>("t_Answer");
    // This asks for the focus within the lesson window, so it holds whether or not that window is
    // the active one.
    QCOMPARE(lesson->focusWidget(), answer);
    // The single letter is enough to match the course's answer, Yes.
    QTest::keyClicks(answer, "y");
    QTest::keyClick(answer, Qt::Key_Return);
    QCOMPARE(state->QuestionCount, 1);
    QCOMPARE(state->RightCount, 1);
}

void TestGlossaryWindow::resumeAfterCloseAsksTheQuestionAgain_data() {
    QTest::addColumn<bool>("byIndex"); // closed by Index, or by the window's close box
    QTest::newRow("Index") << true;
    QTest::newRow("close box") << false;
}

// The lesson window closed while a question waits, then the glossary's Resume: the page
// comes back from its start with the deal of the page before, the question is asked again,
// and nothing is judged until the student answers.
void TestGlossaryWindow::resumeAfterCloseAsksTheQuestionAgain() {
    QFETCH(bool, byIndex);
    program->indexWindow()->show();
    program->indexWindow()->loadCourse(dir.filePath("ASK.LMC"));
    program->startLesson(0);
    // Becomes null when the window is deleted, which lets the wait below see that it is really
    // gone.
    QPointer<TblForm> lesson = program->lessonWindow();
    lesson->findChild<QPushButton*>("btn_Continue")->click();
    QVERIFY(state->AnswerPending);
    // Text left in the box must neither be judged on closing nor return in the new window.
    lesson->findChild<QLineEdit*>("t_Answer")->setText("half typed");
    // The glossary has to be open before the lesson closes, as its Resume button is what brings
    // the lesson back.
    lesson->findChild<QPushButton*>("btn_Glossary")->click();
    if (byIndex)
        lesson->findChild<QPushButton*>("btn_Index")->click();
    else
        lesson->close();
    QTRY_VERIFY(!lesson);

    click("Command1");
    TblForm* again = program->lessonWindow();
    QVERIFY(again);
    // Neither the closing nor the Resume has counted the question.
    QCOMPARE(state->QuestionCount, 0);
    QVERIFY(state->AnswerPending);
    QCOMPARE(again->findChild<QLabel*>("L_Text")->text(), QString("Open with 1NT?\n"));
    // The question page has no deal of its own; this hand comes from the first page, so the deal
    // was restored as well as the text.
    QCOMPARE(again->findChild<QLabel*>("L_Hands(3)")->text(), QString("S AKQ\n\n"));
    auto* answer = again->findChild<QLineEdit*>("t_Answer");
    QCOMPARE(answer->text(), QString());
    QCOMPARE(again->focusWidget(), answer);
    QTest::keyClicks(answer, "y");
    QTest::keyClick(answer, Qt::Key_Return);
    // Exactly one: the question was asked twice but is counted once.
    QCOMPARE(state->QuestionCount, 1);
    QCOMPARE(state->RightCount, 1);
}

QTEST_MAIN(TestGlossaryWindow)
#include "test_glossarywindow.moc"
