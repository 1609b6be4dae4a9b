// Reading a course for a command, and its deal faults in the checker's words.
#include "CourseInput.h"

#include "Input.h"
#include "core/lesson/CourseInstall.h"
#include "core/course/TextFile.h"
#include "core/lesson/IndexScreen.h"

#include <ostream>

std::optional<CourseInput> ReadCourseInput(const char* command, const QString& file, int lesson,
                                           std::ostream& err) {
    QByteArray bytes;
    QString problem;
    CourseInput course;
    course.file = InputName(file);
    if (!ReadInput(file, bytes, problem)) {
        err << "lmc " << command << ": cannot read " << course.file.toStdString() << ": "
            << problem.toStdString() << '\n';
        return std::nullopt;
    }
    TextLines(bytes).next(course.event);
    course.state = std::make_unique<ProgramState>();
    IndexScreen index;
    SetCourseFromPath(*course.state, CoursePathOf(file));
    std::vector<int> fileLines;
    const LoadResult loaded = LoadCourseText(*course.state, index, bytes, &fileLines);
    if (!loaded.ok) {
        err << course.file.toStdString() << ':' << qMax(loaded.fileLine, 1)
            << ": error: the course does not load: " << loaded.reason.toStdString() << '\n';
        return std::nullopt;
    }
    if (lesson > qMin(course.state->LessonCount, ProgramState::MaxLessons)) {
        err << "lmc " << command << ": the course has no lesson " << lesson << '\n';
        return std::nullopt;
    }
    course.map = CourseMap(std::move(fileLines));
    return course;
}

int ReportDealFaults(const CourseInput& course, const CourseDeals& deals, std::ostream& err) {
    int errors = 0;
    for (const DealFinding& fault : deals.faults) {
        errors += fault.error ? 1 : 0;
        err << course.file.toStdString() << ':' << course.map.fileLine(fault.position) << ": "
            << (fault.error ? "error" : "warning") << ": " << fault.message.toStdString() << '\n';
    }
    return errors;
}
