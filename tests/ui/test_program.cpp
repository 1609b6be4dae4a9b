// The program's windows: whichever goes first, the others go on safely and quit still works.
#include "FakeDialogs.h"
#include "TestFiles.h"
#include "core/lesson/CourseInstall.h"
#include "core/lesson/ProgramState.h"
#include "ui/Appearance.h"
#include "ui/GLOSFRM.h"
#include "ui/INDEXFRM.h"
#include "ui/Program.h"
#include "ui/TBLFORM.h"

#include <QApplication>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

// Opens an index, a lesson and a glossary window on one small course, then takes them away in
// every order, one test row for each. The course and glossary files are written once and shared by
// the rows, while the state, dialogs and program are built anew in each. A row passes when no
// top-level widget outlives the program.
class TestProgram : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void destroyOrder_data();
    void destroyOrder();

private:
    QTemporaryDir dir;
};

void TestProgram::initTestCase() {
    Appearance::SetUp(*qApp);
    TblForm::setFlashPauses(0, 0);
    put(dir.filePath("C.LMC"),
        crlf({"Course", "x", "One", "//", "", "One:", "", "Text.", "//", "", "[End]"}));
    put(dir.filePath("lmx-glos.txt"), "Ace  the highest card\r\n");
}

void TestProgram::destroyOrder_data() {
    QTest::addColumn<QStringList>("order");
    QStringList windows{"index", "lesson", "glossary"};
    // next_permutation stops after the last order in sorting sequence, so it must start from the
    // first. Unsorted, "index, lesson, glossary" is the fourth of six and three orders would go
    // untested.
    std::sort(windows.begin(), windows.end());
    do {
        QTest::newRow(qPrintable(windows.join(", "))) << windows;
    } while (std::next_permutation(windows.begin(), windows.end()));
}

// The first window is destroyed, the second closed as a student would, the third used; then
// the program ends. Under the address sanitizer any window left holding a gone one shows.
void TestProgram::destroyOrder() {
    QFETCH(QStringList, order);
    ProgramState state;
    state.ProgramFolder = dir.path() + '/';
    state.SettingsFile = dir.filePath("Lumetrix.INI");
    // The folder is shared, so settings saved by an earlier row would otherwise be found here.
    QFile::remove(state.SettingsFile);
    FakeDialogs dialogs;
    auto program = std::make_unique<Program>(state, dialogs);
    SetCourseFromPath(state, dir.filePath("C.LMC"));
    program->indexWindow()->loadCourse();
    program->indexWindow()->show();
    state.LessonNumber = 1;
    state.CurrentLine = 6;
    program->resumeFromGlossary();
    program->showGlossary();

    // Asks the program afresh at each call, since a window may have gone with an earlier one; the
    // callers below check for null.
    const auto window = [&](const QString& name) -> QWidget* {
        if (name == "index") return program->indexWindow();
        if (name == "lesson") return program->lessonWindow();
        return program->glossaryWindow();
    };
    delete window(order[0]);
    if (QWidget* second = window(order[1])) second->close();
    if (order[2] == "glossary" && program->glossaryWindow())
        program->glossaryWindow()->findChild<QPushButton*>("Command1")->click(); // Resume
    else if (QWidget* third = window(order[2]))
        third->close();
    // No event loop returns here to carry out a deleteLater, so pending ones are run now, while
    // the program still exists.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    program.reset();
    QCOMPARE(QApplication::topLevelWidgets().size(), 0);
}

QTEST_MAIN(TestProgram)
#include "test_program.moc"
