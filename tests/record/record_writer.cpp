// Writes judgements into a record, one transaction each, as a second program would:
//   record_writer RECORD COUNT TYPED
// or opens an older record and is killed in the middle of its upgrade:
//   record_writer RECORD --killed-while-upgrading
#include "record/Record.h"

#include <QCoreApplication>
#include <csignal>
#include <cstdio>

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() == 3 && args[2] == QLatin1String("--killed-while-upgrading")) {
        Record::Options options;
        options.beforeUpgradeCommits = [] { std::raise(SIGKILL); };
        Record::open(args[1], options);
        return 3; // the upgrade never ran
    }
    if (args.size() != 4) return 2;
    Record::Opened opened = Record::open(args[1]);
    if (!opened.record) {
        std::fprintf(stderr, "%s\n", qPrintable(opened.message));
        return 1;
    }
    const int count = args[2].toInt();
    for (int n = 1; n <= count; ++n) {
        const QuestionKey key{QStringLiteral("Lesson"), QStringLiteral("A: %1").arg(n % 7), 1};
        if (!opened.record->add({QStringLiteral("TWO.LMC"), QStringLiteral("Two at once")}, key, 1,
                                {QDateTime::currentDateTime(), args[3],
                                 n % 2 == 0 ? Grade::Right : Grade::Wrong, false, false})) {
            std::fprintf(stderr, "%s\n", qPrintable(opened.record->error()));
            return 1;
        }
    }
    return 0;
}
