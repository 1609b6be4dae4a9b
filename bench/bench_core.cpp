// Benchmarks of the core: loading a course at the format's limits against reading its lines,
// walking the whole course, and the settings written by a quit (also with an empty lock file
// left behind) against one plain write.
#include "CourseMaker.h"
#include "core/lesson/CourseInstall.h"
#include "core/lesson/LessonHost.h"
#include "core/lesson/LessonPlayer.h"
#include "core/lesson/LessonScreen.h"
#include "core/lesson/Resume.h"
#include "core/lesson/ProgramState.h"
#include "core/lesson/SavedState.h"

#include <QFile>
#include <QSaveFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <memory>
#include <unistd.h>

namespace {
QTemporaryDir& folder() {
    static QTemporaryDir dir;
    return dir;
}

QString course() {
    static const QString path = [] {
        const QString p = folder().filePath("BENCH.LMC");
        WriteLargeCourse(p);
        return p;
    }();
    return path;
}

std::unique_ptr<ProgramState> loadedState() {
    auto state = std::make_unique<ProgramState>();
    state->CoursePath = folder().path() + u'/';
    state->CourseName = QStringLiteral("BENCH.LMC");
    IndexScreen index;
    course();
    if (!LoadCourse(*state, index).ok) qFatal("the benchmark course does not load");
    return state;
}

// A host that costs nothing: no flash, no pictures, no windows.
class NoHost : public LessonHost {
public:
    void flashCaption(const QString&, std::function<void()> over) override { over(); }
    std::optional<QSize> loadPicture(const QString&) override { return std::nullopt; }
    void showMessage(const QString&) override { ended = true; }
    void redrawNow() override {}
    bool ended = false;
};
} // namespace

static void LoadCourseAtLimits(benchmark::State& bench) {
    auto state = loadedState();
    IndexScreen index;
    for (auto _ : bench) {
        const LoadResult result = LoadCourse(*state, index);
        benchmark::DoNotOptimize(result.ok);
    }
    bench.counters["lines"] = state->LineCount;
    bench.counters["lessons"] = state->LessonCount;
}
BENCHMARK(LoadCourseAtLimits)->Unit(benchmark::kMicrosecond);

// The baseline: only reading the same file and splitting it into lines.
static void ReadAndSplitLines(benchmark::State& bench) {
    const QString path = course();
    for (auto _ : bench) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) qFatal("cannot read the course");
        const QList<QByteArray> lines = file.readAll().split('\n');
        benchmark::DoNotOptimize(lines.size());
    }
}
BENCHMARK(ReadAndSplitLines)->Unit(benchmark::kMicrosecond);

// From the first page to "[End]", every question answered (wrongly, so the scores show).
static void WalkWholeCourse(benchmark::State& bench) {
    auto state = loadedState();
    int steps = 0;
    for (auto _ : bench) {
        LessonScreen screen;
        NoHost host;
        LessonPlayer player(*state, screen, host);
        StartLesson(*state, 0);
        steps = 0;
        while (!host.ended) {
            player.RunLessonStep();
            ++steps;
        }
    }
    bench.counters["steps"] = steps;
    bench.counters["per_step_us"] = benchmark::Counter(
        double(steps), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(WalkWholeCourse)->Unit(benchmark::kMicrosecond);

namespace {
// A settings file with 50 keys of other programs, as a quit from the lesson window leaves it.
ProgramState quitSettings() {
    ProgramState state;
    state.SettingsFile = folder().filePath("Lumetrix.INI");
    WriteSettingsFile(state.SettingsFile, folder().path() + u'/', 50);
    ReadSettings(state);
    WriteSettings(state, SettingsWriter::LessonWindow);
    return state;
}
} // namespace

// A quit from the lesson window: its keys, then the index window's, in one write, as the
// program's quit writes them.
static void QuitFromLessonWindow(benchmark::State& bench) {
    const ProgramState state = quitSettings();
    for (auto _ : bench)
        WriteSettings(state, {SettingsWriter::LessonWindow, SettingsWriter::IndexWindow});
}
BENCHMARK(QuitFromLessonWindow)->Unit(benchmark::kMicrosecond);

// The same with the empty lock file that a program killed in its quit leaves behind: the kernel's
// lock has gone with that program, so nothing is waited for.
static void QuitWithEmptyLeftoverLock(benchmark::State& bench) {
    const ProgramState state = quitSettings();
    const QString lock = state.SettingsFile + QStringLiteral(".lock");
    for (auto _ : bench) {
        bench.PauseTiming();
        QFile::remove(lock);
        if (!QFile(lock).open(QIODevice::WriteOnly)) qFatal("cannot make the lock file");
        bench.ResumeTiming();
        WriteSettings(state, {SettingsWriter::LessonWindow, SettingsWriter::IndexWindow});
    }
}
BENCHMARK(QuitWithEmptyLeftoverLock)->Unit(benchmark::kMicrosecond);

// The baseline: the same file written once, whole and atomically, and its folder synced after
// the rename so that the new file survives a power cut.
static void SaveFileWrite(benchmark::State& bench) {
    const ProgramState state = quitSettings();
    QFile file(state.SettingsFile);
    if (!file.open(QIODevice::ReadOnly)) qFatal("cannot read the settings file");
    const QByteArray bytes = file.readAll();
    const QByteArray folderName = QFile::encodeName(folder().path());
    for (auto _ : bench) {
        QSaveFile out(state.SettingsFile);
        if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size() || !out.commit())
            qFatal("cannot write the settings file");
        const int synced = ::open(folderName.constData(), O_RDONLY | O_DIRECTORY);
        if (synced < 0 || ::fsync(synced) != 0) qFatal("cannot sync the settings folder");
        ::close(synced);
    }
}
BENCHMARK(SaveFileWrite)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
