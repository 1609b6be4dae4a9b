// Any bytes as a course for `lmc check`: every finding lies at a line of the file, in the order
// of the lines, and says what it says without a control character that a terminal would obey.
#include "CourseCheck.h"

#include <QGuiApplication>
#include <QTemporaryDir>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    // Pages are measured with the lesson window's font, which needs the application.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication app(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static QTemporaryDir folder; // the course's folder, where its pictures are looked for
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const qsizetype lines = bytes.count('\n') + 1;
    int previous = 1;
    for (const CheckFinding& finding : CheckCourse(bytes, folder.filePath("FUZZ.LMC")).findings) {
        if (finding.line < previous || finding.line > lines || finding.message.isEmpty())
            std::abort();
        previous = finding.line;
        for (const QChar c : finding.message)
            if (c < u' ' || (c >= u'\x7F' && c <= u'\x9F')) std::abort();
    }
    return 0;
}
