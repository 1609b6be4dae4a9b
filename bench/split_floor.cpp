// The least a Qt Core command can do with a course: start Qt Core, read the file and split it
// into its lines. lmc's fixed costs (`lmc pbn`, `lmc --help`) are measured against it.
// usage: split_floor COURSE
#include "core/course/TextFile.h"

#include <QCoreApplication>
#include <cstdio>

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: split_floor COURSE\n");
        return 2;
    }
    const TextFile file = TextFile::read(QString::fromLocal8Bit(argv[1]));
    if (!file.ok) return 1;
    std::printf("%lld lines\n", static_cast<long long>(file.lines.size()));
    return 0;
}
