// lmc, the course author's tool: the help, and the program that runs each command. Each
// command runs in a program with just the libraries it needs, since loading a library costs
// more than the work of most commands: lmc-core (Qt Core) runs pbn, new and record, lmc-draw
// (Qt Gui) check, play and print, which measure or draw text. lmc itself links no Qt at all.
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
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

// What lmc answers without a command to run; -1 when there is one.
int answerAlone(int argc, char* argv[]) {
    if (argc < 2) {
        std::fputs(Usage, stderr);
        return 2;
    }
    if (is(argv[1], "--help") || is(argv[1], "-h") || is(argv[1], "help")) {
        std::fputs(Usage, stdout);
        return 0;
    }
    if (is(argv[1], "--version")) {
        std::fputs("lmc (Lumetrix) " LUMETRIX_VERSION "\n", stdout);
        return 0;
    }
    return -1;
}

// The path of the program `name` in `path`: beside lmc in the build folder, in the program's
// libexec folder once installed (found from lmc's own folder, else where it is installed).
// Only an absolute path: a bare name would be looked up in the working folder by execv. False
// when neither is there. The C library alone, so that lmc loads nothing more.
bool findProgram(const char* name, char (&path)[PATH_MAX]) {
    const ssize_t length = ::readlink("/proc/self/exe", path, PATH_MAX - 1);
    char* const folderEnd = length > 0 ? std::strrchr(path, '/') : nullptr;
    if (folderEnd && path[0] == '/') {
        path[length] = '\0';
        const int folder = int(folderEnd - path + 1);
        std::snprintf(folderEnd + 1, std::size_t(PATH_MAX - folder), "%s", name);
        if (::access(path, X_OK) == 0) return true;
        std::snprintf(folderEnd + 1, std::size_t(PATH_MAX - folder), "%s%s",
                      LMC_PROGRAMS_FROM_BINDIR, name);
        if (::access(path, X_OK) == 0) return true;
    }
    std::snprintf(path, PATH_MAX, "%s/%s", LMC_PROGRAMS_INSTALLED, name);
    return ::access(path, X_OK) == 0;
}
} // namespace

int main(int argc, char* argv[]) {
    if (const int status = answerAlone(argc, argv); status >= 0) return status;
    const bool drawsText = is(argv[1], "check") || is(argv[1], "play") || is(argv[1], "print");
    const char* const program = drawsText ? "lmc-draw" : "lmc-core";
    char runner[PATH_MAX];
    if (!findProgram(program, runner)) {
        std::fprintf(stderr,
                     "lmc: cannot find %s: neither lmc's own folder (from /proc/self/exe) nor %s "
                     "holds it\n",
                     program, LMC_PROGRAMS_INSTALLED);
        return 2;
    }
    ::execv(runner, argv); // returns only when it cannot start
    std::fprintf(stderr, "lmc: cannot start %s: %s\n", runner, std::strerror(errno));
    return 2;
}
