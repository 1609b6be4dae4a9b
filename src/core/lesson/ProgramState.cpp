// Bounds-safe reads of the program-wide tables.
#include "core/lesson/ProgramState.h"

namespace {
const QString emptyText;

template <typename Table> const QString& textAt(const Table& table, int position) {
    if (position < 0 || position >= int(table.size())) return emptyText;
    return table[std::size_t(position)];
}
} // namespace

const QString& ProgramState::line(int position) const {
    return textAt(CourseLines, position);
}

const QString& ProgramState::title(int lesson) const {
    return textAt(LessonTitles, lesson);
}

int ProgramState::lessonStart(int lesson) const {
    if (lesson < 0 || lesson > MaxLessons) return 0;
    return LessonStarts[std::size_t(lesson)];
}
