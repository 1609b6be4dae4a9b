// What `lmc check` cannot do without: loading the course once and measuring its pages, with the
// same application set-up as the tool. The report runs both on one course and compares them.
// usage: check_floor COURSE
#include "PageFit.h"
#include "core/lesson/CourseInstall.h"
#include "core/lesson/ProgramState.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <cstdio>

int main(int argc, char* argv[]) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: check_floor COURSE\n");
        return 2;
    }
    ProgramState state;
    IndexScreen index;
    SetCourseFromPath(state, QFileInfo(QString::fromLocal8Bit(argv[1])).absoluteFilePath());
    if (!LoadCourse(state, index).ok) return 1;
    std::printf("%zu pages too long\n", FindPageOverflows(state).size());
    return 0;
}
