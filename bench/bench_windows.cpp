// Benchmarks of the windows, offscreen: the glossary window from opening to its painted list,
// against the same window built with one widget item per glossary line.
#include "CourseMaker.h"
#include "core/glossary/Glossary.h"
#include "core/settings/ProgramState.h"
#include "gui/LegacyFont.h"
#include "ui/Appearance.h"
#include "ui/GLOSFRM.h"
#include "ui/Messages.h"
#include "ui/WidgetTwips.h"

#include <QApplication>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {
ProgramState* state = nullptr;
Dialogs* dialogs = nullptr;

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

int main(int argc, char* argv[]) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    Appearance::SetUp(app);
    QTemporaryDir folder;
    ProgramState programState;
    programState.ProgramFolder = folder.path() + u'/';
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
