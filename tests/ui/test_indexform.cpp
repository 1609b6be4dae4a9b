// The index window: choosing a course, the list, and starting a lesson.
#include "FakeDialogs.h"
#include "core/lesson/ProgramState.h"
#include "ui/Appearance.h"
#include "ui/INDEXFRM.h"
#include "ui/Program.h"
#include "ui/TBLFORM.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

class TestIndexForm : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void loadsCourseThroughDialog();
    void doubleClickAndEnterStartLesson();
    void focusInListAfterLoad();
    void resumeShowsThePageWithItsTable();
    void failedLoadShowsMessage_data();
    void failedLoadShowsMessage();
    void cancelledDialogChangesNothing();
    void hourglassOnlyOnceALoadIsSeen();

private:
    // A shown index window with the test course chosen through its dialog.
    void chooseCourse(IndexForm& form, FakeDialogs& dialogs);
    QTemporaryDir dir;
};

void TestIndexForm::initTestCase() {
    Appearance::SetUp(*qApp);
    QVERIFY(QFile::copy(FIXTURES "PLAY.LMC", dir.filePath("PLAY.LMC")));
}

void TestIndexForm::chooseCourse(IndexForm& form, FakeDialogs& dialogs) {
    form.show();
    dialogs.nextFile = dir.filePath("PLAY.LMC");
    form.findChild<QPushButton*>("Command1")->click();
}

void TestIndexForm::loadsCourseThroughDialog() {
    ProgramState state;
    FakeDialogs dialogs;
    IndexForm form(state, dialogs);
    chooseCourse(form, dialogs);

    QCOMPARE(state.CoursePath, dir.path() + '/');
    QCOMPARE(state.CourseName, QString("PLAY.LMC"));
    QCOMPARE(form.findChild<QLabel*>("L_LessonDir")->text(), QString("PLAY - Play test"));
    auto* list = form.findChild<QListWidget*>("Lessons");
    QCOMPARE(list->count(), 2);
    QCOMPARE(list->item(1)->text(), QString("Second"));
    QCOMPARE(list->currentRow(), 0);
    // The list asks for an installed face by name, so the face shown is the one asked for.
    QCOMPARE(QFontInfo(list->font()).family(), list->font().family());
    QVERIFY(dialogs.messages.isEmpty());
    QCOMPARE(QApplication::overrideCursor(), nullptr);
}

void TestIndexForm::doubleClickAndEnterStartLesson() {
    ProgramState state;
    FakeDialogs dialogs;
    Program program(state, dialogs);
    IndexForm& form = *program.indexWindow();
    chooseCourse(form, dialogs);
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    auto* list = form.findChild<QListWidget*>("Lessons");

    list->setCurrentRow(1);
    state.AnswerPending = true;
    const QRect second = list->visualItemRect(list->item(1));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, second.center());
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, second.center());
    QCOMPARE(state.LessonNumber, 2);
    QVERIFY(!state.AnswerPending);
    QVERIFY(program.lessonWindow());
    QCOMPARE(program.lessonWindow()->windowTitle(), QString("Second"));
    QCOMPARE(state.CurrentLine, 16); // the lesson window played on from line 12

    list->setFocus();
    list->setCurrentRow(0);
    QTest::keyClick(list, Qt::Key_Return);
    QCOMPARE(state.LessonNumber, 1);
    // A start with the window open begins the lesson there, under its own name.
    QCOMPARE(state.LessonTop, 4);
    QCOMPARE(program.lessonWindow()->windowTitle(), QString("First"));
    QCOMPARE(state.LessonCaption, QString("First"));
    QCOMPARE(QApplication::overrideCursor(), nullptr);
}

// Enter after a course has loaded starts its selected lesson; it does not open the file
// dialog again from the button that loaded it.
void TestIndexForm::focusInListAfterLoad() {
    ProgramState state;
    FakeDialogs dialogs;
    Program program(state, dialogs);
    IndexForm& form = *program.indexWindow();
    form.show();
    auto* load = form.findChild<QPushButton*>("Command1");
    load->setFocus(); // as the click on it leaves it
    chooseCourse(form, dialogs);
    auto* list = form.findChild<QListWidget*>("Lessons");
    QCOMPARE(form.focusWidget(), list);
    QTest::keyClick(list, Qt::Key_Return);
    QCOMPARE(dialogs.dialogsShown, 1);
    QVERIFY(program.lessonWindow());
    QCOMPARE(program.lessonWindow()->windowTitle(), QString("First"));
}

// Resume, after a restart, into a question whose deal and auction earlier pages set up: the
// lesson window shows them. Resume again with the window open: the window shows the resumed
// page at once, with its table rebuilt.
void TestIndexForm::resumeShowsThePageWithItsTable() {
    ProgramState state;
    FakeDialogs dialogs;
    Program program(state, dialogs);
    IndexForm& form = *program.indexWindow();
    form.show();
    form.loadCourse(FIXTURES "RESUME.LMC");
    state.LessonCaption = "Two"; // as the settings hold them
    state.LessonNumber = 2;
    state.LessonTop = 40;
    auto* resume = form.findChild<QPushButton*>("b_Resume");
    resume->click();
    TblForm* lesson = program.lessonWindow();
    QVERIFY(lesson);
    const auto shown = [&](const char* name) { return lesson->findChild<QLabel*>(name)->text(); };
    QCOMPARE(shown("L_Text"), QString("Open?\n"));
    QCOMPARE(shown("L_Hands(3)"), QString("S AKQ\nH 432\nD 5432\nC 432\n\n"));
    QCOMPARE(shown("L_Bids(3)"), QString("2S\n"));
    QCOMPARE(shown("L_Vul"), QString("Vulnerability: None"));
    QVERIFY(lesson->findChild<QWidget*>("Picture2")->isVisibleTo(lesson));

    lesson->findChild<QLineEdit*>("t_Answer")->setText("y");
    auto* next = lesson->findChild<QPushButton*>("btn_Continue");
    next->click(); // judged, on to the erase page's pause
    next->click();
    QCOMPARE(shown("L_Bids(3)"), QString());
    state.LessonTop = 30; // the "[+]" page
    resume->click();
    QCOMPARE(program.lessonWindow(), lesson);
    QCOMPARE(state.LessonTop, 28);
    QCOMPARE(shown("L_Bids(1)"), QString("1S\nPass\n"));
    QCOMPARE(shown("L_Bids(3)"), QString("2S\n"));
    QCOMPARE(shown("L_Hands(3)"), QString("S AKQ\nH 432\nD 5432\nC 432\n\n"));
}

void TestIndexForm::failedLoadShowsMessage_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes"); // a folder of that name when null
    QTest::addColumn<QString>("reason");   // the line after the program's two
    QTest::newRow("no dot in the name")
        << "NODOT" << QByteArray("Title\r\n") << "The file name has no \".\".";
    QTest::newRow("empty") << "EMPTY.LMC" << QByteArray("") << "The file is empty.";
    QTest::newRow("no lesson list") << "NOLIST.LMC" << QByteArray("Title\r\nx\r\nA\r\n")
                                    << "No lesson list: no \"//\" line closes the lesson titles.";
    QTest::newRow("a folder") << "FOLDER.LMC" << QByteArray() << "Not a regular file.";
    // Text of another kind is named as what it is, with the way to mend it.
    const QString utf16 = "The file is UTF-16 text (two bytes a character), which is not read: "
                          "save it as UTF-8 or as Windows-1252 (ANSI) text.";
    const QString course = "Title\r\nx\r\nLesson\r\n//\r\n\r\nLesson:\r\n";
    QByteArray littleEndian("\xFF\xFE");
    for (const QChar c : course) littleEndian += QByteArray(1, char(c.unicode())) + '\0';
    QTest::newRow("UTF-16 with a byte order mark") << "WIDE.LMC" << littleEndian << utf16;
    QByteArray bigEndian;
    for (const QChar c : course) bigEndian += QByteArray(1, '\0') + char(c.unicode());
    QTest::newRow("UTF-16 without one") << "WIDE2.LMC" << bigEndian << utf16;
    QTest::newRow("CR line ends")
        << "MAC.LMC" << QByteArray(course.toLatin1()).replace("\r\n", "\r")
        << "The file's lines end with a carriage return (CR) alone, so it reads as one line: "
           "save it with CR LF or LF line ends.";
}

void TestIndexForm::failedLoadShowsMessage() {
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, reason);
    ProgramState state;
    FakeDialogs dialogs;
    IndexForm form(state, dialogs);
    form.show();
    const QString path = dir.filePath(name);
    if (bytes.isNull()) {
        QVERIFY(QDir().mkpath(path));
    } else {
        QFile bad(path);
        QVERIFY(bad.open(QIODevice::WriteOnly));
        bad.write(bytes);
    }
    dialogs.nextFile = path;
    form.findChild<QPushButton*>("Command1")->click();
    QCOMPARE(dialogs.messages, QStringList{"Error trying to open " + path +
                                           "\rMake sure the path and file exist.\r" + reason});
    QCOMPARE(QApplication::overrideCursor(), nullptr);
}

void TestIndexForm::cancelledDialogChangesNothing() {
    ProgramState state;
    state.CourseName = "KEEP.LMC";
    FakeDialogs dialogs;
    IndexForm form(state, dialogs);
    form.findChild<QPushButton*>("Command1")->click();
    QCOMPARE(state.CourseName, QString("KEEP.LMC"));
    QVERIFY(dialogs.messages.isEmpty());
}

// A load shows the hourglass only once it has lasted 100 ms, and its end restores the pointer.
void TestIndexForm::hourglassOnlyOnceALoadIsSeen() {
    {
        LateBusyCursor busy;
        busy.check();
        QCOMPARE(QApplication::overrideCursor(), nullptr);
        QThread::msleep(150);
        busy.check();
        QVERIFY(QApplication::overrideCursor());
        QCOMPARE(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
        busy.check(); // once only
    }
    QCOMPARE(QApplication::overrideCursor(), nullptr);
}

QTEST_MAIN(TestIndexForm)
#include "test_indexform.moc"
