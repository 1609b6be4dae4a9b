// Bounds-safe reads of the program-wide tables.
#include "core/lesson/ProgramState.h"

namespace {
// The reads hand out references, so the empty line has to outlive every call: it lives for the
// whole program.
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

// The table has MaxLessons + 1 slots, so MaxLessons itself is still a valid index.
int ProgramState::lessonStart(int lesson) const {
    if (lesson < 0 || lesson > MaxLessons) return 0;
    return LessonStarts[std::size_t(lesson)];
}

int ProgramState::lessonOfLine(int line) const {
    int lesson = 0;
    const int lessons = qMin(LessonCount, MaxLessons);
    for (int n = 1; n <= lessons; ++n) {
        const int start = LessonStarts[std::size_t(n)];
        if (start > 0 && start <= line) lesson = n;
    }
    return lesson;
}

int ProgramState::lessonHolding(int line) const {
    const int lesson = lessonOfLine(line);
    return lesson > 0 ? lesson : (LessonCount > 0 ? 1 : 0);
}

ProgramState::Score ProgramState::scoreOf(int lesson) const {
    Score score;
    // A lesson with nothing judged scores 0 of 0, and asking adds no entry to the map.
    const auto judged = LessonJudgements.find(lesson);
    if (judged == LessonJudgements.end()) return score;
    for (const auto& [line, right] : judged->second) {
        ++score.questions;
        score.right += right ? 1 : 0;
    }
    return score;
}
