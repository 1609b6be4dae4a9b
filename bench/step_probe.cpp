// Lesson steps measured from outside: the lesson window on the sample course, STEPS presses of
// Continue (an answer typed at each waiting question; each press followed by the events it
// leaves, as the event loop would run them), then the end. Run beside a screen reader's
// listener and without, it shows what the accessibility events of a step cost. The student's
// record is open, as a user has it (XDG_DATA_HOME).
// usage: step_probe COURSE STEPS
#include "core/lesson/CourseInstall.h"
#include "core/lesson/ProgramState.h"
#include "record/RecordLocation.h"
#include "ui/Appearance.h"
#include "ui/INDEXFRM.h"
#include "ui/Messages.h"
#include "ui/Program.h"
#include "ui/StudentRecord.h"
#include "ui/TBLFORM.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <cstdlib>

int main(int argc, char* argv[]) {
    if (argc != 3) return 2;
    QApplication app(argc, argv);
    Appearance::SetUp(app);
    TblForm::setFlashPauses(0, 0);
    ProgramState state;
    UnattendedDialogs dialogs;
    Program program(state, dialogs, FindRecordLocation());
    SetCourseFromPath(state, QString::fromLocal8Bit(argv[1]));
    program.indexWindow()->loadCourse();
    program.startLesson(0);
    TblForm* lesson = program.lessonWindow();
    if (!lesson || !QTest::qWaitForWindowExposed(lesson)) return 1;
    // The record opens after the index window's first paint; slowly under callgrind.
    for (int wait = 0; !program.studentRecord()->isOpen() && wait < 6000; ++wait) QTest::qWait(5);
    if (!program.studentRecord()->isOpen()) return 1;
    auto* next = lesson->findChild<QPushButton*>(QStringLiteral("btn_Continue"));
    auto* answer = lesson->findChild<QLineEdit*>(QStringLiteral("t_Answer"));
    for (int step = std::atoi(argv[2]); step > 0; --step) {
        // An answer typed, as a student types one: on an empty box Continue only tells how
        // to go on.
        if (state.AnswerPending) answer->setText(QStringLiteral("x"));
        next->click();
        QApplication::processEvents();
    }
    std::_Exit(0);
}
