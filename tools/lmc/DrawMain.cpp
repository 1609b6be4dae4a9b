// lmc-draw: the commands of lmc that draw or measure text (check, play, print), which lmc hands
// over. Pages are measured, pictures read and PDF pages drawn with the lesson window's font and
// image formats; no display is needed for that (the offscreen platform).
#include "CheckCommand.h"
#include "PlayCommand.h"
#include "PrintCommand.h"
#include "Tool.h"

#include <QGuiApplication>
#include <iostream>

int main(int argc, char* argv[]) {
    if (argc < 2) {
        std::cerr << "lmc-draw: runs lmc's check, play and print; see lmc --help\n";
        return 2;
    }
    ShowOnlyQtFailures();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QStringList arguments = app.arguments().mid(1);
    const QString command = arguments.takeFirst();
    int status = 2;
    if (command == QLatin1String("check"))
        status = CheckCommand(arguments, std::cout, std::cerr);
    else if (command == QLatin1String("play"))
        status = PlayCommand(arguments, std::cin, std::cout, std::cerr);
    else if (command == QLatin1String("print"))
        status = PrintCommand(arguments, std::cout, std::cerr);
    else
        std::cerr << "lmc: unknown command " << command.toStdString() << " (see lmc --help)\n";
    return EndTool(status);
}
