// Lumetrix, a tutor for contract bridge.
#include "Program.h"
#include "Startup.h"
#include "shared/Appearance.h"
#include "shared/Messages.h"
#include "shared/ProgramState.h"

#include <QApplication>

// Locates the settings and program files before Program is built, then starts it and runs the
// event loop. The state and the dialogs are declared first, so they outlive Program.
int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("lumetrix"));
    Appearance::SetUp(app);

    ProgramState state;
    LocateProgramFiles(state, QCoreApplication::applicationDirPath());
    StandardDialogs dialogs;
    Program program(state, dialogs);
    program.startUp();
    return app.exec();
}
