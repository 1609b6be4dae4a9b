// The process around a command of lmc or lmc-draw.
#include "Tool.h"

#include "Dds.h"

#include <QString>
#include <cstdio>
#include <cstdlib>
#include <iostream>

namespace {
// The tool speaks through its own output; Qt's notes about the session would get in the way of
// the lines that scripts read. What stops the tool from working is said, with the reason.
void reportQtFailures(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type != QtCriticalMsg && type != QtFatalMsg) return;
    std::fprintf(stderr, "lmc: %s\n", message.toLocal8Bit().constData());
    if (type == QtFatalMsg) {
        std::fflush(stderr);
        std::_Exit(2); // cannot run here, like an unreadable input
    }
}
} // namespace

void ShowOnlyQtFailures() {
    qInstallMessageHandler(reportQtFailures);
}

int EndTool(int status) {
    if (DoubleDummySolverLoaded()) {
        std::cout.flush();
        std::cerr.flush();
        std::_Exit(status);
    }
    return status;
}
