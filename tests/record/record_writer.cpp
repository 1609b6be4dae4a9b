// Writes judgements into a record, one transaction each, as a second program would:
//   record_writer RECORD COUNT TYPED
#include "record/Record.h"

#include <QCoreApplication>
#include <cstdio>

// Exit status 2 means a wrong number of arguments, 1 a record that could not be opened or written,
// and 0 that all judgements were stored.
int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 4) return 2;
    Record::Opened opened = Record::open(args[1]);
    if (!opened.record) {
        std::fprintf(stderr, "%s\n", qPrintable(opened.message));
        return 1;
    }
    const int count = args[2].toInt();
    for (int n = 1; n <= count; ++n) {
        // The remainder gives seven answer lines, "A: 0" to "A: 6", so a long run keeps returning
        // to the same seven questions, and so does a second copy of the program.
        const QuestionKey key{QStringLiteral("Lesson"), QStringLiteral("A: %1").arg(n % 7), 1};
        if (!opened.record->add({QStringLiteral("TWO.LMC"), QStringLiteral("Two at once")}, key,
                                1, {QDateTime::currentDateTime(), args[3], n % 2 == 0, false})) {
            std::fprintf(stderr, "%s\n", qPrintable(opened.record->error()));
            return 1;
        }
    }
    return 0;
}
