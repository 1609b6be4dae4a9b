// Lumetrix, a tutor for contract bridge.
#include "core/lesson/ProgramState.h"
#include "core/settings/Startup.h"
#include "record/RecordLocation.h"
#include "ui/Appearance.h"
#include "ui/EndSignals.h"
#include "ui/Messages.h"
#include "ui/Program.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("lumetrix"));
    Appearance::SetUp(app);

    ProgramState state;
    LocateProgramFiles(state, QCoreApplication::applicationDirPath());
    StandardDialogs dialogs;
    Program program(state, dialogs, FindRecordLocation());
    const EndSignals ending; // SIGTERM and SIGHUP quit as Quit does
    QObject::connect(&ending, &EndSignals::received, &program, &Program::endFromOutside);
    program.startUp();
    return app.exec();
}
