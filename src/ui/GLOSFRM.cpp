// The glossary window: layout, filling the list, font size and Resume.
#include "ui/GLOSFRM.h"

#include "core/glossary/Glossary.h"
#include "core/settings/FontStep.h"
#include "core/settings/ProgramState.h"
#include "gui/LegacyFont.h"
#include "ui/Accessibility.h"
#include "ui/Appearance.h"
#include "ui/Messages.h"
#include "ui/WidgetTwips.h"

#include <QListView>
#include <QPushButton>
#include <QStringListModel>

namespace {
QPushButton* button(QWidget* window, const char* name, const QString& caption, const QRect& twips) {
    auto* b = new QPushButton(caption, window);
    b->setObjectName(QLatin1String(name));
    b->setAutoDefault(true); // Enter on a focused button presses it
    Twips::place(b, twips);
    return b;
}

constexpr int ListHeightAfterFontChange = 6100; // twips; the list is designed 6030 high
} // namespace

GlosFrm::GlosFrm(ProgramState& state, Dialogs& dialogs, QWidget* parent)
    : QWidget(parent), state(state), dialogs(dialogs) {
    Accessibility::Present(this, QAccessible::Window);
    setObjectName(QStringLiteral("GlosFrm"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Glossary"));
    Appearance::SetBackground(this, Appearance::LightGrey);
    Twips::place(this, {60, 330, 9510, 6810});

    // A view of the lines themselves: no item object per line, which a long glossary would
    // otherwise pay for on every opening.
    lines = new QStringListModel(this);
    List1 = new QListView(this);
    List1->setModel(lines);
    List1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    List1->setObjectName(QStringLiteral("List1"));
    List1->setAccessibleName(QStringLiteral("Glossary"));
    Twips::place(List1, {120, 120, 9255, 6030});
    List1->setFont(LegacyFont(9.75, true));
    List1->setSelectionMode(QAbstractItemView::SingleSelection);
    List1->setUniformItemSizes(true); // single lines in one font: one measurement serves all

    auto* larger =
        button(this, "bLargerFont", QStringLiteral("&Larger Font"), {120, 6240, 1455, 495});
    // Command1: Resume, back to the lesson window.
    auto* resume = button(this, "Command1", QStringLiteral("&Resume"), {3960, 6240, 1215, 495});
    auto* smaller =
        button(this, "bSmallerFont", QStringLiteral("&Smaller Font"), {7920, 6240, 1455, 495});
    setTabOrder(List1, resume);
    setTabOrder(resume, larger);
    setTabOrder(larger, smaller);

    connect(larger, &QPushButton::clicked, this, [this] { changeFontSize(+1); });
    connect(smaller, &QPushButton::clicked, this, [this] { changeFontSize(-1); });
    connect(resume, &QPushButton::clicked, this, &GlosFrm::resumeRequested);
}

void GlosFrm::open() {
    GlossaryList glossary;
    {
        const BusyCursor busy;
        glossary = ReadGlossary(state.ProgramFolder);
        lines->setStringList(glossary.items);
        if (state.GlossaryFontSize > 0) Appearance::RequestPointSize(List1, state.GlossaryFontSize);
    }
    if (!glossary.problem.isEmpty()) dialogs.showMessage(this, glossary.problem);
}

void GlosFrm::changeFontSize(int direction) {
    const auto request = [this](double size) { return Appearance::RequestPointSize(List1, size); };
    // Smaller never asks for 3 points or less.
    const double size = FontStep(Appearance::ShownPointSize(List1), direction, {72, 3}, request);
    List1->resize(List1->width(), ListHeightAfterFontChange / Twips::PerPixel);
    state.GlossaryFontSize = size;
}
