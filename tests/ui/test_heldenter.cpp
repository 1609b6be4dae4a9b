// Enter held down: its repeats act in the window of the first press, and nowhere else.
#include "FakeDialogs.h"
#include "core/lesson/CourseInstall.h"
#include "core/lesson/ProgramState.h"
#include "ui/Appearance.h"
#include "ui/INDEXFRM.h"
#include "ui/Program.h"
#include "ui/TBLFORM.h"

#include <QKeyEvent>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QWindow>
#include <QtTest>

namespace {
// An Enter as the window system delivers it to a window, at `time` milliseconds.
void enter(QWidget* window, QEvent::Type type, quint64 time, bool flaggedRepeat = false) {
    QKeyEvent key(type, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"), flaggedRepeat);
    key.setTimestamp(time);
    QCoreApplication::sendEvent(window->windowHandle(), &key);
}
} // namespace

class TestHeldEnter : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void repeatAfterDialogDoesNothing_data();
    void repeatAfterDialogDoesNothing();
    void heldInOneWindowRepeats();
    void heldIntoTheLessonDoesNotStep();

private:
    // Whether the lesson list or the Load button acted on Enter.
    bool acted(const QString& target) const {
        return target == "list" ? program->lessonWindow() != nullptr : dialogs.dialogsShown > 0;
    }
    QTemporaryDir dir;
    std::unique_ptr<ProgramState> state;
    FakeDialogs dialogs;
    std::unique_ptr<Program> program;
};

void TestHeldEnter::initTestCase() {
    Appearance::SetUp(*qApp);
    TblForm::setFlashPauses(0, 0);
    QFile course(dir.filePath("C.LMC"));
    QVERIFY(course.open(QIODevice::WriteOnly));
    course.write("Course\r\nx\r\nOne\r\n//\r\n\r\nOne:\r\n\r\nText.\r\n//\r\n\r\nMore.\r\n//"
                 "\r\n\r\n[End]\r\n");
}

void TestHeldEnter::init() {
    state = std::make_unique<ProgramState>();
    dialogs = FakeDialogs();
    program = std::make_unique<Program>(*state, dialogs);
    SetCourseFromPath(*state, dir.filePath("C.LMC"));
    program->indexWindow()->loadCourse();
    program->indexWindow()->show();
}

void TestHeldEnter::cleanup() {
    program.reset();
}

void TestHeldEnter::repeatAfterDialogDoesNothing_data() {
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("repeat");
    for (const char* target : {"list", "Load"}) {
        QTest::addRow("%s, repeat flagged", target) << target << "flagged";
        QTest::addRow("%s, repeat unflagged, at its release's time", target) << target << "timed";
    }
}

// Enter pressed in a dialog, which closes on it, so that the program never sees its release;
// the key is held, and its repeats reach the index window. Only a fresh press acts there.
void TestHeldEnter::repeatAfterDialogDoesNothing() {
    QFETCH(QString, target);
    QFETCH(QString, repeat);
    IndexForm* index = program->indexWindow();
    if (target == "list")
        index->findChild<QListWidget*>("Lessons")->setFocus();
    else
        index->findChild<QPushButton*>("Command1")->setFocus();
    QWidget dialog;
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    enter(&dialog, QEvent::KeyPress, 1000);
    dialog.hide();

    const bool flagged = repeat == "flagged";
    enter(index, QEvent::KeyRelease, 1500, flagged);
    enter(index, QEvent::KeyPress, 1500, flagged);
    QVERIFY(!acted(target));

    enter(index, QEvent::KeyPress, 2000); // its release went elsewhere too
    QVERIFY(acted(target));
}

void TestHeldEnter::heldInOneWindowRepeats() {
    IndexForm* index = program->indexWindow();
    index->findChild<QPushButton*>("Command1")->setFocus();
    enter(index, QEvent::KeyPress, 1000);
    enter(index, QEvent::KeyRelease, 1500, true);
    enter(index, QEvent::KeyPress, 1500, true);
    enter(index, QEvent::KeyRelease, 1540);
    enter(index, QEvent::KeyPress, 1540);
    QCOMPARE(dialogs.dialogsShown, 3);
}

// A fresh Enter in the list opens the lesson; held on, it does not step through it.
void TestHeldEnter::heldIntoTheLessonDoesNotStep() {
    IndexForm* index = program->indexWindow();
    index->findChild<QListWidget*>("Lessons")->setFocus();
    enter(index, QEvent::KeyPress, 1000);
    TblForm* lesson = program->lessonWindow();
    QVERIFY(lesson);
    QVERIFY(QTest::qWaitForWindowExposed(lesson));
    const int line = state->CurrentLine;
    enter(lesson, QEvent::KeyRelease, 1500, true);
    enter(lesson, QEvent::KeyPress, 1500, true);
    QCOMPARE(state->CurrentLine, line);
    enter(lesson, QEvent::KeyRelease, 1540);
    enter(lesson, QEvent::KeyPress, 2000);
    QVERIFY(state->CurrentLine != line);
}

QTEST_MAIN(TestHeldEnter)
#include "test_heldenter.moc"
