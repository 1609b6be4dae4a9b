// The lesson window: what only the window decides.
#include "FakeDialogs.h"
#include "TestFiles.h"
#include "core/lesson/CourseInstall.h"
#include "core/lesson/ProgramState.h"
#include "core/lesson/Resume.h"
#include "ui/Appearance.h"
#include "ui/INDEXFRM.h"
#include "ui/Program.h"
#include "ui/TBLFORM.h"

#include <QAccessible>
#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QtTest>

namespace {
// The area of `image` whose pixels differ from `background`, in image coordinates.
QRect inked(const QImage& image, const QRect& area, QRgb background) {
    // The rectangle starts null and grows by one 1x1 rectangle for each differing pixel. If
    // nothing differs it stays null, which borderedLabelShowsWholeText rules out with isEmpty()
    // before it trusts the result. The area must lie within the image, and since QRect's right and
    // bottom are the last pixels inside it, the loops run up to and including them.
    QRect ink;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (image.pixel(x, y) != background) ink |= QRect(x, y, 1, 1);
    return ink;
}

// RGB32 gives every pixel full alpha, so pixel() can be compared directly with qRgb() and with a
// palette colour's rgb().
QImage rendered(QWidget* widget) {
    return widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// The tests set CurrentLine by index into CourseLines, which is four less than a line's place here
// counted from 0. The "A: Yes" line is 12 here and 8 there, "[BMP:NOPE.BMP]" is 16 and 12,
// "Second:" is 20 and 16, "Second lesson." is 22 and 18, and "[End]" is 25 and 21. Adding or
// removing a line shifts the numbers the tests expect.
const QByteArray course = "Window test\r\nx\r\nFirst\r\nSecond\r\n//\r\n\r\nFirst:\r\n\r\n"
                          "Plain <b>bold</b> and a < b.\r\n//\r\n\r\nQuestion?\r\nA: Yes\r\n"
                          "After.\r\n//\r\n\r\n[BMP:NOPE.BMP]\r\nPicture page.\r\n//\r\n\r\n"
                          "Second:\r\n\r\nSecond lesson.\r\n//\r\n\r\n[End]\r\n";
} // namespace

class TestLessonWindow : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void rendersPlainText();
    void focusRuleOfTheRepaint_data();
    void focusRuleOfTheRepaint();
    void enterInAnswerBoxIsContinue();
    void answerGroupInTheWindow();
    void fontSizeSteps();
    void clickLabelsTakeOneLeftClick_data();
    void clickLabelsTakeOneLeftClick();
    void indexKeepsStateAndReopenContinues();
    void closingDuringFlashWaits();
    void lessonInputDuringFlashIsIgnored_data();
    void lessonInputDuringFlashIsIgnored();
    void indexInputDuringFlashIsIgnored_data();
    void indexInputDuringFlashIsIgnored();
    void pictureThatFailsHidesBidBox();
    void pictureShowsWholeInsideItsBorder();
    void quitAskedForDuringFlashRunsAfterIt();
    void borderedLabelShowsWholeText_data();
    void borderedLabelShowsWholeText();
    void handRowsLevelWithSuits_data();
    void handRowsLevelWithSuits();
    void textThatDoesNotFitScrolls();
    void typedAnswerIsNeverTakenAway_data();
    void typedAnswerIsNeverTakenAway();
    void sizeMarkKeysChangeTheSize_data();
    void sizeMarkKeysChangeTheSize();
    void waitingQuestionStaysInView();

private:
    // The row counts from 0, while state->LessonNumber counts from 1. The returned window belongs
    // to the program and may be destroyed by the test's own clicks.
    TblForm* startLesson(int row);
    // Looks in the lesson window open at the moment of the call, so one must be open. The result
    // is null when no child has both that name and that type, and a pointer kept from an earlier
    // window is invalid once that window is gone.
    template <typename T> T* control(const char* name) {
        return program->lessonWindow()->findChild<T*>(name);
    }
    QTemporaryDir dir;
    // The program holds references to the state and the dialogs, so it is declared after both and
    // must be destroyed before the state is replaced.
    std::unique_ptr<ProgramState> state;
    FakeDialogs dialogs;
    std::unique_ptr<Program> program;
    // Belongs to the program: it is valid from init() until cleanup() resets the program.
    IndexForm* form = nullptr;
};

void TestLessonWindow::initTestCase() {
    Appearance::SetUp(*qApp);
    QFile file(dir.filePath("WINDOW.LMC"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(course);
    file.close();
    QVERIFY(file.copy(dir.filePath("OTHER.LMC"))); // a second course to load
    // The pauses are static, shared by all lesson windows, and init() does not set them again. A
    // test that lengthens them therefore puts these values back before it ends.
    TblForm::setFlashPauses(1, 1);
}

// Runs before each test, and textThatDoesNotFitScrolls also calls it by hand. The earlier program
// must already be gone, because the first assignment destroys the state it refers to.
void TestLessonWindow::init() {
    state = std::make_unique<ProgramState>();
    // The dialogs object lives through the whole run. Its messages are emptied here, but a
    // nextFile set by one test is not reset.
    dialogs.messages.clear();
    program = std::make_unique<Program>(*state, dialogs);
    form = program->indexWindow();
    // loadCourse() is given no path here and takes the course from the state, so the state has to
    // name it first.
    SetCourseFromPath(*state, dir.filePath("WINDOW.LMC"));
    form->loadCourse();
}

void TestLessonWindow::cleanup() {
    program.reset();
}

TblForm* TestLessonWindow::startLesson(int row) {
    program->startLesson(row);
    TblForm* window = program->lessonWindow();
    if (window && !QTest::qWaitForWindowExposed(window)) qWarning("window not exposed");
    return window;
}

void TestLessonWindow::rendersPlainText() {
    TblForm* window = startLesson(0);
    QCOMPARE(window->windowTitle(), QString("First"));
    auto* text = control<QLabel>("L_Text");
    // text() returns the string as it was set, whatever the format, so comparing it would not show
    // that "<b>" had been taken as markup. The format is checked for that reason.
    QCOMPARE(text->textFormat(), Qt::PlainText);
    QCOMPARE(text->text(), QString("Plain <b>bold</b> and a < b.\n\n<continued>"));
}

void TestLessonWindow::focusRuleOfTheRepaint_data() {
    QTest::addColumn<bool>("fromWindowSystem");
    QTest::newRow("painted again") << false;
    // Uncovered or restored: the toolkit shows its buffer and paints nothing.
    QTest::newRow("exposed by the window system") << true;
}

void TestLessonWindow::focusRuleOfTheRepaint() {
    QFETCH(bool, fromWindowSystem);
    TblForm* window = startLesson(0);
    // Both ways act before they return: repaint() paints at once and sendEvent() delivers the
    // expose event directly. The focus can therefore be checked on the following line.
    const auto repaint = [&] {
        if (!fromWindowSystem) return window->repaint();
        QExposeEvent exposed(QRegion(window->rect()));
        QCoreApplication::sendEvent(window->windowHandle(), &exposed);
    };
    auto* answer = control<QLineEdit>("t_Answer");
    auto* next = control<QPushButton>("btn_Continue");
    next->click(); // to the question
    // While a question is pending, a repaint leaves the focus in the answer box. Once it has been
    // judged, a repaint of the window moves the focus to Continue.
    QVERIFY(state->AnswerPending);
    QTRY_VERIFY(answer->hasFocus());
    repaint();
    QVERIFY(answer->hasFocus());

    answer->setText("y");
    next->click(); // judged; no question pending any more
    QVERIFY(!state->AnswerPending);
    // Paint events still queued from the step could move the focus themselves later, and the test
    // could not tell which repaint did it.
    QCoreApplication::processEvents(); // the step's own painting is done
    answer->setFocus();
    QCoreApplication::processEvents(); // the answer box paints itself alone
    // The answer box painting itself is not a repaint of the window, so the focus must still be
    // here before the window is repainted.
    QVERIFY(answer->hasFocus());
    repaint();
    QVERIFY(next->hasFocus());

    // A reading of the table asked for by its key keeps the focus through a repaint, as its
    // label repaints the window beneath it; the next step takes it back.
    QTest::keyClick(window, Qt::Key_N, Qt::AltModifier);
    auto* north = control<QLabel>("L_Hands(3)");
    QVERIFY(north->hasFocus());
    repaint();
    QVERIFY(north->hasFocus());
    next->click();
    QVERIFY(!north->hasFocus());
}

void TestLessonWindow::enterInAnswerBoxIsContinue() {
    startLesson(0);
    auto* answer = control<QLineEdit>("t_Answer");
    // Key_Return is the main Enter key and Key_Enter the one on the keypad; the test uses each
    // once. This press steps from the first page to the question and stops at its "A: Yes" line,
    // index 8.
    QTest::keyClick(answer, Qt::Key_Return); // no question pending: a plain step
    QCOMPARE(state->CurrentLine, 8);
    QVERIFY(state->AnswerPending);
    // The single letter is accepted as right against the course's "Yes".
    QTest::keyClicks(answer, "Y");
    QTest::keyClick(answer, Qt::Key_Enter);
    QCOMPARE(state->RightCount, 1);
    QVERIFY(control<QLabel>("L_Text")->text().contains("Right -  Yes"));
}

// Keys alone: "?" and Enter show the hint and keep the question; an acceptable answer counts as
// right with its own words; a foreseen wrong one is told why.
void TestLessonWindow::answerGroupInTheWindow() {
    SetCourseFromPath(*state, FIXTURES "GRADES.LMC");
    form->loadCourse();
    startLesson(0);
    auto* answer = control<QLineEdit>("t_Answer");
    auto* text = control<QLabel>("L_Text");
    QVERIFY(state->AnswerPending);
    QTest::keyClicks(answer, "?");
    QTest::keyClick(answer, Qt::Key_Return);
    QVERIFY(state->AnswerPending);
    QCOMPARE(state->QuestionCount, 0);
    QVERIFY(text->text().endsWith("Count your points: 11 is more than a simple raise shows.\n"));
    QCOMPARE(answer->text(), QString());
    QTRY_VERIFY(answer->hasFocus());
    QTest::keyClicks(answer, "4s");
    QTest::keyClick(answer, Qt::Key_Return);
    QVERIFY(text->text().contains("shows.\nAcceptable - Game may make, but 3S lets partner "
                                  "decide. A: 3S. A limit raise shows 10 to 12 points with "
                                  "support. Partner bids again."));
    QCOMPARE(state->RightCount, 1);
    QTest::keyClick(answer, Qt::Key_Return); // the next page and its question
    QVERIFY(state->AnswerPending);
    QTest::keyClicks(answer, "3");
    QTest::keyClick(answer, Qt::Key_Return);
    QVERIFY(text->text().contains("worth?\nThat is the king. A: 4 Next."));
    QCOMPARE(state->QuestionCount, 2);
    QCOMPARE(state->RightCount, 1);
}

void TestLessonWindow::fontSizeSteps() {
    startLesson(0);
    auto* text = control<QLabel>("L_Text");
    auto* larger = control<QLabel>("p_Fontsize(1)");
    auto* smaller = control<QLabel>("p_Fontsize(0)");
    QCOMPARE(smaller->x(), control<QWidget>("p_ButtonBox")->x());
    // QFontInfo reports the size of the font really used, which can differ from the size
    // requested. The state must hold this shown size.
    const double designed = QFontInfo(text->font()).pointSizeF();
    QCOMPARE(designed, 12.0);

    QTest::mouseClick(larger, Qt::LeftButton);
    const double after = QFontInfo(text->font()).pointSizeF();
    QVERIFY(after > designed);
    QCOMPARE(state->LessonFontSize, after);

    double previous = after;
    // Forty clicks are meant to run past the smallest size. A click there may change nothing,
    // hence "not larger" instead of "smaller", and the size must stay above zero throughout.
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

void TestLessonWindow::clickLabelsTakeOneLeftClick_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<Qt::MouseButton>("button");
    QTest::addColumn<bool>("doubleClick");
    QTest::addColumn<bool>("acts");
    // Three labels with three rows each. A plain left click has no row: for the font labels the
    // test makes one itself, to learn what a single click does.
    for (const char* name : {"p_Fontsize(0)", "p_Fontsize(1)", "Command1"}) {
        QTest::addRow("%s right click", name) << name << Qt::RightButton << false << false;
        QTest::addRow("%s right double-click", name) << name << Qt::RightButton << true << false;
        QTest::addRow("%s double-click", name) << name << Qt::LeftButton << true << true;
    }
}

// Only the left button clicks; a double-click acts as one click.
void TestLessonWindow::clickLabelsTakeOneLeftClick() {
    QFETCH(QString, name);
    QFETCH(Qt::MouseButton, button);
    QFETCH(bool, doubleClick);
    QFETCH(bool, acts);
    TblForm* window = startLesson(0);
    auto* target = control<QLabel>(qPrintable(name));
    // Through the window, which makes the second press of a double-click its double-click.
    const QPoint at = target->mapTo(window, target->rect().center());
    const auto press = [&] {
        if (doubleClick)
            QTest::mouseDClick(window->windowHandle(), button, {}, at);
        else
            QTest::mouseClick(window->windowHandle(), button, {}, at);
    };
    if (name == "Command1") {
        QSignalSpy reloads(window, &TblForm::reloadRequested);
        // A click that acts takes the window away, so it is watched through a QPointer, which
        // turns null if the window is destroyed; a hidden window passes too.
        const QPointer<TblForm> open = window;
        press();
        QCOMPARE(reloads.count(), acts ? 1 : 0);
        QCOMPARE(open && open->isVisible(), !acts);
        return;
    }
    auto* text = control<QLabel>("L_Text");
    const double designed = Appearance::ShownPointSize(text);
    // One plain click measures the size a single step gives. The designed size is then put back,
    // so that a double-click acting twice would show a size other than oneClick.
    QTest::mouseClick(target, Qt::LeftButton);
    const double oneClick = Appearance::ShownPointSize(text);
    QVERIFY(oneClick != designed);
    Appearance::RequestPointSize(text, designed);
    press();
    QCOMPARE(Appearance::ShownPointSize(text), acts ? oneClick : designed);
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
    program->resumeFromGlossary();
    QCOMPARE(program->lessonWindow()->windowTitle(), QString("First"));
    QVERIFY(control<QLabel>("L_Text")->text().startsWith("Picture page."));
    QCOMPARE(control<QLineEdit>("t_Answer")->text(), QString());
    QCOMPARE(state->QuestionCount, 1);
}

void TestLessonWindow::closingDuringFlashWaits() {
    // The close asked for below destroys the window, so a QPointer is needed to see it go without
    // touching freed memory.
    QPointer<TblForm> window = startLesson(0);
    TblForm::setFlashPauses(50, 50);               // a second in all: room for a slow machine
    state->CurrentLine = 16;                       // the second lesson's title line
    control<QPushButton>("btn_Continue")->click(); // flashes "Second"
    QVERIFY(window->isFlashing());
    // click() is a direct call and so reaches the buttons' handlers even during the flash. There
    // the step and the Back are dropped, while the request to close is kept until the step is
    // done.
    control<QPushButton>("btn_Continue")->click();
    control<QPushButton>("btn_Back")->click();
    control<QPushButton>("btn_Index")->click();
    QVERIFY(program->lessonWindow());
    QVERIFY(!window->close());
    QCOMPARE(state->CurrentLine, 16); // the step waits for the flash
    QTRY_VERIFY(!window);             // the close asked for ran after the step
    TblForm::setFlashPauses(1, 1);
    QCOMPARE(state->LessonCaption, QString("Second"));
    QCOMPARE(state->CurrentLine, 21); // one step only
}

void TestLessonWindow::lessonInputDuringFlashIsIgnored_data() {
    QTest::addColumn<QString>("input");
    for (const char* button : {"btn_Continue", "btn_Back", "btn_Index", "btn_Quit", "btn_Glossary"})
        QTest::newRow(button) << button;
    QTest::newRow("Enter on Continue") << "enter";
    QTest::newRow("Alt+G") << "shortcut";
    QTest::newRow("typing in the answer box") << "typing";
    QTest::newRow("close box") << "close box";
}

// The student's own input, as the window system delivers it, while the title flashes.
void TestLessonWindow::lessonInputDuringFlashIsIgnored() {
    QFETCH(QString, input);
    QTemporaryDir config;
    state->SettingsFile = config.filePath("Lumetrix.INI");
    QPointer<TblForm> window = startLesson(0);
    TblForm::setFlashPauses(10, 10); // the input arrives before the flash's first change
    state->CurrentLine = 16;
    control<QPushButton>("btn_Continue")->click(); // flashes "Second"
    QVERIFY(window->isFlashing());
    if (input.startsWith("btn_"))
        QTest::mouseClick(control<QPushButton>(qPrintable(input)), Qt::LeftButton);
    if (input == "enter") QTest::keyClick(control<QPushButton>("btn_Continue"), Qt::Key_Return);
    if (input == "shortcut") QTest::keyClick(window, Qt::Key_G, Qt::AltModifier);
    if (input == "typing") QTest::keyClicks(control<QLineEdit>("t_Answer"), "1NT");
    if (input == "close box") {
        QCloseEvent close;
        QApplication::sendEvent(window->windowHandle(), &close);
    }
    QTRY_VERIFY(!window || !window->isFlashing());
    TblForm::setFlashPauses(1, 1);
    QCOMPARE(state->CurrentLine, 21); // the step's own stop, nothing after it
    QVERIFY(window && window->isVisible());
    QCOMPARE(window->windowTitle(), QString("Second"));
    QCOMPARE(control<QLineEdit>("t_Answer")->text(), QString());
    QVERIFY(!program->glossaryWindow());
    QVERIFY(form->isVisible()); // no quit ran (the page shown is saved, the program goes on)
}

void TestLessonWindow::indexInputDuringFlashIsIgnored_data() {
    QTest::addColumn<QString>("input");
    QTest::newRow("Load") << "load";
    QTest::newRow("double-click on a lesson") << "double-click";
    QTest::newRow("Enter on a lesson") << "enter";
    QTest::newRow("Resume") << "resume";
    // A screen reader's press is a call, not input: the index window itself holds it off.
    QTest::newRow("Load pressed by a screen reader") << "press Command1";
    QTest::newRow("Resume pressed by a screen reader") << "press b_Resume";
}

void TestLessonWindow::indexInputDuringFlashIsIgnored() {
    QFETCH(QString, input);
    form->show();
    TblForm* window = startLesson(0);
    auto* list = form->findChild<QListWidget*>("Lessons");
    list->setCurrentRow(0); // a lesson start that got through would begin the first again
    dialogs.nextFile = dir.filePath("OTHER.LMC");
    TblForm::setFlashPauses(50, 50);               // a second in all: room for a slow machine
    state->CurrentLine = 16;                       // the second lesson's title line
    control<QPushButton>("btn_Continue")->click(); // flashes "Second"
    QVERIFY(window->isFlashing());
    if (input == "load")
        QTest::mouseClick(form->findChild<QPushButton*>("Command1"), Qt::LeftButton);
    if (input == "double-click") {
        const QRect item = list->visualItemRect(list->item(1));
        QTest::mouseDClick(form->windowHandle(), Qt::LeftButton, {},
                           list->viewport()->mapTo(form, item.center()));
    }
    if (input == "enter") QTest::keyClick(list, Qt::Key_Return);
    if (input == "resume")
        QTest::mouseClick(form->findChild<QPushButton*>("b_Resume"), Qt::LeftButton);
    if (input.startsWith("press ")) {
        QAccessibleInterface* button =
            QAccessible::queryAccessibleInterface(form->findChild<QPushButton*>(input.mid(6)));
        button->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QTest::qWait(200); // the press clicks after its animation
        QVERIFY(window->isFlashing());
    }
    QTRY_VERIFY(!window->isFlashing());
    TblForm::setFlashPauses(1, 1);
    QCOMPARE(state->CurrentLine, 21); // the step's own stop, nothing after it
    QCOMPARE(state->LessonNumber, 2); // the lesson whose page it shows
    QCOMPARE(state->CourseName, QString("WINDOW.LMC"));
    QCOMPARE(window->windowTitle(), QString("Second"));
}

// The course folder holds no NOPE.BMP. The picture box still shows, at its designed size, which
// comes out at 15 units to the pixel: 1230 / 15 = 82 and 2430 / 15 = 162.
void TestLessonWindow::pictureThatFailsHidesBidBox() {
    startLesson(0);
    state->CurrentLine = 12;
    control<QPushButton>("btn_Continue")->click();
    QVERIFY(!control<QWidget>("p_BidBox")->isVisible());
    QVERIFY(control<QWidget>("Picture2")->isVisible());
    QCOMPARE(control<QWidget>("Picture2")->size(), QSize(82, 162)); // designed 1230 x 2430
}

void TestLessonWindow::pictureShowsWholeInsideItsBorder() {
    // Each pixel has its own colour, with red up to 198 and green up to 236, so a picture shifted,
    // scaled or cut off cannot compare equal.
    QImage picture(100, 60, QImage::Format_RGB32);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) picture.setPixel(x, y, qRgb(x * 2, y * 4, 200));
    QVERIFY(picture.save(dir.filePath("WHOLE.BMP")));
    startLesson(0);
    // Takes the place of the NOPE.BMP line after the course has loaded, so the step from 12 loads
    // the picture just saved.
    state->CourseLines[12] = "[BMP:WHOLE.BMP]";
    state->CurrentLine = 12;
    control<QPushButton>("btn_Continue")->click();

    auto* box = control<QWidget>("Picture2");
    // The picture's 100 x 60 pixels plus a border one pixel wide on every side.
    QCOMPARE(box->size(), QSize(102, 62));
    const QImage shown = rendered(box);
    QCOMPARE(shown.copy(1, 1, 100, 60), picture);
    const QRect inside = shown.rect().adjusted(1, 1, -1, -1);
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x)
            if (!inside.contains(x, y)) QCOMPARE(shown.pixel(x, y), qRgb(0, 0, 0));
}

void TestLessonWindow::quitAskedForDuringFlashRunsAfterIt() {
    QTemporaryDir config;
    state->SettingsFile = config.filePath("Lumetrix.INI");
    TblForm* window = startLesson(0);
    QPointer<TblForm> watched = window;
    TblForm::setFlashPauses(50, 50); // a second in all: room for a slow machine
    state->CurrentLine = 16;
    control<QPushButton>("btn_Continue")->click();
    QVERIFY(window->isFlashing());
    // The page shown before the step is saved as the step begins, not after it.
    const auto saved = [this] {
        QFile ini(state->SettingsFile);
        return ini.open(QIODevice::ReadOnly) ? ini.readAll() : QByteArray();
    };
    const QByteArray beforeFlash = saved();
    QVERIFY(beforeFlash.contains("Lesson Caption=First\r\n"));
    // Everything the program could be asked meanwhile.
    QCoreApplication::postEvent(window, new QCloseEvent);
    control<QPushButton>("btn_Quit")->click();
    control<QPushButton>("btn_Continue")->click();
    control<QPushButton>("btn_Back")->click();
    form->findChild<QPushButton*>("bQuit")->click();
    QCOMPARE(state->CurrentLine, 16); // no step ran
    QCOMPARE(saved(), beforeFlash);   // nothing written during the flash
    QTRY_VERIFY(!watched);
    TblForm::setFlashPauses(1, 1);
    QVERIFY(!form->isVisible());
    QTRY_VERIFY(QFile::exists(state->SettingsFile));
    QFile ini(state->SettingsFile);
    QVERIFY(ini.open(QIODevice::ReadOnly));
    const QByteArray written = ini.readAll();
    QVERIFY(written.contains("Lesson Caption=Second\r\n"));
    QVERIFY(written.contains("Lesson Top= 18\r\n"));
}

void TestLessonWindow::borderedLabelShowsWholeText_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");
    // Mixes capitals with letters that reach below the line, so each row takes its full height.
    // The two line ends at the close match the text the program itself puts in a hand.
    const QString hand = "S AKQJ\nH Kgj\nD yqp\nC Qgjy\n\n";
    QTest::newRow("South") << "L_Hands(1)" << hand;
    QTest::newRow("West") << "L_Hands(2)" << hand;
    QTest::newRow("North") << "L_Hands(3)" << hand;
    QTest::newRow("East") << "L_Hands(4)" << hand;
    QTest::newRow("course label") << "L_LessonDir"
                                  << "QUIZ - Playing by yjgq\nsecond row gjy";
}

// Every pixel of the text, as the label draws it with room to spare below, shows inside the
// border of the label at its designed size, with a margin at the left.
void TestLessonWindow::borderedLabelShowsWholeText() {
    QFETCH(QString, name);
    QFETCH(QString, text);
    startLesson(0);
    auto* label = program->lessonWindow()->findChild<QLabel*>(name);
    // The course label is not in the lesson window but in the index window, so that is searched
    // second.
    if (!label) label = form->findChild<QLabel*>(name);
    QVERIFY(label);
    label->setText(text);
    const QRgb background = label->palette().color(QPalette::Window).rgb();
    // The label is drawn twice, at its designed size and at three times the height. The second
    // picture shows where the whole text falls, and that area must fit inside the first one's
    // border.
    const QImage designed = rendered(label);
    const QRect inside = designed.rect().adjusted(1, 1, -1, -1);
    label->resize(label->width(), label->height() * 3);
    const QImage roomy = rendered(label);

    const QRect whole = inked(roomy, roomy.rect().adjusted(1, 1, -1, -1), background);
    QVERIFY(!whole.isEmpty());
    QVERIFY2(inside.contains(whole), qPrintable(QString("text %1,%2 %3x%4 in %5x%6")
                                                    .arg(whole.x())
                                                    .arg(whole.y())
                                                    .arg(whole.width())
                                                    .arg(whole.height())
                                                    .arg(inside.width())
                                                    .arg(inside.height())));
    // Also requires the text to stand in the same place in both, so that measuring it in the tall
    // label holds for the designed one.
    QCOMPARE(designed.copy(inside), roomy.copy(inside));
    // The border takes column 0 and inside begins at column 1, so left-aligned text may start at
    // column 2 at the earliest.
    if (label->alignment() & Qt::AlignLeft) QVERIFY(whole.left() >= inside.left() + 1);
}

void TestLessonWindow::handRowsLevelWithSuits_data() {
    QTest::addColumn<QString>("hand");
    QTest::addColumn<QString>("suits");
    QTest::addColumn<int>("row");
    for (int row = 0; row < 4; ++row) {
        QTest::addRow("North row %d", row + 1) << "L_Hands(3)"
                                               << "p_Suits" << row;
        QTest::addRow("South row %d", row + 1) << "L_Hands(1)"
                                               << "Picture1" << row;
    }
}

// A row of a hand stands in the band of its suit symbol beside the hand.
void TestLessonWindow::handRowsLevelWithSuits() {
    QFETCH(QString, hand);
    QFETCH(QString, suits);
    QFETCH(int, row);
    TblForm* window = startLesson(0);
    auto* label = control<QLabel>(qPrintable(hand));
    auto* picture = control<QWidget>(qPrintable(suits));
    // Empty lines push the one written row down, so all the ink belongs to the row under test: for
    // row 2 the text is "\n\nC Qgjy".
    label->setText(QString("\n").repeated(row) + "C Qgjy");
    const QRect ink = inked(rendered(label), label->rect().adjusted(1, 1, -1, -1),
                            label->palette().color(QPalette::Window).rgb());
    const QRect inWindow = ink.translated(label->mapTo(window, QPoint()));
    // The picture is taken as four symbols of equal height. If it were 64 high, a band would be 16
    // and row 2 would cover 32 to 47 below its top. Only the top and bottom are compared, so the
    // rectangle is one pixel wide.
    const int band = picture->height() / 4;
    const QRect symbol(0, picture->mapTo(window, QPoint()).y() + row * band, 1, band);
    QVERIFY2(inWindow.top() >= symbol.top() && inWindow.bottom() <= symbol.bottom(),
             qPrintable(QString("rows %1-%2, symbol %3-%4")
                            .arg(inWindow.top())
                            .arg(inWindow.bottom())
                            .arg(symbol.top())
                            .arg(symbol.bottom())));
}

// A page longer than its panel scrolls, with the bar only then, the newest text in view, and
// the keyboard reaching all of it (Enter there continues); a page that fits is the label at
// the panel's size.
void TestLessonWindow::textThatDoesNotFitScrolls() {
    startLesson(0);
    auto* page = control<QScrollArea>("p_LessonText");
    auto* text = control<QLabel>("L_Text");
    QVERIFY(!page->verticalScrollBar()->isVisible());
    QCOMPARE(text->size(), page->size());
    QCOMPARE(page->focusPolicy(), Qt::NoFocus); // Tab passes over a page that fits
    cleanup();

    QByteArray lines;
    for (int n = 1; n <= 40; ++n) lines += "Line " + QByteArray::number(n) + " of a long page.\r\n";
    const QString path = dir.filePath("LONG.LMC");
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("Long\r\nx\r\nFirst\r\n//\r\n\r\nFirst:\r\n\r\n" + lines +
               "[Pause]\r\nThe question at the end?\r\nA: Yes\r\n//\r\n\r\n[End]\r\n");
    file.close();
    init();
    SetCourseFromPath(*state, path);
    form->loadCourse();
    startLesson(0);
    page = control<QScrollArea>("p_LessonText");
    text = control<QLabel>("L_Text");
    QScrollBar* bar = page->verticalScrollBar();
    QVERIFY(bar->isVisible());
    QVERIFY(text->height() > page->height());
    QCOMPARE(text->width(), page->viewport()->width()); // wrapped beside the bar
    QCOMPARE(bar->value(), 0);                          // a new page from its start
    QCOMPARE(page->focusPolicy(), Qt::StrongFocus);     // Tab reaches a page to scroll

    control<QPushButton>("btn_Continue")->click(); // the question, added at the end
    QVERIFY(state->AnswerPending);
    QCOMPARE(bar->value(), bar->maximum());

    page->setFocus();
    QTest::keyClick(page, Qt::Key_PageUp);
    QVERIFY(bar->value() < bar->maximum());
    QTest::keyClick(page, Qt::Key_Home, Qt::ControlModifier);
    QTest::keyClick(page, Qt::Key_PageUp);
    QCOMPARE(bar->value(), 0);

    control<QLineEdit>("t_Answer")->setText("x");
    QTest::keyClick(page, Qt::Key_Return); // Enter on the page continues: the answer judged
    QVERIFY(!state->AnswerPending);
    QCOMPARE(state->QuestionCount, 1);
}

void TestLessonWindow::typedAnswerIsNeverTakenAway_data() {
    QTest::addColumn<QString>("before"); // what the student does before typing
    QTest::newRow("Alt+N reads North's hand") << "alt N";
    QTest::newRow("Alt+A reads the auction") << "alt A";
    QTest::newRow("Alt+V reads the vulnerability") << "alt V";
    QTest::newRow("Ctrl+plus") << "ctrl +";
    QTest::newRow("Ctrl+minus") << "ctrl -";
    QTest::newRow("a click on the larger mark") << "click";
}

// At a waiting question, whatever the student does to read the table or size the text, the
// keys typed next are the answer, and Enter judges them.
void TestLessonWindow::typedAnswerIsNeverTakenAway() {
    QFETCH(QString, before);
    TblForm* window = startLesson(0);
    control<QPushButton>("btn_Continue")->click(); // to the question
    QVERIFY(state->AnswerPending);
    QTRY_VERIFY(control<QLineEdit>("t_Answer")->hasFocus());
    const QString key = before.section(' ', 1);
    if (before.startsWith("alt")) QTest::keyClick(window, key[0].toLatin1(), Qt::AltModifier);
    if (before.startsWith("ctrl"))
        QTest::keyClick(window, key == "+" ? Qt::Key_Plus : Qt::Key_Minus, Qt::ControlModifier);
    if (before == "click") QTest::mouseClick(control<QLabel>("p_Fontsize(1)"), Qt::LeftButton);
    QTest::keyClicks(window->focusWidget(), "y");
    QTest::keyClick(window->focusWidget(), Qt::Key_Return);
    QVERIFY(!state->AnswerPending);
    QCOMPARE(state->RightCount, 1);
    QVERIFY(control<QLabel>("L_Text")->text().contains("Right -  Yes"));
}

void TestLessonWindow::sizeMarkKeysChangeTheSize_data() {
    QTest::addColumn<int>("key");
    QTest::newRow("Enter") << int(Qt::Key_Return);
    QTest::newRow("Space") << int(Qt::Key_Space);
}

// A size mark with the focus (where a screen reader's focus goes to hear the size) does what
// its click does; it does not continue the lesson.
void TestLessonWindow::sizeMarkKeysChangeTheSize() {
    QFETCH(int, key);
    startLesson(0);
    auto* larger = control<QLabel>("p_Fontsize(1)");
    const int line = state->CurrentLine;
    const double designed = QFontInfo(control<QLabel>("L_Text")->font()).pointSizeF();
    larger->setFocus();
    QTest::keyClick(larger, Qt::Key(key));
    QVERIFY(state->LessonFontSize > designed);
    QCOMPARE(state->CurrentLine, line);
}

// A question at a long page's end is scrolled into view when it is asked and after each change
// of the size; a page with no question shows the top of what its step added.
void TestLessonWindow::waitingQuestionStaysInView() {
    QByteArray lines;
    for (int n = 1; n <= 40; ++n) lines += "Line " + QByteArray::number(n) + " of a long page.\r\n";
    const QString path = dir.filePath("ASKLONG.LMC");
    put(path, "Long\r\nx\r\nFirst\r\n//\r\n\r\nFirst:\r\n\r\nFirst page.\r\n//\r\n\r\n" + lines +
                  "The question at the end?\r\nA: Yes\r\n//\r\n\r\n[End]\r\n");
    SetCourseFromPath(*state, path);
    form->loadCourse();
    startLesson(0);
    auto* bar = control<QScrollArea>("p_LessonText")->verticalScrollBar();
    QCOMPARE(bar->value(), 0);
    control<QPushButton>("btn_Continue")->click(); // the long page and its question
    QVERIFY(state->AnswerPending);
    QVERIFY(bar->maximum() > 0);
    QCOMPARE(bar->value(), bar->maximum());
    QTest::keyClick(program->lessonWindow(), Qt::Key_Plus, Qt::ControlModifier);
    QCOMPARE(bar->value(), bar->maximum());
    QTest::keyClick(program->lessonWindow(), Qt::Key_Minus, Qt::ControlModifier);
    QTest::keyClick(program->lessonWindow(), Qt::Key_Minus, Qt::ControlModifier);
    QCOMPARE(bar->value(), bar->maximum());
}

// Supplies main() with a QApplication and runs the private slots as tests, with init() and
// cleanup() around each one. The .moc file is included after it because the Q_OBJECT class is
// defined in this source file.
QTEST_MAIN(TestLessonWindow)
#include "test_lessonwindow.moc"
