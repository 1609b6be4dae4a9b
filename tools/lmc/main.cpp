// lmc, the course author's tool.
#include "CheckCommand.h"
#include "PlayCommand.h"

#include <QGuiApplication>
#include <iostream>

namespace {
const char* const Usage = "usage: lmc COMMAND ...\n"
                          "\n"
                          "Commands:\n"
                          "  play COURSE [--lesson N]   play a course as text, one JSON line per "
                          "action\n"
                          "  check [--werror] COURSE... find the faults in courses\n"
                          "\n"
                          "lmc COMMAND --help describes a command.\n";
}

int main(int argc, char* argv[]) {
    // The tool speaks through its own output only; Qt's notes about the session would get in
    // the way of the lines that scripts read.
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    // Pages are measured with the lesson window's font; no display is needed for that.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QStringList arguments = app.arguments().mid(1);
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
    std::cerr << "lmc: unknown command " << command.toStdString() << " (see lmc --help)\n";
    return 2;
}
