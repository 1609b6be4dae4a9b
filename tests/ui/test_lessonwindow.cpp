// The lesson window: what only the window decides.
#include "FakeDialogs.h"
#include "index/CourseLoader.h"
#include "index/INDEXFRM.h"
#include "index/Program.h"
#include "index/Resume.h"
#include "lesson/TBLFORM.h"
#include "shared/Appearance.h"
#include "shared/ProgramState.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

namespace {
const QByteArray course = "Window test\r\nx\r\nFirst\r\nSecond\r\n//\r\n\r\nFirst:\r\n\r\n"
                          "Plain <b>bold</b> and a < b.\r\n//\r\n\r\nQuestion?\r\nA: Yes\r\n"
                          "After.\r\n//\r\n\r\n[BMP:NOPE.BMP]\r\nPicture page.\r\n//\r\n\r\n"
                          "Second:\r\n\r\nSecond lesson.\r\n//\r\n\r\n[End]\r\n";
}

class TestLessonWindow : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void rendersPlainText();
    void focusRuleOfTheRepaint();
    void enterInAnswerBoxIsContinue();
    void fontSizeSteps();
    void indexKeepsStateAndReopenContinues();
    void closingDuringFlashWaits();
    void pictureThatFailsHidesBidBox();
    void quitAskedForDuringFlashRunsAfterIt();

private:
    TblForm* startLesson(int row);
    template <typename T> T* control(const char* name) {
        return program->lessonWindow()->findChild<T*>(name);
    }
    QTemporaryDir dir;
    std::unique_ptr<ProgramState> state;
    FakeDialogs dialogs;
    std::unique_ptr<Program> program;
    IndexForm* form = nullptr;
};

void TestLessonWindow::initTestCase() {
    Appearance::SetUp(*qApp);
    QFile file(dir.filePath("WINDOW.LMC"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(course);
    TblForm::setFlashPauses(1, 1);
}

void TestLessonWindow::init() {
    state = std::make_unique<ProgramState>();
    dialogs.messages.clear();
    program = std::make_unique<Program>(*state, dialogs);
    form = program->indexWindow();
    SetCourseFromPath(*state, dir.filePath("WINDOW.LMC"));
    form->loadCourse();
}

void TestLessonWindow::cleanup() {
    program.reset();
}

TblForm* TestLessonWindow::startLesson(int row) {
    StartLesson(*state, row);
    program->showLessonWindow();
    TblForm* window = program->lessonWindow();
    if (window && !QTest::qWaitForWindowExposed(window)) qWarning("window not exposed");
    return window;
}

void TestLessonWindow::rendersPlainText() {
    TblForm* window = startLesson(0);
    QCOMPARE(window->windowTitle(), QString("First"));
    auto* text = control<QLabel>("L_Text");
    QCOMPARE(text->textFormat(), Qt::PlainText);
    QCOMPARE(text->text(), QString("Plain <b>bold</b> and a < b.\n\n<continued>"));
}

void TestLessonWindow::focusRuleOfTheRepaint() {
    TblForm* window = startLesson(0);
    auto* answer = control<QLineEdit>("t_Answer");
    auto* next = control<QPushButton>("btn_Continue");
    next->click(); // to the question
    QVERIFY(state->AnswerPending);
    QTRY_VERIFY(answer->hasFocus());
    window->repaint();
    QVERIFY(answer->hasFocus());

    answer->setText("y");
    next->click(); // judged; no question pending any more
    QVERIFY(!state->AnswerPending);
    answer->setFocus();
    window->repaint();
    QVERIFY(next->hasFocus());
}

void TestLessonWindow::enterInAnswerBoxIsContinue() {
    startLesson(0);
    auto* answer = control<QLineEdit>("t_Answer");
    QTest::keyClick(answer, Qt::Key_Return); // no question pending: a plain step
    QCOMPARE(state->CurrentLine, 8);
    QVERIFY(state->AnswerPending);
    QTest::keyClicks(answer, "Y");
    QTest::keyClick(answer, Qt::Key_Enter);
    QCOMPARE(state->RightCount, 1);
    QVERIFY(control<QLabel>("L_Text")->text().contains("Right -  Yes"));
}

void TestLessonWindow::fontSizeSteps() {
    startLesson(0);
    auto* text = control<QLabel>("L_Text");
    auto* larger = control<QLabel>("p_Fontsize(1)");
    auto* smaller = control<QLabel>("p_Fontsize(0)");
    QCOMPARE(smaller->x(), control<QWidget>("p_ButtonBox")->x());
    const double designed = QFontInfo(text->font()).pointSizeF();
    QCOMPARE(designed, 12.0);

    QTest::mouseClick(larger, Qt::LeftButton);
    const double after = QFontInfo(text->font()).pointSizeF();
    QVERIFY(after > designed);
    QCOMPARE(state->LessonFontSize, after);

    double previous = after;
    for (int click = 0; click < 40; ++click) {
        QTest::mouseClick(smaller, Qt::LeftButton);
        const double shown = QFontInfo(text->font()).pointSizeF();
        QCOMPARE(state->LessonFontSize, shown);
        QVERIFY(shown <= previous);
        QVERIFY(shown > 0);
        previous = shown;
    }
    QTest::mouseClick(smaller, Qt::LeftButton);
    QCOMPARE(QFontInfo(text->font()).pointSizeF(), previous); // no smaller size left
}

void TestLessonWindow::indexKeepsStateAndReopenContinues() {
    startLesson(0);
    control<QPushButton>("btn_Continue")->click();
    control<QLineEdit>("t_Answer")->setText("n");
    control<QPushButton>("btn_Continue")->click();
    QCOMPARE(state->QuestionCount, 1);
    QCOMPARE(state->CurrentLine, 12);
    control<QPushButton>("btn_Index")->click();
    QTRY_VERIFY(!program->lessonWindow());
    QCOMPARE(state->CurrentLine, 12);
    QCOMPARE(state->QuestionCount, 1);

    // Opened again (as the glossary's Resume does): a new, empty window from CurrentLine.
    program->showLessonWindow();
    QCOMPARE(program->lessonWindow()->windowTitle(), QString("First"));
    QVERIFY(control<QLabel>("L_Text")->text().startsWith("Picture page."));
    QCOMPARE(control<QLineEdit>("t_Answer")->text(), QString());
    QCOMPARE(state->QuestionCount, 1);
}

void TestLessonWindow::closingDuringFlashWaits() {
    TblForm* window = startLesson(0);
    TblForm::setFlashPauses(50, 50); // a second in all: room for a slow machine
    state->CurrentLine = 16;         // the second lesson's title line
    bool checked = false;
    QTimer::singleShot(30, window, [&] {
        QVERIFY(window->isStepping());
        control<QPushButton>("btn_Continue")->click();
        control<QPushButton>("btn_Back")->click();
        control<QPushButton>("btn_Index")->click();
        QVERIFY(program->lessonWindow());
        QVERIFY(!window->close());
        checked = true;
    });
    control<QPushButton>("btn_Continue")->click(); // flashes "Second"
    TblForm::setFlashPauses(1, 1);
    QVERIFY(checked);
    QCOMPARE(state->LessonCaption, QString("Second"));
    QCOMPARE(state->CurrentLine, 21);      // one step only
    QTRY_VERIFY(!program->lessonWindow()); // the close asked for ran after the step
}

void TestLessonWindow::pictureThatFailsHidesBidBox() {
    startLesson(0);
    state->CurrentLine = 12;
    control<QPushButton>("btn_Continue")->click();
    QVERIFY(!control<QWidget>("p_BidBox")->isVisible());
    QVERIFY(control<QWidget>("Picture2")->isVisible());
    QCOMPARE(control<QWidget>("Picture2")->size(), QSize(82, 162)); // designed 1230 x 2430
}

void TestLessonWindow::quitAskedForDuringFlashRunsAfterIt() {
    QTemporaryDir config;
    state->SettingsFile = config.filePath("Lumetrix.INI");
    TblForm* window = startLesson(0);
    QPointer<TblForm> watched = window;
    TblForm::setFlashPauses(50, 50); // a second in all: room for a slow machine
    state->CurrentLine = 16;
    int stepsSeen = 0;
    QTimer::singleShot(30, window, [&] {
        // Everything a student could do meanwhile, as events arriving during the flash.
        QCoreApplication::postEvent(window, new QCloseEvent);
        control<QPushButton>("btn_Quit")->click();
        control<QPushButton>("btn_Continue")->click();
        control<QPushButton>("btn_Back")->click();
        form->findChild<QPushButton*>("bQuit")->click();
        stepsSeen = state->CurrentLine == 16 ? 1 : 2;
        QVERIFY(!QFile::exists(state->SettingsFile)); // nothing written during the step
    });
    control<QPushButton>("btn_Continue")->click();
    TblForm::setFlashPauses(1, 1);
    QCOMPARE(stepsSeen, 1);
    QTRY_VERIFY(!watched);
    QVERIFY(!form->isVisible());
    QTRY_VERIFY(QFile::exists(state->SettingsFile));
    QFile ini(state->SettingsFile);
    QVERIFY(ini.open(QIODevice::ReadOnly));
    const QByteArray written = ini.readAll();
    QVERIFY(written.contains("Lesson Caption=Second\r\n"));
    QVERIFY(written.contains("Lesson Top= 18\r\n"));
}

QTEST_MAIN(TestLessonWindow)
#include "test_lessonwindow.moc"
