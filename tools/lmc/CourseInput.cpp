// Reading a course for a command, and its deal faults in the checker's words.
#include "CourseInput.h"

#include "Input.h"
#include "core/course/CourseLine.h"
#include "core/lesson/CourseInstall.h"
#include "core/course/TextFile.h"
#include "core/lesson/IndexScreen.h"

#include <ostream>

// Turns a course file into a loaded course for a command, and prints the faults of its deals.
// Reading, loading and the lesson number are checked in that order; the first failure prints one
// message to `err` and gives nullopt, so a caller that gets a course has its state and line map
// both filled. ReportDealFaults then needs both: the state to find a fault's board, the map to
// turn course positions into file lines.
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
    // Only the upper bound is checked: zero or a negative number passes.
    if (lesson > qMin(course.state->LessonCount, ProgramState::MaxLessons)) {
        err << "lmc " << command << ": the course has no lesson " << lesson << '\n';
        return std::nullopt;
    }
    course.map = CourseMap(std::move(fileLines));
    return course;
}

namespace {
// The board that the page holding `position` names in its first text line, "Board 7".
std::optional<BoardLine> boardOfPage(const ProgramState& s, int position) {
    int p = position;
    while (p > 1 && !CourseMarkup::IsSeparator(s.line(p))) --p;
    for (int i = p + 2; i < position; ++i)
        if (CourseLine::read(s.line(i)).kind == CourseLine::Kind::Text)
            return ReadBoardLine(s.line(i));
    return std::nullopt;
}
} // namespace

int ReportDealFaults(const CourseInput& course, const CourseDeals& deals, std::ostream& err,
                     const QString& output) {
    int errors = 0;
    for (const DealFinding& fault : deals.faults) {
        QString message = fault.message;
        bool error = fault.error;
        if (fault.leavesOutDeal && !output.isEmpty()) {
            const std::optional<BoardLine> board = boardOfPage(*course.state, fault.position);
            message = (board ? QStringLiteral("board %1").arg(board->board)
                             : QStringLiteral("the deal of this page")) +
                      QStringLiteral(" is left out of %1: ").arg(output) + message;
            // With an output named, a left-out deal is only a warning and stays out of the
            // returned count: two errors, one of them such a deal, return 1.
            error = false;
        }
        errors += error ? 1 : 0;
        err << course.file.toStdString() << ':' << course.map.fileLine(fault.position) << ": "
            << (error ? "error" : "warning") << ": " << message.toStdString() << '\n';
    }
    return errors;
}
