// lmc-core: the commands of lmc that neither draw nor measure text (pbn, new, record), on Qt
// Core alone, which lmc hands them to.
#include "NewCommand.h"
#include "PbnCommand.h"
#include "RecordCommand.h"
#include "Tool.h"

#include <QCoreApplication>
#include <iostream>

int main(int argc, char* argv[]) {
    if (argc < 2) {
        std::cerr << "lmc-core: runs lmc's pbn, new and record; see lmc --help\n";
        return 2;
    }
    ShowOnlyQtFailures();
    QCoreApplication app(argc, argv);
    QStringList arguments = app.arguments().mid(1);
    const QString command = arguments.takeFirst();
    if (command == QLatin1String("pbn"))
        return EndTool(PbnCommand(arguments, std::cout, std::cerr));
    if (command == QLatin1String("new"))
        return EndTool(NewCommand(arguments, std::cout, std::cerr));
    if (command == QLatin1String("record")) return RecordCommand(arguments, std::cout, std::cerr);
    std::cerr << "lmc: unknown command " << command.toStdString() << " (see lmc --help)\n";
    return 2;
}
