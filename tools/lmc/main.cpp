// lmc, the course author's tool.
#include "CheckCommand.h"
#include "Dds.h"
#include "NewCommand.h"
#include "PbnCommand.h"
#include "PlayCommand.h"
#include "PrintCommand.h"
#include "RecordCommand.h"

#include <QGuiApplication>
#include <cstdio>
#include <cstdlib>
#include <iostream>

namespace {
const char* const Usage =
    "usage: lmc COMMAND ...\n"
    "\n"
    "Commands:\n"
    "  play COURSE [--lesson N]           play a course as text, one JSON line per action\n"
    "  check [--werror] [--dd] COURSE...  find the faults in courses\n"
    "  pbn [--dd] COURSE [--lesson N]     write the deals of a course as PBN\n"
    "  new DEALS.pbn                      write a course skeleton from a PBN file\n"
    "  print COURSE -o FILE.pdf ...       print hand records or lesson handouts as PDF\n"
    "  record [--json] [COURSE]           print the student's record of answers\n"
    "\n"
    "lmc COMMAND --help describes a command.\n";
}

namespace {
// The tool speaks through its own output; Qt's notes about the session would get in the way of
// the lines that scripts read. What stops the tool from working is said, with the reason.
void reportQtFailures(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type != QtCriticalMsg && type != QtFatalMsg) return;
    std::fprintf(stderr, "lmc: %s\n", message.toLocal8Bit().constData());
    if (type == QtFatalMsg) {
        std::fflush(stderr);
        std::_Exit(2); // cannot run here, like an unreadable input
    }
}

int run(QStringList arguments) {
    if (arguments.isEmpty()) {
        std::cerr << Usage;
        return 2;
    }
    const QString command = arguments.takeFirst();
    if (command == QLatin1String("--help") || command == QLatin1String("help")) {
        std::cout << Usage;
        return 0;
    }
    if (command == QLatin1String("play"))
        return PlayCommand(arguments, std::cin, std::cout, std::cerr);
    if (command == QLatin1String("check")) return CheckCommand(arguments, std::cout, std::cerr);
    if (command == QLatin1String("pbn")) return PbnCommand(arguments, std::cout, std::cerr);
    if (command == QLatin1String("new")) return NewCommand(arguments, std::cout, std::cerr);
    if (command == QLatin1String("print")) return PrintCommand(arguments, std::cout, std::cerr);
    if (command == QLatin1String("record")) return RecordCommand(arguments, std::cout, std::cerr);
    std::cerr << "lmc: unknown command " << command.toStdString() << " (see lmc --help)\n";
    return 2;
}
} // namespace

int main(int argc, char* argv[]) {
    qInstallMessageHandler(reportQtFailures);
    // Pages are measured with the lesson window's font; no display is needed for that.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const int status = run(app.arguments().mid(1));
    if (DoubleDummySolverLoaded()) { // see there
        std::cout.flush();
        std::cerr.flush();
        std::_Exit(status);
    }
    return status;
}
