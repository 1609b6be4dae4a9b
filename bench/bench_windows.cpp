// Benchmarks of the windows, offscreen: the glossary window from opening to its painted list,
// against the same window built with one widget item per glossary line; and the lesson step that
// judges an answer, kept in the student's record, against the same step with no record.
#include "CourseMaker.h"
#include "core/glossary/Glossary.h"
#include "core/lesson/CourseInstall.h"
#include "core/lesson/ProgramState.h"
#include "core/lesson/Resume.h"
#include "gui/LegacyFont.h"
#include "record/Record.h"
#include "ui/Appearance.h"
#include "ui/GLOSFRM.h"
#include "ui/INDEXFRM.h"
#include "ui/Messages.h"
#include "ui/Program.h"
#include "ui/StudentRecord.h"
#include "ui/TBLFORM.h"
#include "ui/WidgetTwips.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {
ProgramState* state = nullptr;
Dialogs* dialogs = nullptr;
QString folderPath; // the benchmarks' own files

// The glossary window as it was built with one QListWidgetItem per line, kept for comparison.
class ItemPerLineGlossary : public QWidget {
public:
    ItemPerLineGlossary() {
        Appearance::SetBackground(this, Appearance::LightGrey);
        Twips::place(this, {60, 330, 9510, 6810});
        list = new QListWidget(this);
        list->setObjectName(QStringLiteral("List1"));
        Twips::place(list, {120, 120, 9255, 6030});
        list->setFont(LegacyFont(9.75, true));
        list->setSelectionMode(QAbstractItemView::SingleSelection);
        list->setUniformItemSizes(true);
        const std::pair<const char*, QRect> buttons[] = {
            {"&Larger Font", {120, 6240, 1455, 495}},
            {"&Resume", {3960, 6240, 1215, 495}},
            {"&Smaller Font", {7920, 6240, 1455, 495}},
        };
        for (const auto& [caption, twips] : buttons)
            Twips::place(new QPushButton(QString::fromLatin1(caption), this), twips);
    }
    void open() {
        list->addItems(ReadGlossary(state->ProgramFolder).items);
        if (state->GlossaryFontSize > 0)
            Appearance::RequestPointSize(list, state->GlossaryFontSize);
    }

private:
    QListWidget* list;
};

class Painted : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) done = true;
        return QObject::eventFilter(watched, event);
    }
    bool done = false;
};

// Opens the window as the index window opens the glossary, and runs the events up to the first
// paint of its list.
template <typename Window> void openToPainted(Window* window) {
    QWidget* const widget = window;
    Painted painted;
    widget->findChild<QAbstractItemView*>(QStringLiteral("List1"))
        ->viewport()
        ->installEventFilter(&painted);
    window->show();
    window->open();
    while (!painted.done) QApplication::processEvents();
    delete window;
}
} // namespace

static void GlossaryWindow(benchmark::State& bench) {
    for (auto _ : bench) openToPainted(new GlosFrm(*state, *dialogs));
}
BENCHMARK(GlossaryWindow)->Unit(benchmark::kMillisecond);

static void GlossaryItemPerLine(benchmark::State& bench) {
    for (auto _ : bench) openToPainted(new ItemPerLineGlossary);
}
BENCHMARK(GlossaryItemPerLine)->Unit(benchmark::kMillisecond);

// Times a step up to the end of the frame that paints its window: the window's whole repaint is
// done while it handles one update request, which is handed on from here.
class FrameTimer : public QObject {
public:
    explicit FrameTimer(QWidget* window) : window(window) { window->installEventFilter(this); }
    // Runs `step` and the events after it up to the end of the frame; its nanoseconds.
    qint64 time(const std::function<void()>& step) {
        ended = 0;
        clock.start();
        step();
        while (ended == 0) QApplication::processEvents();
        return ended;
    }
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != window || event->type() != QEvent::UpdateRequest || !clock.isValid())
            return QObject::eventFilter(watched, event);
        static_cast<QObject*>(window)->event(event);
        ended = clock.nsecsElapsed();
        clock.invalidate();
        return true;
    }

private:
    QWidget* window;
    QElapsedTimer clock;
    qint64 ended = 0;
};

// The judging step of a question at the end of its page, as the student waits for it: from
// Continue after the answer was typed to the end of the frame that paints the page. The step
// that asks is not timed, nor is what the event loop does after each frame (the record's write,
// the place saved): a student types the answer once the question's page is shown and the event
// loop has had its turn after it.
static void answerSteps(benchmark::State& bench, bool recorded) {
    const QString course = folderPath + QStringLiteral("/ANSWER.LMC");
    QFile file(course);
    if (!file.open(QIODevice::WriteOnly)) qFatal("cannot write %s", qPrintable(course));
    file.write("Answers\r\nx\r\nOne\r\nTwo\r\n//\r\n\r\nOne:\r\n\r\nA first page.\r\n//\r\n\r\n"
               "Open 1NT with 15 points?\r\nA: Yes. A balanced hand of 15 to 17.\r\n//\r\n\r\n"
               "Two:\r\n\r\nMore.\r\n//\r\n\r\n[End]\r\n");
    file.close();
    const QString record = folderPath + QStringLiteral("/data/lumetrix/record.sqlite");
    QFile::remove(record);
    ProgramState s;
    s.ProgramFolder = state->ProgramFolder;
    Program program(s, *dialogs, recorded ? RecordLocation{record, {}} : RecordLocation{});
    SetCourseFromPath(s, course);
    program.indexWindow()->loadCourse();
    program.indexWindow()->show();
    while (recorded && !program.studentRecord()->isOpen()) QApplication::processEvents();
    StartLesson(s, 0);
    const int page = s.CurrentLine + 3; // the question's page, past the first one
    program.startLesson(0);
    TblForm* lesson = program.lessonWindow();
    auto* next = lesson->findChild<QPushButton*>(QStringLiteral("btn_Continue"));
    auto* answer = lesson->findChild<QLineEdit*>(QStringLiteral("t_Answer"));
    FrameTimer frame(lesson);
    for (auto _ : bench) {
        s.CurrentLine = page;
        s.AnswerPending = false;
        frame.time([&] { next->click(); }); // asks
        QApplication::processEvents();      // what the event loop does after that frame
        answer->setText(QStringLiteral("y"));
        bench.SetIterationTime(frame.time([&] { next->click(); }) / 1e9); // judges, ends the page
        QApplication::processEvents(); // what the event loop does after the frame
    }
}

static void AnswerStepRecorded(benchmark::State& bench) {
    answerSteps(bench, true);
}
BENCHMARK(AnswerStepRecorded)->Unit(benchmark::kMicrosecond)->UseManualTime()->Iterations(2000);

static void AnswerStepUnrecorded(benchmark::State& bench) {
    answerSteps(bench, false);
}
BENCHMARK(AnswerStepUnrecorded)->Unit(benchmark::kMicrosecond)->UseManualTime()->Iterations(2000);

// What the record costs for one answer once the page is painted: one transaction.
static void RecordOneAnswer(benchmark::State& bench) {
    const QString path = folderPath + QStringLiteral("/data/lumetrix/alone.sqlite");
    QFile::remove(path);
    Record::Opened opened = Record::open(path);
    if (!opened.record) qFatal("%s", qPrintable(opened.message));
    const CourseId course{QStringLiteral("ANSWER.LMC"), QStringLiteral("Answers")};
    const QuestionKey question{QStringLiteral("One"), QStringLiteral("A: Yes"), 1};
    for (auto _ : bench)
        opened.record->add(course, question, 1,
                           {QDateTime::currentDateTime(), "y", Grade::Right, false, false});
}
BENCHMARK(RecordOneAnswer)->Unit(benchmark::kMicrosecond);

int main(int argc, char* argv[]) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    Appearance::SetUp(app);
    QTemporaryDir folder;
    ProgramState programState;
    programState.ProgramFolder = folder.path() + u'/';
    folderPath = folder.path();
    programState.GlossaryFontSize = 10;
    WriteGlossary(programState.ProgramFolder + QStringLiteral("lmx-glos.txt"), 10000);
    UnattendedDialogs unattended;
    state = &programState;
    dialogs = &unattended;

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
