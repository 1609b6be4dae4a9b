// Benchmarks of the core: loading a course at the format's limits against reading its lines,
// walking the whole course, the settings file and the glossary reader.
#include "CourseMaker.h"
#include "glossary/Glossary.h"
#include "index/CourseLoader.h"
#include "index/Resume.h"
#include "index/Settings.h"
#include "lesson/LessonHost.h"
#include "lesson/LessonPlayer.h"
#include "lesson/LessonScreen.h"
#include "shared/ProgramState.h"

#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>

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
    void flashCaption(const QString&) override {}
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

static void SettingsReadAndBothWrites(benchmark::State& bench) {
    const QString path = folder().filePath("Lumetrix.INI");
    WriteSettingsFile(path, folder().path() + u'/', 50);
    ProgramState state;
    state.SettingsFile = path;
    for (auto _ : bench) {
        ReadSettings(state);
        WriteSettings(state, SettingsWriter::LessonWindow);
        WriteSettings(state, SettingsWriter::IndexWindow);
    }
}
BENCHMARK(SettingsReadAndBothWrites)->Unit(benchmark::kMicrosecond);

static void GlossaryOf5000Entries(benchmark::State& bench) {
    QDir().mkpath(folder().filePath("program"));
    const QString programFolder = folder().filePath("program") + u'/';
    WriteGlossary(programFolder + QStringLiteral("lmx-glos.txt"), 5000);
    for (auto _ : bench) {
        const GlossaryList glossary = ReadGlossary(programFolder);
        benchmark::DoNotOptimize(glossary.items.size());
    }
}
BENCHMARK(GlossaryOf5000Entries)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
