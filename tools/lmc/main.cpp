// lmc, the course author's tool.
#include "PlayCommand.h"

#include <QCoreApplication>
#include <iostream>

namespace {
const char* const Usage = "usage: lmc COMMAND ...\n"
                          "\n"
                          "Commands:\n"
                          "  play COURSE [--lesson N]   play a course as text, one JSON line per "
                          "action\n"
                          "\n"
                          "lmc COMMAND --help describes a command.\n";
}

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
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
    std::cerr << "lmc: unknown command " << command.toStdString() << " (see lmc --help)\n";
    return 2;
}
