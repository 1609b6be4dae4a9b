// lmc, the course author's tool.
#include "CheckCommand.h"
#include "Dds.h"
#include "NewCommand.h"
#include "PbnCommand.h"
#include "PlayCommand.h"
#include "PrintCommand.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <memory>
#include <optional>

namespace {
const char* const Usage =
    "usage: lmc COMMAND ...\n"
    "\n"
    "Commands:\n"
    "  play COURSE [--lesson N]           play a course as text, one JSON line per action\n"
    "  check [--werror] [--dd] COURSE...  find the faults in courses\n"
    "  pbn [--dd] COURSE [--lesson N]     write the deals of a course as PBN\n"
    "  new [-o FILE] DEALS.pbn            write a course skeleton from a PBN file\n"
    "  print COURSE -o FILE.pdf ...       print hand records or lesson handouts as PDF\n"
    "\n"
    "A file given as \"-\" is read from standard input.\n"
    "lmc COMMAND --help describes a command; lmc --version gives the version.\n";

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

// What the tool answers before it sets up an application; nothing for a command.
std::optional<int> answerAlone(int argc, char* argv[]) {
    const char* const first = argc > 1 ? argv[1] : "";
    if (argc < 2) {
        std::cerr << Usage;
        return 2;
    }
    for (const char* help : {"--help", "-h", "help"}) {
        if (std::strcmp(first, help) == 0) {
            std::cout << Usage;
            return 0;
        }
    }
    if (std::strcmp(first, "--version") == 0) {
        std::cout << "lmc (Lumetrix) " LUMETRIX_VERSION "\n";
        return 0;
    }
    return std::nullopt;
}

// Pages are measured, pictures read and PDF pages drawn with the lesson window's font and
// image formats: the commands that do so need Qt Gui (no display: the offscreen platform).
// The others run on Qt Core alone, which spares them the font database that Qt Gui builds and
// tears down.
std::unique_ptr<QCoreApplication> application(int& argc, char* argv[]) {
    const bool drawsText = std::strcmp(argv[1], "check") == 0 ||
                           std::strcmp(argv[1], "play") == 0 || std::strcmp(argv[1], "print") == 0;
    if (!drawsText) return std::make_unique<QCoreApplication>(argc, argv);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    return std::make_unique<QGuiApplication>(argc, argv);
}

int run(QStringList arguments) {
    const QString command = arguments.takeFirst();
    if (command == QLatin1String("play"))
        return PlayCommand(arguments, std::cin, std::cout, std::cerr);
    if (command == QLatin1String("check")) return CheckCommand(arguments, std::cout, std::cerr);
    if (command == QLatin1String("pbn")) return PbnCommand(arguments, std::cout, std::cerr);
    if (command == QLatin1String("new")) return NewCommand(arguments, std::cout, std::cerr);
    if (command == QLatin1String("print")) return PrintCommand(arguments, std::cout, std::cerr);
    std::cerr << "lmc: unknown command " << command.toStdString() << " (see lmc --help)\n";
    return 2;
}
} // namespace

int main(int argc, char* argv[]) {
    if (const std::optional<int> status = answerAlone(argc, argv)) return *status;
    qInstallMessageHandler(reportQtFailures);
    const std::unique_ptr<QCoreApplication> app = application(argc, argv);
    const int status = run(app->arguments().mid(1));
    if (DoubleDummySolverLoaded()) { // see there
        std::cout.flush();
        std::cerr.flush();
        std::_Exit(status);
    }
    return status;
}
