// Any bytes as a course file: the loader must fail cleanly or leave consistent tables.
#include "core/lesson/CourseInstall.h"
#include "core/course/TextFile.h"
#include "core/lesson/ProgramState.h"

#include <cstdlib>
#include <memory>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static auto state = std::make_unique<ProgramState>(); // reused: a reload over an old course
    IndexScreen index;
    state->CourseName = QStringLiteral("FUZZ.LMC");
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const LoadResult result = LoadCourseText(*state, index, bytes);
    if (!result.ok) return 0;
    const ProgramState& s = *state;
    if (s.LineCount < 0 || s.LineCount > ProgramState::MaxLines) std::abort();
    if (s.LessonCount != index.Lessons.size() || s.LessonCount > ProgramState::MaxTitles)
        std::abort();
    for (int n = s.LineCount + 1; n <= ProgramState::MaxLines; ++n)
        if (!s.line(n).isEmpty()) std::abort(); // nothing of an earlier course left behind
    int previous = 0;
    for (int n = 1; n <= ProgramState::MaxLessons; ++n) {
        const int start = s.LessonStarts[n];
        if (start == 0) {
            previous = ProgramState::MaxLines + 1; // no later lesson may be found
            continue;
        }
        if (start <= previous || start > s.LineCount) std::abort();
        previous = start;
    }
    return 0;
}
