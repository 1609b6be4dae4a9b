// Lumetrix, a tutor for contract bridge.
#include "core/lesson/ProgramState.h"
#include "core/lesson/SavedState.h"
#include "core/settings/CommandLine.h"
#include "record/RecordLocation.h"
#include "ui/Appearance.h"
#include "ui/EndSignals.h"
#include "ui/Messages.h"
#include "ui/Program.h"

#include <QApplication>
#include <cstdio>

int main(int argc, char* argv[]) {
    // Read before the application exists: the version and the usage need no display.
    QStringList arguments;
    // Counting from 1 leaves out the program's own name. The bytes are decoded in the local
    // encoding, as a course path typed at a shell needs.
    for (int n = 1; n < argc; ++n) arguments << QString::fromLocal8Bit(argv[n]);
    const CommandLine command = ReadCommandLine(arguments);
    switch (command.action) {
    case CommandLine::Action::Version:
        std::fputs(qPrintable(VersionText()), stdout);
        return 0;
    case CommandLine::Action::Help:
        std::fputs(qPrintable(UsageText()), stdout);
        return 0;
    case CommandLine::Action::Misuse:
        std::fprintf(stderr, "lumetrix: %s\n%s", qPrintable(command.problem),
                     qPrintable(UsageText()));
        // Misuse writes to stderr and ends with 2, while help that was asked for writes to stdout
        // and ends with 0, so a calling script can tell them apart.
        return 2;
    case CommandLine::Action::Run:
        break;
    }

    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("lumetrix"));
    Appearance::SetUp(app);

    // The state and the dialogs stand before the program built on them, so they are destroyed
    // after it.
    ProgramState state;
    LocateProgramFiles(state, QCoreApplication::applicationDirPath());
    StandardDialogs dialogs;
    Program program(state, dialogs, FindRecordLocation());
    const EndSignals ending; // SIGTERM and SIGHUP quit as Quit does
    // Connected before startUp, so that a signal arriving during the start already has its
    // receiver.
    QObject::connect(&ending, &EndSignals::received, &program, &Program::endFromOutside);
    program.startUp(command.course);
    return app.exec();
}
