// Starting and resuming a lesson: where the next lesson step begins.
#include "core/lesson/Resume.h"

#include "core/course/CourseLine.h"
#include "core/lesson/IndexScreen.h"
#include "core/lesson/ProgramState.h"

void StartLesson(ProgramState& state, int row) {
    state.LessonNumber = row + 1;
    // Lessons past the 100 whose starts are recorded begin at line 2, like unfound ones.
    state.CurrentLine = state.lessonStart(state.LessonNumber) + 2;
    state.AnswerPending = false;
}

int PageStart(const ProgramState& state, int line) {
    while (!CourseMarkup::IsSeparator(state.line(line)) && line > 1) --line;
    // The course's first page, under its first lesson's title line and spacer, begins where a
    // start of that lesson from the list begins, not on the spacer.
    if (line == 1 && !CourseMarkup::IsSeparator(state.line(1)) && IsTitleText(state.line(2)))
        return 4;
    return line + 2;
}

namespace {
bool savedLessonStillMatches(const ProgramState& state, const IndexScreen& index) {
    if (state.LessonCaption.isEmpty()) return false;
    const int row = state.LessonNumber - 1;
    if (row < 0 || row >= index.Lessons.size()) return false;
    return index.Lessons[row].contains(state.LessonCaption);
}

int rowOfCaption(const ProgramState& state, const IndexScreen& index) {
    const QString caption = state.LessonCaption.toUpper();
    const int rows = qMin(state.LessonCount, int(index.Lessons.size()));
    for (int row = 0; row < rows; ++row) {
        if (index.Lessons[row].toUpper().contains(caption)) return row;
    }
    return 0;
}
} // namespace

void Resume(ProgramState& state, IndexScreen& index) {
    if (!savedLessonStillMatches(state, index)) {
        const int row = rowOfCaption(state, index);
        state.LessonNumber = row + 1;
        index.Selected = row < index.Lessons.size() ? row : -1;
    }
    // Back to the top of the page the saved step began on.
    state.LessonTop = PageStart(state, state.LessonTop);
    state.CurrentLine = state.LessonTop;
    state.AnswerPending = false;
}
