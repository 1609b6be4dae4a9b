// lmc, the course author's tool. Its commands that neither draw nor measure text run here, on
// Qt Core alone; check, play and print, which need Qt Gui, run in lmc-draw, which lmc hands
// them to: loading Qt Gui costs more than the whole work of the others.
#include "NewCommand.h"
#include "PbnCommand.h"
#include "RecordCommand.h"
#include "Tool.h"

#include <QCoreApplication>
#include <cerrno>
#include <climits>
#include <cstring>
#include <iostream>
#include <optional>
#include <string>
#include <unistd.h>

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
    "  record [--json] [COURSE]           print the student's record of answers\n"
    "\n"
    "A file given as \"-\" is read from standard input.\n"
    "lmc COMMAND --help describes a command; lmc --version gives the version.\n";

bool is(const char* argument, const char* word) {
    return std::strcmp(argument, word) == 0;
}

// What lmc answers without a command to run; nothing when there is one.
std::optional<int> answerAlone(int argc, char* argv[]) {
    if (argc < 2) {
        std::cerr << Usage;
        return 2;
    }
    if (is(argv[1], "--help") || is(argv[1], "-h") || is(argv[1], "help")) {
        std::cout << Usage;
        return 0;
    }
    if (is(argv[1], "--version")) {
        std::cout << "lmc (Lumetrix) " LUMETRIX_VERSION "\n";
        return 0;
    }
    return std::nullopt;
}

// lmc-draw: beside lmc in the build folder, in the program's libexec folder once installed.
std::string drawProgram() {
    char path[PATH_MAX];
    const ssize_t length = ::readlink("/proc/self/exe", path, sizeof path - 1);
    if (length <= 0) return "lmc-draw";
    const std::string self(path, std::size_t(length));
    const std::string folder = self.substr(0, self.rfind('/') + 1);
    const std::string beside = folder + "lmc-draw";
    return ::access(beside.c_str(), X_OK) == 0 ? beside : folder + LMC_DRAW_FROM_BINDIR;
}

// Runs the command in lmc-draw, which takes lmc's place; returns only when it cannot start.
int handOver(char* argv[]) {
    const std::string program = drawProgram();
    ::execv(program.c_str(), argv);
    std::cerr << "lmc: cannot start " << program << ": " << std::strerror(errno) << '\n';
    return 2;
}
} // namespace

int main(int argc, char* argv[]) {
    if (const std::optional<int> status = answerAlone(argc, argv)) return *status;
    if (is(argv[1], "check") || is(argv[1], "play") || is(argv[1], "print")) return handOver(argv);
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
