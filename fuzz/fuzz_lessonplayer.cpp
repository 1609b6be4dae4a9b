// Any bytes as a course and a script of student actions, with the player's invariants checked
// after every action.
#include "core/lesson/CourseInstall.h"
#include "core/course/TextFile.h"
#include "core/lesson/LessonHost.h"
#include "core/lesson/LessonPlayer.h"
#include "core/lesson/LessonScreen.h"
#include "core/lesson/Resume.h"
#include "core/lesson/ProgramState.h"

#include <cstdlib>
#include <memory>

namespace {
class FuzzHost : public LessonHost {
public:
    void flashCaption(const QString&, std::function<void()> over) override { over(); }
    std::optional<QSize> loadPicture(const QString& path) override {
        if (path.size() % 3 == 0) return std::nullopt; // some pictures fail to load
        return QSize(int(path.size() % 200) + 1, 40);
    }
    void showMessage(const QString&) override {}
    void redrawNow() override {}
};

void check(const ProgramState& s) {
    // Page ends and pauses leave CurrentLine at most two past the last table position, where
    // reads yield empty lines.
    const int last = ProgramState::MaxLines + 2;
    if (s.CurrentLine < 0 || s.CurrentLine > last || s.LessonTop < 0 || s.LessonTop > last)
        std::abort();
    if (s.RightCount < 0 || s.QuestionCount < s.RightCount) std::abort();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const qsizetype split = bytes.indexOf('\0');
    const QByteArray course = split < 0 ? bytes : bytes.left(split);
    // Each step may walk 2000 lines; a short script keeps the runs many.
    const QByteArray script = split < 0 ? QByteArray() : bytes.mid(split + 1, 64);

    auto state = std::make_unique<ProgramState>();
    state->CourseName = QStringLiteral("L1FUZZ.LMC");
    state->CoursePath = QStringLiteral("/nonexistent/");
    IndexScreen index;
    LoadCourseText(*state, index, course);
    StartLesson(*state, index.Lessons.isEmpty() ? -1 : 0);

    auto screen = std::make_unique<LessonScreen>();
    FuzzHost host;
    auto player = std::make_unique<LessonPlayer>(*state, *screen, host);
    auto reopen = [&] {
        screen = std::make_unique<LessonScreen>();
        player = std::make_unique<LessonPlayer>(*state, *screen, host);
        player->RunLessonStep();
    };
    reopen();
    check(*state);
    for (qsizetype n = 0; n < script.size(); ++n) {
        const auto action = static_cast<unsigned char>(script[n]);
        switch (action % 6) {
        case 0:
            player->RunLessonStep();
            break;
        case 1:
            player->GoBack();
            break;
        case 2: { // type: the next few bytes
            const qsizetype length = qMin<qsizetype>(action / 6 % 8, script.size() - n - 1);
            screen->answer = QString::fromLatin1(script.mid(n + 1, length));
            n += length;
            break;
        }
        case 3:
            player->RunLessonStep();
            break; // Enter in the answer box
        case 4:
            StartLesson(*state, int(action / 6) - 1);
            reopen();
            break;
        case 5:
            Resume(*state, index);
            reopen();
            break;
        }
        check(*state);
    }
    return 0;
}
