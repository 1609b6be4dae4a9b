// The windows as a screen reader finds them through Qt's accessibility interfaces: the texts,
// what a step tells, the answer box, the roles, the lesson entries and the markers. The events
// themselves need a platform that takes them (the offscreen one drops them all): the AT-SPI
// walk-through listens to them.
#include "FakeDialogs.h"
#include "TestFiles.h"
#include "core/lesson/CourseInstall.h"
#include "core/lesson/ProgramState.h"
#include "core/lesson/Resume.h"
#include "core/settings/Startup.h"
#include "ui/Appearance.h"
#include "ui/GLOSFRM.h"
#include "ui/INDEXFRM.h"
#include "ui/LessonPage.h"
#include "ui/Messages.h"
#include "ui/Program.h"
#include "ui/TBLFORM.h"

#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

namespace {
// Runs the whole Program on a small course in a temporary folder, drives its windows by clicks,
// keys and accessible actions, and compares what their QAccessibleInterface objects report with
// what the widgets show. QTest calls init before each test function and each data row, and cleanup
// after it, so each case begins at the index with no answers given. Tests of the lesson window
// call startLesson first and then find its controls by object name. Where an effect may come
// through the event loop, the tests wait with QTRY_VERIFY; where focus matters, they first make
// the window active.
QAccessibleInterface* face(QObject* object) {
    return QAccessible::queryAccessibleInterface(object);
}

// The course's lessons: a deal with an auction, then a question; a second lesson.
const QStringList course{"Access test",
                         "x",
                         "First",
                         "Second",
                         "//",
                         "",
                         "First:",
                         "",
                         "[V",
                         "None",
                         "[N",
                         "S AK",
                         "H Q",
                         "",
                         "[Bid N",
                         "1S",
                         "Pass",
                         "???",
                         "",
                         "The deal.",
                         "//",
                         "",
                         "Question?",
                         "A: Yes",
                         "After.",
                         "//",
                         "",
                         "Second:",
                         "",
                         "[BMP:PIC.BMP|A chart of the points]",
                         "Second lesson.",
                         "//",
                         "",
                         "[End]"};
} // namespace

class TestAccessibility : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void textsAreRead_data();
    void textsAreRead();
    void stepDescribesQuestion();
    void pageIsTheListOfWhatStepsAdded();
    void answerSetFromOutsideIsJudged_data();
    void answerSetFromOutsideIsJudged();
    void roles_data();
    void roles();
    void decorationsAreLeftOut();
    void lessonEntryStartsLesson();
    void glossaryIsReadByEntry();
    void markerShortcuts_data();
    void markerShortcuts();
    void markerPressAction();
    void lessonChangeToldWithItsPage_data();
    void lessonChangeToldWithItsPage();
    void indexAtAGlance();
    void indexTabOrder();
    void introductionInKeyboardWords();

private:
    TblForm* startLesson(int row);
    // Needs a started lesson, as the lesson window is used unchecked. The result is null when no
    // child has the name, and callers cast it without a test, so a renamed control crashes the
    // test instead of failing it.
    QWidget* lessonControl(const char* name) {
        return program->lessonWindow()->findChild<QWidget*>(name);
    }
    // Declared first and so destroyed last: the folder with the course and the glossary outlives
    // the state and the program that use it.
    QTemporaryDir dir;
    std::unique_ptr<ProgramState> state;
    FakeDialogs dialogs;
    std::unique_ptr<Program> program;
};

void TestAccessibility::initTestCase() {
    Appearance::SetUp(*qApp);
    // With no pauses a title flash ends quickly, but it may still need the event loop, so tests
    // that cross into another lesson wait for isFlashing to turn false.
    TblForm::setFlashPauses(0, 0);
    put(dir.filePath("ACCESS.LMC"), crlf(course));
    // Four lines with no blank between the entries; an indented line carries on the explanation
    // above it. The glossary window makes five rows of them, its own blank among them.
    put(dir.filePath("lmx-glos.txt"),
        "Ace  the highest card\r\n     of a suit\r\nBid  a call that names\r\n     a contract\r\n");
}

void TestAccessibility::init() {
    state = std::make_unique<ProgramState>();
    // The trailing slash is part of the value, as dir.path() returns the folder without one.
    state->ProgramFolder = dir.path() + '/';
    program = std::make_unique<Program>(*state, dialogs);
    // The course is chosen before startUp, and the index window is asked for only after it.
    // loadCourse then fills the lesson list that the tests rely on, with "First" in row 0 and
    // "Second" in row 1.
    SetCourseFromPath(*state, dir.filePath("ACCESS.LMC"));
    program->startUp();
    program->indexWindow()->loadCourse();
}

void TestAccessibility::cleanup() {
    // The program was built on *state, and the next init replaces state before it replaces
    // program. Without this reset the old program would still be there when its state is
    // destroyed.
    program.reset();
}

// The row counts from 0, while ProgramState's LessonNumber counts from 1: row 1 is lesson 2.
TblForm* TestAccessibility::startLesson(int row) {
    program->startLesson(row);
    return program->lessonWindow();
}

void TestAccessibility::textsAreRead_data() {
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("description");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("read");

    // The course gives North only "S AK" and "H Q". The label keeps these lines as they are, while
    // the reader hears suit names and the ranks one by one, so that "AK" is not spoken as a word.
    QTest::newRow("North's hand, after its seat")
        << "lesson"
        << "L_Hands(3)"
        << "North hand"
        << "S AK\nH Q\n\n"
        << "North: spades A K, hearts Q";
    // The label is empty, yet its name must say so in words; an empty name would leave a listener
    // unsure whether the seat was found at all.
    QTest::newRow("South's empty hand") << "lesson"
                                        << "L_Hands(1)"
                                        << "South hand"
                                        << ""
                                        << "No hand shown at South";
    QTest::newRow("the table's latest change, drawn nowhere")
        << "lesson"
        << "L_TableNews"
        << "Table change"
        << ""
        << "North's hand is shown. Vulnerability: None. Auction: North 1S, East Pass, South ?";
    QTest::newRow("vulnerability") << "lesson"
                                   << "L_Vul"
                                   << "Vulnerability"
                                   << "Vulnerability: None"
                                   << "Vulnerability: None";
    QTest::newRow("the auction heading reads the calls in order")
        << "lesson"
        << "L_BidHead"
        << "Auction"
        << "South   West    North    East"
        << "Auction: North 1S, East Pass, South ?";
    QTest::newRow("course label") << "index"
                                  << "L_LessonDir"
                                  << "Course"
                                  << "ACCESS - Access test"
                                  << "ACCESS - Access test";
    QTest::newRow("instructions") << "index"
                                  << "Label1"
                                  << "Instructions" << DisplayText(InstructionText())
                                  << DisplayText(InstructionText());
}

// What is read, as the name and through the text interface, beside what is shown.
void TestAccessibility::textsAreRead() {
    QFETCH(QString, window);
    QFETCH(QString, control);
    QFETCH(QString, description);
    QFETCH(QString, shown);
    QFETCH(QString, read);
    startLesson(0);
    // The two windows have different types, so one branch is cast to QWidget* to give the
    // conditional a common type.
    QWidget* top = window == "lesson" ? static_cast<QWidget*>(program->lessonWindow())
                                      : program->indexWindow();
    auto* label = top->findChild<QLabel*>(control);
    QAccessibleInterface* iface = face(label);
    QCOMPARE(iface->role(), QAccessible::StaticText);
    QCOMPARE(label->text(), shown);
    QCOMPARE(iface->text(QAccessible::Name), read);
    QCOMPARE(iface->text(QAccessible::Description), description);
    QAccessibleTextInterface* reader = iface->textInterface();
    QVERIFY(reader);
    // A reader that goes through the text by character must meet the same words as one that asks
    // for the name, not the text on screen.
    QCOMPARE(reader->text(0, reader->characterCount()), read);
}

void TestAccessibility::stepDescribesQuestion() {
    startLesson(0);
    QWidget* answer = lessonControl("t_Answer");
    // The first page asks nothing, so the answer box has nothing to tell yet.
    QCOMPARE(face(answer)->text(QAccessible::Description), QString());

    // At the question the answer box tells what the step added, the question.
    static_cast<QPushButton*>(lessonControl("btn_Continue"))->click();
    QCOMPARE(face(answer)->text(QAccessible::Description), QString("Question?"));

    // Judged: the question is no longer told when the box takes the focus again.
    static_cast<QLineEdit*>(answer)->setText("x");
    static_cast<QPushButton*>(lessonControl("btn_Continue"))->click();
    QVERIFY(!state->AnswerPending);
    TblForm* window = program->lessonWindow();
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window));
    // The focus goes to the button first so that Shift+Tab really brings it back to the answer
    // box. That also proves the box stands just before the button in the tab order.
    lessonControl("btn_Continue")->setFocus();
    QTest::keyClick(lessonControl("btn_Continue"), Qt::Key_Backtab, Qt::ShiftModifier);
    QVERIFY(answer->hasFocus());
    QCOMPARE(face(answer)->text(QAccessible::Description), QString());
}

// The page is read as what each step added to it, the newest last and current while the page
// has the focus; the label itself is not in the tree.
void TestAccessibility::pageIsTheListOfWhatStepsAdded() {
    TblForm* window = startLesson(0);
    QWidget* page = lessonControl("p_LessonText");
    QAccessibleInterface* list = face(page);
    // Reads the names of all parts and checks on the way that each is a list item, has the list as
    // parent and is found at its own index. QVERIFY returns without a value and so does not fit in
    // a lambda that returns a list; a wrong part yields "misplaced" instead, which fails the
    // caller's comparison.
    const auto parts = [list] {
        QStringList read;
        for (int i = 0; i < list->childCount(); ++i) {
            QAccessibleInterface* part = list->child(i);
            if (part->role() != QAccessible::ListItem || part->parent() != list ||
                list->indexOfChild(part) != i)
                return QStringList{"misplaced"};
            read << part->text(QAccessible::Name);
        }
        return read;
    };
    QCOMPARE(list->role(), QAccessible::List);
    QCOMPARE(list->text(QAccessible::Name), QString("Lesson text"));
    // What the step changed on the table comes after its text.
    QCOMPARE(parts(), QStringList{"The deal.\n\n<continued>\nNorth's hand is shown. "
                                  "Vulnerability: None. Auction: North 1S, East Pass, South ?"});

    auto* next = static_cast<QPushButton*>(lessonControl("btn_Continue"));
    // A new page starts the list afresh: "The deal." is gone and the question is the only part.
    next->click(); // a new page, with its question
    QCOMPARE(parts(), QStringList{"Question?"});
    // Kept across the next step to show that adding a part does not rebuild those before it. A
    // screen reader may still hold this pointer.
    QAccessibleInterface* question = list->child(0);
    QTest::keyClicks(lessonControl("t_Answer"), "Yes");
    next->click(); // judged: the feedback and the rest of the page
    QCOMPARE(parts().size(), 2);
    QCOMPARE(parts()[0], QString("Question?"));
    QVERIFY(parts()[1].startsWith("Right"));
    QCOMPARE(list->child(0), question); // the part read before is the same object

    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window));
    page->setFocus();
    // With two parts the newest is child 1, and it alone has the focused state although the
    // keyboard focus is on the page widget.
    QCOMPARE(list->focusChild(), list->child(1));
    QVERIFY(list->child(1)->state().focused);
    QVERIFY(!list->child(0)->state().focused);
    QCOMPARE(list->indexOfChild(face(lessonControl("L_Text"))), -1);
}

// Neither row types a key. QLineEdit::setText does not emit textEdited, so judging that listened
// to that signal alone would miss an answer set this way.
void TestAccessibility::answerSetFromOutsideIsJudged_data() {
    QTest::addColumn<bool>("throughInterface");
    QTest::newRow("set by a screen reader") << true;
    QTest::newRow("set by the program") << false;
}

void TestAccessibility::answerSetFromOutsideIsJudged() {
    QFETCH(bool, throughInterface);
    startLesson(0);
    auto* next = static_cast<QPushButton*>(lessonControl("btn_Continue"));
    next->click(); // to the question
    QVERIFY(state->AnswerPending);
    auto* answer = static_cast<QLineEdit*>(lessonControl("t_Answer"));
    if (throughInterface)
        face(answer)->editableTextInterface()->replaceText(0, 0, "y");
    else
        answer->setText("y");
    QCOMPARE(answer->text(), QString("y"));
    next->click();
    // "y" is accepted for "A: Yes": a short answer in small letters counts as right.
    QCOMPARE(state->RightCount, 1);
    QCOMPARE(answer->text(), QString()); // the page's end empties the box, and it stays empty
}

// An empty control name stands for the window itself, whose accessible name is then its title.
void TestAccessibility::roles_data() {
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("control");
    QTest::addColumn<QAccessible::Role>("role");
    QTest::addColumn<QString>("name");

    QTest::newRow("lesson window") << "lesson"
                                   << "" << QAccessible::Window << "First";
    QTest::newRow("index window") << "index"
                                  << "" << QAccessible::Window
                                  << "Pemberlin Bridge Tutor - Lesson Index";
    QTest::newRow("glossary window") << "glossary"
                                     << "" << QAccessible::Window << "Glossary";
    QTest::newRow("bidding box") << "lesson"
                                 << "p_BidBox" << QAccessible::Grouping << "Bidding";
    QTest::newRow("lesson frame") << "lesson"
                                  << "p_LessonFrame" << QAccessible::Grouping << "Lesson page";
    QTest::newRow("button bar") << "lesson"
                                << "p_ButtonBox" << QAccessible::Grouping << "Lesson buttons";
    QTest::newRow("picture") << "lesson"
                             << "Picture2" << QAccessible::Graphic << "Picture";
    QTest::newRow("smaller marker") << "lesson"
                                    << "p_Fontsize(0)" << QAccessible::Button << "Smaller text";
    // The name is the text of the label beside the box, so changing that label changes what is
    // read here.
    QTest::newRow("answer box named by its label")
        << "lesson"
        << "t_Answer" << QAccessible::EditableText << "Enter Answers:";
    QTest::newRow("lesson list") << "index"
                                 << "Lessons" << QAccessible::List << "Lessons";
}

void TestAccessibility::roles() {
    QFETCH(QString, window);
    QFETCH(QString, control);
    QFETCH(QAccessible::Role, role);
    QFETCH(QString, name);
    startLesson(0);
    // Opened for every row, as the glossary rows need its window and the others are not disturbed
    // by it.
    program->showGlossary();
    QWidget* top = window == "lesson"  ? static_cast<QWidget*>(program->lessonWindow())
                   : window == "index" ? static_cast<QWidget*>(program->indexWindow())
                                       : program->glossaryWindow();
    QWidget* widget = control.isEmpty() ? top : top->findChild<QWidget*>(control);
    QVERIFY(widget);
    QCOMPARE(face(widget)->role(), role);
    QCOMPARE(face(widget)->text(QAccessible::Name), name);
}

// The suit pictures and the hidden corner spot are not in the tree; all else is.
void TestAccessibility::decorationsAreLeftOut() {
    TblForm* window = startLesson(0);
    QAccessibleInterface* iface = face(window);
    // Holds the widgets behind the children, so the checks below can ask for a control by its
    // object whatever its index is.
    QSet<QObject*> children;
    for (int i = 0; i < iface->childCount(); ++i) {
        QAccessibleInterface* child = iface->child(i);
        // Going down to a child and back up must agree: a reader that starts at a control finds
        // its way through parent and indexOfChild. Leaving out decorations shifts the indexes,
        // which makes a mismatch easy to cause.
        QCOMPARE(iface->indexOfChild(child), i);
        QCOMPARE(child->parent(), iface);
        children << child->object();
    }
    // Each of these still has an interface of its own when asked directly; what counts is that the
    // window does not list it. Command1 is looked up in the lesson window, and the index has a
    // control of the same name.
    for (const char* left : {"p_Suits", "Picture1", "Command1"}) {
        QWidget* widget = lessonControl(left);
        QVERIFY(!children.contains(widget));
        QCOMPARE(iface->indexOfChild(face(widget)), -1);
    }
    for (const char* kept : {"L_Hands(1)", "L_Vul", "t_Answer", "p_BidBox", "p_Fontsize(1)",
                             "p_LessonFrame"})
        QVERIFY2(children.contains(lessonControl(kept)), kept);
}

void TestAccessibility::lessonEntryStartsLesson() {
    IndexForm* index = program->indexWindow();
    auto* list = index->findChild<QListWidget*>("Lessons");
    QAccessibleInterface* iface = face(list);
    QCOMPARE(iface->childCount(), 2);
    QAccessibleInterface* second = iface->child(1);
    QCOMPARE(second->role(), QAccessible::ListItem);
    QCOMPARE(second->text(QAccessible::Name), QString("Second"));
    QCOMPARE(second->parent(), iface);
    QCOMPARE(iface->indexOfChild(second), 1);

    // The selected entry says so, and is the list's focus while the list has it.
    index->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(index));
    list->setFocus();
    list->setCurrentRow(1);
    // The very same interface object is expected as from child(1), not just an equal one.
    QCOMPARE(iface->focusChild(), second);
    QVERIFY(second->state().selected);
    QVERIFY(second->state().focused);
    QVERIFY(!iface->child(0)->state().selected);

    // Its press action does what a double-click does.
    QAccessibleActionInterface* actions = second->actionInterface();
    QVERIFY(actions);
    QCOMPARE(actions->actionNames(), QStringList{QAccessibleActionInterface::pressAction()});
    // The selection moves away first, so the check of currentRow below shows that the action
    // itself selects the entry it starts.
    list->setCurrentRow(0);
    actions->doAction(QAccessibleActionInterface::pressAction());
    // No lesson has been started in this test, so the window is null until the action takes
    // effect.
    QTRY_VERIFY(program->lessonWindow());
    QCOMPARE(state->LessonNumber, 2);
    QCOMPARE(list->currentRow(), 1);
    QCOMPARE(program->lessonWindow()->windowTitle(), QString("Second"));
}

// The glossary's lines on screen, its entries for a screen reader: the term with its
// explanation, no blank items; the current line's entry is the current item.
void TestAccessibility::glossaryIsReadByEntry() {
    program->showGlossary();
    QWidget* glossary = program->glossaryWindow();
    auto* list = glossary->findChild<QListView*>("List1");
    QCOMPARE(list->model()->rowCount(), 5); // two lines, a blank, two lines
    QAccessibleInterface* iface = face(list);
    QCOMPARE(iface->childCount(), 2);
    // The entry joins its two lines and reduces the runs of spaces to one: "Ace  the highest card"
    // and "     of a suit" become one sentence.
    QCOMPARE(iface->child(0)->text(QAccessible::Name), QString("Ace the highest card of a suit"));
    QCOMPARE(iface->child(1)->text(QAccessible::Name), QString("Bid a call that names a contract"));
    QCOMPARE(iface->indexOfChild(iface->child(1)), 1);
    glossary->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(glossary));
    list->setFocus();
    // Rows 0 and 1 belong to "Ace", 2 is the blank, 3 and 4 belong to "Bid". A line that carries
    // on an entry must therefore lead to the same child as its first line.
    list->setCurrentIndex(list->model()->index(4, 0)); // the second entry's second line
    QCOMPARE(iface->focusChild(), iface->child(1));
    QVERIFY(iface->child(1)->state().focused);
}

void TestAccessibility::markerShortcuts_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("direction");
    QTest::newRow("Ctrl+minus") << int(Qt::Key_Minus) << -1;
    QTest::newRow("Ctrl+plus") << int(Qt::Key_Plus) << 1;
    // On keyboards where plus is typed as Shift and the equals key, this lets the student enlarge
    // the text without Shift.
    QTest::newRow("Ctrl+equal") << int(Qt::Key_Equal) << 1;
}

void TestAccessibility::markerShortcuts() {
    QFETCH(int, key);
    QFETCH(int, direction);
    TblForm* window = startLesson(0);
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window));
    const double before = QFontInfo(lessonControl("L_Text")->font()).pointSizeF();
    // Sent to the answer box, where a student's focus usually is. The shortcut must work from
    // there and leave no "+", "-" or "=" in the answer, as the last check shows.
    QTest::keyClick(lessonControl("t_Answer"), Qt::Key(key), Qt::ControlModifier);
    const double after = QFontInfo(lessonControl("L_Text")->font()).pointSizeF();
    // Reduces the change to 1, -1 or 0. A font already at its limit would give 0 and fail, so the
    // starting size must leave room for a step each way.
    QCOMPARE(after > before ? 1 : after < before ? -1 : 0, direction);
    QCOMPARE(state->LessonFontSize, after);
    QCOMPARE(static_cast<QLineEdit*>(lessonControl("t_Answer"))->text(), QString());
}

void TestAccessibility::markerPressAction() {
    startLesson(0);
    const double before = QFontInfo(lessonControl("L_Text")->font()).pointSizeF();
    QAccessibleActionInterface* larger = face(lessonControl("p_Fontsize(1)"))->actionInterface();
    const QString press = QAccessibleActionInterface::pressAction();
    QCOMPARE(larger->keyBindingsForAction(press),
             QStringList{QKeySequence(Qt::CTRL | Qt::Key_Plus).toString(QKeySequence::NativeText)});
    larger->doAction(press);
    // The action may act later through the event loop, so the size is awaited. The check after it
    // shows that the marker still displays "+" and not its spoken name.
    QTRY_VERIFY(state->LessonFontSize > before);
    QCOMPARE(qobject_cast<QLabel*>(lessonControl("p_Fontsize(1)"))->text(), QString("+"));
}

void TestAccessibility::lessonChangeToldWithItsPage_data() {
    QTest::addColumn<bool>("back");
    QTest::addColumn<QString>("told");
    QTest::addColumn<QString>("caption");
    // The order told is the title, the page's text, then what changed on the table. "Second" is a
    // single page, so the line for its end comes with it, and the deal from "First" is reported as
    // cleared.
    QTest::newRow("Continue into the next lesson")
        << false
        << "Lesson: Second.\nSecond lesson.\n\n<End of \"Second\">\n"
           "The table is cleared. Picture: A chart of the points."
        << "Second";
    // Going back lands on the last page of "First", its question, and not on the deal where the
    // lesson begins.
    QTest::newRow("Go Back into the lesson before")
        << true << "Lesson: First.\nQuestion?\nThe picture is taken away."
        << "First";
}

// A lesson that begins in an open window is told once, with its page; the window's title,
// which a screen reader cannot be told, only shows it.
void TestAccessibility::lessonChangeToldWithItsPage() {
    QFETCH(bool, back);
    QFETCH(QString, told);
    QFETCH(QString, caption);
    TblForm* window = startLesson(0);
    auto* page = static_cast<LessonPage*>(lessonControl("p_LessonText"));
    auto* next = static_cast<QPushButton*>(lessonControl("btn_Continue"));
    next->click(); // the question
    QTest::keyClicks(lessonControl("t_Answer"), "Yes");
    next->click(); // judged, on to the page's end
    next->click(); // the lesson's score
    next->click(); // the next lesson's title flashes
    QTRY_VERIFY(!window->isFlashing());
    // Checked in both rows, so that the row that goes back is known to have reached the second
    // lesson first.
    QVERIFY2(page->newestPart().startsWith("Lesson: Second."), qPrintable(page->newestPart()));
    if (back) static_cast<QPushButton*>(lessonControl("btn_Back"))->click();
    // Going back may flash the title too; in the other row nothing flashes and this passes at
    // once.
    QTRY_VERIFY(!window->isFlashing());
    QCOMPARE(window->windowTitle(), caption);
    QCOMPARE(page->newestPart(), told);
    // Once: the next step in the same lesson tells no title.
    if (!back) {
        QCOMPARE(face(lessonControl("Picture2"))->text(QAccessible::Name),
                 QString("Picture: A chart of the points"));
        // "Second" has no later page, so only the row that went back can show that a further step
        // leaves the title out.
        return;
    }
    // After going back the question can be answered again, and judging it adds a part without a
    // change of lesson.
    QTest::keyClicks(lessonControl("t_Answer"), "Yes");
    next->click();
    QVERIFY2(!page->newestPart().contains("Lesson:"), qPrintable(page->newestPart()));
}

// The lesson list tells the window at a glance as it takes the focus: the course, the selected
// lesson, and the news of a load until the student moves on; its entries tell only their own.
void TestAccessibility::indexAtAGlance() {
    IndexForm* index = program->indexWindow();
    auto* list = index->findChild<QListWidget*>("Lessons");
    QAccessibleInterface* iface = face(list);
    QCOMPARE(iface->text(QAccessible::Description),
             QString("Course loaded: ACCESS - Access test, 2 lessons. Lesson 1 selected: First."));
    index->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(index));
    list->setFocus();
    // A real key press stands for the student moving on: "Course loaded:" becomes plain "Course",
    // and the selected lesson changes from 1 to 2.
    QTest::keyClick(list, Qt::Key_Down);
    QCOMPARE(iface->text(QAccessible::Description),
             QString("Course ACCESS - Access test, 2 lessons. Lesson 2 selected: Second."));
    QCOMPARE(iface->child(1)->text(QAccessible::Description), QString());
    index->showReview(true, 3);
    // Only the end is compared, as the review count is added after the course and the selected
    // lesson.
    QVERIFY(iface->text(QAccessible::Description).endsWith(" 3 questions due for review."));
}

// Tab goes from the list down the buttons as they stand on the screen.
void TestAccessibility::indexTabOrder() {
    IndexForm* index = program->indexWindow();
    // Done before the walk because the expected order includes b_Review.
    index->showReview(true, 1);
    QWidget* const first = index->findChild<QWidget*>("Lessons");
    QStringList order;
    QWidget* at = first;
    // The focus chain is a ring, so the walk ends when it comes round to the list. The test stands
    // at the bottom because the list is both the first stop and the mark for the end.
    do {
        // isVisibleTo asks whether the widget would show if the index did, so the result does not
        // depend on the window being on screen. Controls that Tab passes over are left out.
        if ((at->focusPolicy() & Qt::TabFocus) && at->isVisibleTo(index)) order << at->objectName();
        at = at->nextInFocusChain();
    } while (at != first);
    // The whole order is compared, so a new button that takes the Tab key must be added here at
    // its place.
    QCOMPARE(order,
             (QStringList{"Lessons", "Command1", "b_Resume", "b_Review", "b_Help", "bQuit"}));
}

// The introduction of a first run: no blank items, and keys for what it asks, each the
// accelerator of an index button.
void TestAccessibility::introductionInKeyboardWords() {
    // Reads the introduction in the source tree, not one from the temporary folder, so a change to
    // that text can fail this test.
    const QStringList lines = ReadIntroduction(SOURCE_DIR "/data/");
    // Without a lower limit an unread file would give no lines, and the loop below would pass
    // without checking anything.
    QVERIFY(lines.size() > 5);
    QStringList accelerators;
    // Takes the letter after the first "&": "&Quit" would give "Q". A button without "&" adds an
    // empty string, which no captured key can equal.
    for (QPushButton* button : program->indexWindow()->findChildren<QPushButton*>())
        accelerators << button->text().section('&', 1).left(1).toUpper();
    // Only the accelerators were put in capitals, so the introduction must write its keys that way
    // too: "Alt+q" would not be found.
    static const QRegularExpression key("Alt\\+(\\w)");
    for (const QString& line : lines) {
        QVERIFY2(!line.trimmed().isEmpty(), "a blank item");
        QVERIFY2(!line.contains("click", Qt::CaseInsensitive), qPrintable(line));
        for (const QRegularExpressionMatch& m : key.globalMatch(line))
            QVERIFY2(accelerators.contains(m.captured(1)), qPrintable(line));
    }
}

// Widgets and their accessible interfaces need a QApplication, which this macro creates before the
// tests run.
QTEST_MAIN(TestAccessibility)
#include "test_accessibility.moc"
