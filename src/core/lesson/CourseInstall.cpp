// Installing a course read into the program's state.
#include "core/lesson/CourseInstall.h"

#include "core/lesson/ProgramState.h"

#include <utility>

void InstallCourse(ProgramState& state, IndexScreen& index, CourseText&& course) {
    // Position 0 is no line of the course: Go Back's mark there stays.
    course.CourseLines[0] = std::move(state.CourseLines[0]);
    // From here on the old text is gone, so whatever is to survive from it must be taken over
    // before this line. The members after it describe the new text and have to change with it, or
    // line numbers and lesson starts would point into the wrong course.
    state.CourseLines = std::move(course.CourseLines);
    state.LineCount = course.LineCount;
    state.LessonTitles = std::move(course.LessonTitles);
    state.LessonCount = course.LessonCount;
    state.LessonStarts = course.LessonStarts;
    state.CoursePath = std::move(course.CoursePath);
    state.CourseName = std::move(course.CourseName);
    // The lines judged were lines of the text read before.
    state.LessonJudgements.clear();
    index.LessonDirCaption = std::move(course.LessonDirCaption);
    index.Lessons = std::move(course.Lessons);
    // This reads the list just moved in, so it must come after it; -1 stands for no selection when
    // the course has no lessons.
    index.Selected = index.Lessons.isEmpty() ? -1 : 0;
}

void SetCourseFromPath(ProgramState& state, const QString& path) {
    SplitCoursePath(path, state.CoursePath, state.CourseName);
}

namespace {
LoadResult installed(ProgramState& state, IndexScreen& index, LoadResult read) {
    // The one place where the three loaders change the state, and only for a read that succeeded
    // and brought a course.
    if (read.ok && read.course) InstallCourse(state, index, std::move(*read.course));
    // The course has been moved from by now, so the result goes back to the caller without it,
    // keeping only the outcome of the read.
    read.course.reset();
    return read;
}
} // namespace

LoadResult LoadCourse(ProgramState& state, IndexScreen& index, const LoadProgress& progress) {
    return installed(state, index, ReadCourseFile(state.CoursePath, state.CourseName, progress));
}

LoadResult LoadCourseFile(ProgramState& state, IndexScreen& index, const QString& path,
                          const LoadProgress& progress) {
    // The path is split into local copies, not into the state as SetCourseFromPath does, so a
    // failed read leaves CoursePath and CourseName alone. On success InstallCourse sets both from
    // the course read.
    QString folder = state.CoursePath, name;
    SplitCoursePath(path, folder, name);
    return installed(state, index, ReadCourseFile(folder, name, progress));
}

LoadResult LoadCourseText(ProgramState& state, IndexScreen& index, const QByteArray& fileBytes,
                          std::vector<int>* fileLines) {
    return installed(state, index,
                     ReadCourseText(state.CoursePath, state.CourseName, fileBytes, fileLines));
}
