// Start-up, Help, Resume and Quit of the index window, and Quit from the lesson window.
#include "FakeDialogs.h"
#include "TestFiles.h"
#include "core/lesson/ProgramState.h"
#include "ui/Appearance.h"
#include "ui/INDEXFRM.h"
#include "ui/Program.h"
#include "ui/TBLFORM.h"
#include "ui/TextWindow.h"

#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <sys/stat.h>

namespace {
// Drives the whole program through its index and lesson windows and checks what lands in the
// shared ProgramState, in the settings file and in the recorded messages. init() gives each test,
// and each data row, an empty folder and a fresh state; a test puts its files there, calls
// start(), clicks buttons found by object name and compares. Files must be in place before
// start(), since start-up acts on them at once. Fake dialogs stand in for the real ones, except
// where the desktop's opener or the message box is itself under test.
const QString ViewerMissing = "NOTEPAD.EXE could not be found for viewing the LUMETRIX.TXT "
                              "file. Use some other file viewing utility to view the file.";

// The program's own dialogs, except that messages are recorded instead of shown.
class RecordingDialogs : public StandardDialogs {
public:
    // An empty path, so that no file dialog can open and hold up the run.
    QString chooseCourseFile(QWidget*) override { return {}; }
    // Showing the guide is not overridden, so Help still goes through the real viewer code of
    // StandardDialogs.
    void showMessage(QWidget*, const QString& text) override { messages << text; }
    QStringList messages;
};

// PATH for the lifetime of the guard.
class PathGuard {
public:
    // The old value is read in the initializer, before the body overwrites it. The variable
    // belongs to the whole process and is inherited by the programs it starts.
    explicit PathGuard(const QString& path) : saved(qgetenv("PATH")) {
        qputenv("PATH", path.toLocal8Bit());
    }
    ~PathGuard() { qputenv("PATH", saved); }

private:
    QByteArray saved;
};

// Texts from the top row down, blank rows included, so a comparison also checks the order and the
// number of entries.
QStringList entries(IndexForm& form) {
    QStringList items;
    auto* list = form.findChild<QListWidget*>("Lessons");
    for (int row = 0; row < list->count(); ++row) items << list->item(row)->text();
    return items;
}
} // namespace

class TestStartup : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void firstRunShowsIntroduction();
    void firstRunWithoutIntroduction();
    void emptyCurrentCourseLoadsNothing();
    void savedCourseGoneShowsMessageAndGoesOn();
    void savedCourseLoadsAndResumes();
    void resumeOnFirstRun();
    void help();
    void helpThroughTheDesktopOpener_data();
    void helpThroughTheDesktopOpener();
    void helpInItsOwnWindow();
    void quitFromIndexWritesSevenKeys();
    void quitFromLessonWritesEightThenSeven();
    void hiddenAreaReloadsEditedCourse();
    void failedLoadKeepsCourseInUse();
    void courseGivenAtStartUp_data();
    void courseGivenAtStartUp();
    void unusableSettingsPathStillPlaysAndQuits_data();
    void unusableSettingsPathStillPlaysAndQuits();
    void messageOfALongPathFitsTheScreen_data();
    void messageOfALongPathFitsTheScreen();

private:
    std::unique_ptr<Program> start();
    // Loads the test course and opens its first lesson page in the lesson window.
    QPointer<TblForm> openLesson(Program& program);
    // The program works on *state by reference, so a state may be replaced only once the program
    // using it is gone. Here init() does so between tests, when their local programs have ended.
    std::unique_ptr<QTemporaryDir> dir;
    std::unique_ptr<ProgramState> state;
    FakeDialogs dialogs;
};

void TestStartup::initTestCase() {
    Appearance::SetUp(*qApp);
    // Set on the class, so it holds for the lesson windows of all tests. Flashing still runs
    // through the event loop, which is why some tests wait for isFlashing() to end.
    TblForm::setFlashPauses(0, 0);
}

// Qt Test calls this before each test function and before each row of one with data, so nothing
// written by one row reaches the next.
void TestStartup::init() {
    dir = std::make_unique<QTemporaryDir>();
    state = std::make_unique<ProgramState>();
    QDir(dir->path()).mkdir("program");
    QDir(dir->path()).mkdir("config");
    // The closing slash is needed: file names are appended to ProgramFolder directly, as in
    // ProgramFolder + "INTRO.NFO".
    state->ProgramFolder = dir->filePath("program") + '/';
    state->SettingsFile = dir->filePath("config/Lumetrix.INI");
    dialogs = FakeDialogs();
    // Two lessons, the second with a pause between its two texts, so a test can tell a page that
    // stopped at the pause ("Two.") from one that ran on to "Three.".
    put(dir->filePath("COURSE.LMC"),
        "Course\r\nx\r\nBasics\r\nTrumps\r\n//\r\n\r\nBasics:\r\n\r\n"
        "One.\r\n//\r\n\r\nTrumps:\r\n\r\nTwo.\r\n[Pause]\r\nThree.\r\n"
        "//\r\n\r\n[End]\r\n");
}

// The events of start-up that the tests check at once, such as the list's entries and the
// messages, are over when this returns. The caller owns the program and with it the windows'
// lifetime.
std::unique_ptr<Program> TestStartup::start() {
    auto program = std::make_unique<Program>(*state, dialogs);
    program->startUp();
    return program;
}

QPointer<TblForm> TestStartup::openLesson(Program& program) {
    state->CoursePath = dir->path() + '/';
    state->CourseName = "COURSE.LMC";
    program.indexWindow()->loadCourse();
    state->CurrentLine = 4;
    state->LessonNumber = 1;
    program.resumeFromGlossary();
    return program.lessonWindow();
}

// With no settings file the introduction's lines fill the lesson list, the blank one as an empty
// entry, while the folder label stays empty because no course is loaded.
void TestStartup::firstRunShowsIntroduction() {
    put(state->ProgramFolder + "INTRO.NFO", "Welcome to the tutor.\r\n\r\nLoad a course.\r\n");
    auto program = start();
    IndexForm* form = program->indexWindow();
    QCOMPARE(entries(*form), QStringList({"Welcome to the tutor.", "", "Load a course."}));
    QVERIFY(form->findChild<QLabel*>("Label1")->text().startsWith(
        "Course Selected\n\n\nLoad a Course"));
    QCOMPARE(form->findChild<QLabel*>("L_LessonDir")->text(), QString());
    QVERIFY(dialogs.messages.isEmpty());
    // Null means that Qt's stack of override cursors is empty, so each wait cursor set on the way
    // was taken off again.
    QCOMPARE(QApplication::overrideCursor(), nullptr);
}

void TestStartup::firstRunWithoutIntroduction() {
    auto program = start();
    IndexForm* form = program->indexWindow();
    QVERIFY(entries(*form).isEmpty());
    QVERIFY(dialogs.messages.isEmpty());
}

// A settings file makes this a later run even though its course is empty: the introduction is
// there but must stay out of the list, and the empty name must not be reported as a course not
// found.
void TestStartup::emptyCurrentCourseLoadsNothing() {
    put(state->ProgramFolder + "INTRO.NFO", "Not shown on a later run.\r\n");
    put(state->SettingsFile, "[Parameters]\r\nCurrent Course=\r\n");
    auto program = start();
    IndexForm* form = program->indexWindow();
    QVERIFY(entries(*form).isEmpty());
    QVERIFY(dialogs.messages.isEmpty());
}

void TestStartup::savedCourseGoneShowsMessageAndGoesOn() {
    put(state->SettingsFile,
        "[Parameters]\r\nCourse Path=" + dir->path().toUtf8() + "/\r\nCurrent Course=GONE.LMC\r\n");
    // Differs from the empty text expected below, so the comparison also fails if the hook is
    // never called.
    QString instructionsUnderMessage = "not looked at";
    // The hook runs while the message is being given, the one moment at which the order of message
    // and instructions can be seen.
    dialogs.onMessage = [&](QWidget* owner) {
        instructionsUnderMessage = owner->findChild<QLabel*>("Label1")->text();
    };
    auto program = start();
    IndexForm* form = program->indexWindow();
    QCOMPARE(dialogs.messages, QStringList{dir->filePath("GONE.LMC") + " not found."});
    QCOMPARE(instructionsUnderMessage, QString()); // the message first, then the instructions
    QVERIFY(!form->findChild<QLabel*>("Label1")->text().isEmpty());
    QCOMPARE(QApplication::overrideCursor(), nullptr);
}

void TestStartup::savedCourseLoadsAndResumes() {
    // The saved number is 1 but the caption belongs to the second lesson. Resume must end at
    // LessonNumber 2, so the caption decides; the list's current row is then 1, as rows count from
    // 0.
    put(state->SettingsFile,
        "[Parameters]\r\nLesson FontSize= 14\r\nCourse Path=" + dir->path().toUtf8() +
            "/\r\nCurrent Course=COURSE.LMC\r\nLesson Top= 11\r\n"
            "Lesson Number= 1\r\nLesson Caption=trumps\r\n");
    auto program = start();
    IndexForm* form = program->indexWindow();
    QCOMPARE(entries(*form), QStringList({"Basics", "Trumps"}));
    QCOMPARE(state->LessonFontSize, 14.0);
    form->findChild<QPushButton*>("b_Resume")->click();
    QCOMPARE(state->LessonNumber, 2); // "trumps" found ignoring case
    QCOMPARE(form->findChild<QListWidget*>("Lessons")->currentRow(), 1);
    TblForm* lesson = program->lessonWindow();
    QVERIFY(lesson);
    // Resume returns while the page may still be flashing; its text is compared once that is over.
    QTRY_VERIFY(!lesson->isFlashing());
    // Back to the top of the saved page, the title page, which plays to its pause.
    QCOMPARE(state->CurrentLine, 11);
    QCOMPARE(lesson->windowTitle(), QString("Trumps"));
    // "Three." is missing because it stands after the [Pause].
    QCOMPARE(lesson->findChild<QLabel*>("L_Text")->text(), QString("Two.\n"));
    QCOMPARE(lesson->findChild<QLabel*>("L_Text")->font().pointSizeF(), 14.0);
    delete lesson;
}

// With nothing saved and no course loaded, Resume still has to open a lesson window, at the first
// lesson and with the default top.
void TestStartup::resumeOnFirstRun() {
    auto program = start();
    IndexForm* form = program->indexWindow();
    form->findChild<QPushButton*>("b_Resume")->click();
    QCOMPARE(state->LessonNumber, 1);
    QCOMPARE(state->LessonTop, 2);
    QVERIFY(program->lessonWindow());
    delete program->lessonWindow();
}

// Three clicks on the same button: the guide missing, the guide shown, and a viewer that fails.
// The last message is made of the program's own sentence, a "\r" as line break and the reason
// given by the dialogs.
void TestStartup::help() {
    auto program = start();
    IndexForm* form = program->indexWindow();
    auto* help = form->findChild<QPushButton*>("b_Help");
    help->click();
    QCOMPARE(dialogs.messages,
             QStringList{"The LUMETRIX.TXT file was not found in " + state->ProgramFolder +
                         "\rIf it is in another directory, find it and load it "
                         "into NOTEPAD."});
    put(state->ProgramFolder + "LUMETRIX.TXT", "Help.\r\n");
    // Cleared so that the check for no messages speaks of the second click alone.
    dialogs.messages.clear();
    help->click();
    QCOMPARE(dialogs.viewed, QStringList{state->ProgramFolder + "LUMETRIX.TXT"});
    QVERIFY(dialogs.messages.isEmpty());
    dialogs.viewerStarts = false;
    help->click();
    QCOMPARE(dialogs.messages, QStringList{ViewerMissing + "\rfake-viewer could not show " +
                                           state->ProgramFolder + "LUMETRIX.TXT."});
}

void TestStartup::helpThroughTheDesktopOpener_data() {
    QTest::addColumn<QString>("folder");
    QTest::addColumn<int>("status");    // the opener's exit status; -1: there is no opener
    QTest::addColumn<bool>("regular");  // the guide is a regular file, else a pipe
    QTest::addColumn<QString>("shown"); // "opener", "own window" or the message's end
    QTest::newRow("viewer shown") << "program" << 0 << true << "opener";
    QTest::newRow("no viewer for the file") << "program" << 4 << true << "own window";
    QTest::newRow("no opener") << "program" << -1 << true << "own window";
    QTest::newRow("blanks, quotes, ; and $() in the folder")
        << "it's \"my\" help; $(exit 3) `false` *" << 0 << true << "opener";
    QTest::newRow("no viewer, and a guide that cannot be read")
        << "program" << 4 << false
        << "it ended with status 4, nor could the program's own window (not a regular file).";
}

// Help hands the file to the desktop's opener found on the path, as its one argument; what
// the opener cannot show, the program's own window shows; a guide that neither can show is
// told with what happened.
void TestStartup::helpThroughTheDesktopOpener() {
    QFETCH(QString, folder);
    QFETCH(int, status);
    QFETCH(bool, regular);
    QFETCH(QString, shown);
    state->ProgramFolder = dir->filePath(folder) + '/';
    QVERIFY(QDir().mkpath(state->ProgramFolder));
    const QString guide = state->ProgramFolder + "LUMETRIX.TXT";
    if (regular)
        put(guide, "Help.\r\n");
    else
        QCOMPARE(mkfifo(QFile::encodeName(guide).constData(), 0600), 0);
    const QString bin = dir->filePath("bin");
    const QString opened = dir->filePath("opened");
    QVERIFY(QDir().mkpath(bin));
    if (status >= 0) {
        put(bin + "/xdg-open", QString("#!/bin/sh\nprintf '%s|' \"$@\" > '%1'\nexit %2\n")
                                   .arg(opened)
                                   .arg(status)
                                   .toLocal8Bit());
        QVERIFY(QFile::setPermissions(bin + "/xdg-open", QFile::ReadOwner | QFile::ExeOwner));
    }
    const PathGuard onlyTheFake(bin);
    RecordingDialogs recording;
    Program program(*state, recording);
    program.startUp();
    program.indexWindow()->findChild<QPushButton*>("b_Help")->click();
    const auto ownWindow = [&] { return program.indexWindow()->findChild<TextWindow*>(); };

    if (shown == "own window") {
        QTRY_VERIFY(ownWindow() && ownWindow()->isVisible());
        QCOMPARE(ownWindow()->toPlainText(), QString("Help."));
        QVERIFY(recording.messages.isEmpty());
        return;
    }
    if (shown != "opener") {
        // The program's sentence, then the viewer tried, the guide's full path and what happened.
        QTRY_COMPARE(recording.messages, QStringList{ViewerMissing + "\rxdg-open could not show " +
                                                     guide + ": " + shown});
        QVERIFY(!ownWindow());
        return;
    }
    // The shell makes the file before it writes to it.
    QTRY_COMPARE(QString::fromLocal8Bit(contents(opened)), guide + "|");
    QTest::qWait(200); // room for a wrong message or window to arrive
    QVERIFY(recording.messages.isEmpty());
    QVERIFY(!ownWindow());
}

// With no opener on the path, Help shows the guide in the program's own window: read-only,
// its text readable by a screen reader from its caret, one window however often Help is
// pressed, and Escape closes it.
void TestStartup::helpInItsOwnWindow() {
    QVERIFY(QFile::copy(SOURCE_DIR "/data/LUMETRIX.TXT", state->ProgramFolder + "LUMETRIX.TXT"));
    const PathGuard noOpener(dir->filePath("no-programs-here"));
    RecordingDialogs recording;
    Program program(*state, recording);
    program.startUp();
    auto* help = program.indexWindow()->findChild<QPushButton*>("b_Help");
    help->click();
    QPointer<TextWindow> viewer;
    QTRY_VERIFY((viewer = program.indexWindow()->findChild<TextWindow*>()) && viewer->isVisible());
    QVERIFY(viewer->isWindow());
    QCOMPARE(viewer->windowTitle(), QString("LUMETRIX.TXT - Lumetrix"));
    QVERIFY(viewer->isReadOnly());
    QVERIFY(viewer->toPlainText().startsWith("LUMETRIX - A TUTOR FOR CONTRACT BRIDGE\n"));
    QVERIFY(!viewer->toPlainText().contains('\r'));
    QAccessibleInterface* read = QAccessible::queryAccessibleInterface(viewer);
    QVERIFY(read && read->textInterface());
    QVERIFY(read->state().readOnly);
    QCOMPARE(read->text(QAccessible::Name), QString("LUMETRIX.TXT"));
    QCOMPARE(read->textInterface()->text(0, 8), QString("LUMETRIX"));
    // The caret moves through the text for the reader: the keyboard reaches every line.
    QTest::keyClick(viewer, Qt::Key_Down);
    QCOMPARE(viewer->textCursor().blockNumber(), 1);
    help->click();
    QTest::qWait(100); // room for a second window to arrive
    QCOMPARE(program.indexWindow()->findChildren<TextWindow*>().size(), 1);
    QTest::keyClick(viewer, Qt::Key_Escape);
    QTRY_VERIFY(!viewer);
    QVERIFY(recording.messages.isEmpty());
}

// The count of 9 is the section line, the Number Right already in the file and the seven keys
// written. RightCount is set to 9 against the saved 4 to show that a quit from the index leaves
// that key alone.
void TestStartup::quitFromIndexWritesSevenKeys() {
    put(state->SettingsFile, "[Parameters]\r\nNumber Right= 4\r\n");
    auto program = start();
    IndexForm* form = program->indexWindow();
    state->CourseName = "COURSE.LMC";
    state->RightCount = 9;
    form->findChild<QPushButton*>("bQuit")->click();
    QVERIFY(!form->isVisible());
    const QByteArray ini = contents(state->SettingsFile);
    QVERIFY(ini.contains("Number Right= 4\r\n"));
    QVERIFY(ini.contains("Current Course=COURSE.LMC\r\n"));
    QCOMPARE(ini.count('\n'), 9);
}

void TestStartup::quitFromLessonWritesEightThenSeven() {
    auto program = start();
    IndexForm* form = program->indexWindow();
    QPointer<TblForm> lesson = openLesson(*program);
    QVERIFY(lesson);
    state->RightCount = 2;
    lesson->findChild<QPushButton*>("btn_Quit")->click();
    QTRY_VERIFY(!lesson);
    QVERIFY(!form->isVisible());
    const QByteArray ini = contents(state->SettingsFile);
    QVERIFY(ini.contains("Number Right= 2\r\n"));
    QVERIFY(ini.contains("Lesson Top= 4\r\n"));
    QCOMPARE(ini.count('\n'), 9);
    QCOMPARE(QApplication::overrideCursor(), nullptr);
}

void TestStartup::hiddenAreaReloadsEditedCourse() {
    auto program = start();
    IndexForm* form = program->indexWindow();
    QPointer<TblForm> lesson = openLesson(*program);
    put(dir->filePath("COURSE.LMC"), "Course\r\nx\r\nEdited\r\n//\r\n\r\nEdited:\r\n");
    QTest::mouseClick(lesson->findChild<QLabel*>("Command1"), Qt::LeftButton);
    QTRY_VERIFY(!lesson);
    QTRY_COMPARE(entries(*form), QStringList{"Edited"});
    QCOMPARE(form->findChild<QListWidget*>("Lessons")->currentRow(), 0);
    QVERIFY(form->isVisible()); // a reload, not a quit: only the page shown was saved
    QVERIFY(contents(state->SettingsFile).contains("Current Course=COURSE.LMC\r\n"));
}

// An empty file chosen, then a broken one, then the course edited on disk into a broken one:
// the course in use stays in the list and in the settings, so the next start loads it and
// Resume goes on in it.
void TestStartup::failedLoadKeepsCourseInUse() {
    put(state->SettingsFile, "[Parameters]\r\nCourse Path=" + dir->path().toUtf8() +
                                 "/\r\nCurrent Course=COURSE.LMC\r\nLesson Top= 13\r\n"
                                 "Lesson Number= 2\r\nLesson Caption=Trumps\r\n");
    put(dir->filePath("EMPTY.LMC"), "");
    put(dir->filePath("BROKEN.LMC"), "Broken\r\nx\r\nNo list closes\r\n");
    {
        auto program = start();
        IndexForm* form = program->indexWindow();
        const QString label = form->findChild<QLabel*>("L_LessonDir")->text();
        for (const char* bad : {"EMPTY.LMC", "BROKEN.LMC"}) {
            dialogs.nextFile = dir->filePath(bad);
            form->findChild<QPushButton*>("Command1")->click();
            QVERIFY(dialogs.messages.last().startsWith("Error trying to open " + dialogs.nextFile));
            QCOMPARE(entries(*form), QStringList({"Basics", "Trumps"}));
            QCOMPARE(form->findChild<QLabel*>("L_LessonDir")->text(), label);
            QCOMPARE(state->CourseName, QString("COURSE.LMC"));
        }
        QPointer<TblForm> lesson = openLesson(*program);
        const QByteArray good = contents(dir->filePath("COURSE.LMC"));
        put(dir->filePath("COURSE.LMC"), "Edited\r\n");
        QTest::mouseClick(lesson->findChild<QLabel*>("Command1"), Qt::LeftButton);
        QTRY_COMPARE(dialogs.messages.size(), 3);
        QCOMPARE(entries(*form), QStringList({"Basics", "Trumps"}));
        put(dir->filePath("COURSE.LMC"), good);
        form->findChild<QPushButton*>("bQuit")->click();
    }
    QVERIFY(contents(state->SettingsFile).contains("Current Course=COURSE.LMC\r\n"));

    state = std::make_unique<ProgramState>();
    state->ProgramFolder = dir->filePath("program") + '/';
    state->SettingsFile = dir->filePath("config/Lumetrix.INI");
    dialogs.messages.clear();
    auto program = start();
    QVERIFY(dialogs.messages.isEmpty());
    QCOMPARE(entries(*program->indexWindow()), QStringList({"Basics", "Trumps"}));
    program->indexWindow()->findChild<QPushButton*>("b_Resume")->click();
    QCOMPARE(state->LessonNumber, 1); // the lesson last shown
    QCOMPARE(program->lessonWindow()->windowTitle(), QString("Basics"));
    delete program->lessonWindow();
}

void TestStartup::courseGivenAtStartUp_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("text");  // the file's bytes; null: there is no file
    QTest::addColumn<QString>("lastLine"); // the message's reason; empty: the course loads
    QTest::newRow("a course") << "OTHER.lmc"
                              << QByteArray("Other\r\nx\r\nBidding\r\n//\r\n\r\n"
                                            "Bidding:\r\n\r\nOne.\r\n")
                              << "";
    QTest::newRow("an empty file") << "EMPTY.LMC" << QByteArray("") << "The file is empty.";
    QTest::newRow("no lesson list")
        << "BROKEN.lmc" << QByteArray("Broken\r\nx\r\nNo list closes\r\n")
        << "No lesson list: no \"//\" line closes the lesson titles.";
    QTest::newRow("no file") << "GONE.lmc" << QByteArray() << "";
}

// A course file given at start-up, from the command line or the file manager, is loaded as
// Load loads it, after the remembered course: it becomes the course in use, or is refused with
// the reason and the remembered course stays, in the list and in the settings.
void TestStartup::courseGivenAtStartUp() {
    QFETCH(QString, name);
    QFETCH(QByteArray, text);
    QFETCH(QString, lastLine);
    put(state->SettingsFile, "[Parameters]\r\nCourse Path=" + dir->path().toUtf8() +
                                 "/\r\nCurrent Course=COURSE.LMC\r\n");
    const QString given = dir->filePath("given/" + name);
    QVERIFY(QDir().mkpath(dir->filePath("given")));
    if (!text.isNull()) put(given, text);
    const bool loads = !text.isNull() && lastLine.isEmpty();
    {
        Program program(*state, dialogs);
        program.startUp(given);
        IndexForm* form = program.indexWindow();
        QVERIFY(form->isVisible());
        if (loads) {
            QVERIFY(dialogs.messages.isEmpty());
            QCOMPARE(entries(*form), QStringList{"Bidding"});
            QCOMPARE(form->findChild<QLabel*>("L_LessonDir")->text(), QString("OTHER - Other"));
            QCOMPARE(state->CoursePath + state->CourseName, given);
        } else {
            QCOMPARE(dialogs.messages.size(), 1);
            const QString& message = dialogs.messages[0];
            if (text.isNull())
                QCOMPARE(message, given + " not found.");
            else
                QVERIFY2(message.startsWith("Error trying to open " + given + "\r") &&
                             message.endsWith("\r" + lastLine),
                         qPrintable(message));
            QCOMPARE(entries(*form), QStringList({"Basics", "Trumps"}));
            QCOMPARE(state->CourseName, QString("COURSE.LMC"));
        }
        form->findChild<QPushButton*>("bQuit")->click();
    }
    const QByteArray kept = contents(state->SettingsFile);
    QVERIFY2(
        kept.contains("Current Course=" + (loads ? name : QString("COURSE.LMC")).toUtf8() + "\r\n"),
        kept.constData());
}

// This runs before init() makes the row's folder, so a row can hold just the end of the reason;
// the test puts the folder's path in front with filePath().
void TestStartup::unusableSettingsPathStillPlaysAndQuits_data() {
    QTest::addColumn<bool>("folder");
    QTest::addColumn<QString>("reason"); // the message's last line, after the settings path
    QTest::newRow("a folder with the settings file's name")
        << true << "config/Lumetrix.INI is not a regular file";
    QTest::newRow("a folder that cannot be made") << false << "plain is not a folder";
}

// The lessons go on, and so does the quit, but the first page shown says that the place cannot
// be saved, and the quit that the settings were not, naming the file and the reason, while the
// windows are still up.
void TestStartup::unusableSettingsPathStillPlaysAndQuits() {
    QFETCH(bool, folder);
    QFETCH(QString, reason);
    if (folder) {
        QVERIFY(QDir().mkpath(state->SettingsFile));
    } else {
        put(dir->filePath("plain"), "a file, not a folder");
        state->SettingsFile = dir->filePath("plain/Lumetrix.INI");
    }
    bool windowsUp = false;
    dialogs.onMessage = [&](QWidget* owner) { windowsUp = owner && owner->isVisible(); };
    auto program = start();
    IndexForm* form = program->indexWindow();
    QPointer<TblForm> lesson = openLesson(*program);
    lesson->findChild<QPushButton*>("btn_Continue")->click();
    QTRY_COMPARE(state->LessonCaption, QString("Trumps"));
    lesson->findChild<QPushButton*>("btn_Quit")->click();
    QTRY_VERIFY(!lesson);
    QVERIFY(!form->isVisible());
    // The place, saved at each page shown, fails first and is told once; then the quit's save.
    const QString problem = dir->filePath(reason);
    QCOMPARE(dialogs.messages,
             QStringList({"Your place in the course could not be saved.\r" + problem +
                              "\rIt is saved again at each page, and at Quit.",
                          "The settings could not be saved.\r" + problem}));
    QVERIFY(windowsUp);
    QCOMPARE(QFileInfo(state->SettingsFile).isDir(), folder);
    QCOMPARE(QApplication::overrideCursor(), nullptr);
}

void TestStartup::messageOfALongPathFitsTheScreen_data() {
    QTest::addColumn<QString>("path");
    // The repeated part has 27 characters, so 30 of them make 810, with a slash or a hyphen at
    // short intervals.
    QTest::newRow("deep folders") << "/home/student" +
                                         QString("/lessons-of-the-winter-term").repeated(30) +
                                         "/COURSE.LMC";
    // Here 600 letters in a row offer no slash, hyphen or blank to wrap at.
    QTest::newRow("one long name") << "/home/student/" + QString(600, 'n') + ".LMC";
}

// A message naming a path longer than the screen is wide wraps it, every character still there.
void TestStartup::messageOfALongPathFitsTheScreen() {
    QFETCH(QString, path);
    StandardDialogs standard;
    QRect shown, screen;
    QString text;
    // showMessage() blocks until the box is closed, so the look at it is queued beforehand and
    // runs in the box's own event loop. Size and text are copied out because the box is not
    // available after the call, and accept() is what lets the call return.
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        QVERIFY(box);
        shown = box->frameGeometry();
        screen = box->screen()->availableGeometry();
        text = box->text();
        box->accept();
    });
    standard.showMessage(nullptr,
                         "Error trying to open " + path + "\rMake sure the path and file exist.");
    QVERIFY2(shown.width() <= screen.width(),
             qPrintable(QString("%1 > %2").arg(shown.width()).arg(screen.width())));
    // Zero-width spaces, which let a long name wrap unseen, are taken out before comparing. The
    // expected text also shows the "\r" of the message turned into "\n".
    QCOMPARE(text.remove(QChar(0x200B)),
             "Error trying to open " + path + "\nMake sure the path and file exist.");
}

QTEST_MAIN(TestStartup)
#include "test_startup.moc"
