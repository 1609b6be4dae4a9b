// The glossary window: layout, filling the list, font size and Resume.
#include "ui/GLOSFRM.h"

#include "core/glossary/Glossary.h"
#include "core/lesson/SpokenText.h"
#include "core/settings/FontStep.h"
#include "core/lesson/ProgramState.h"
#include "gui/LegacyFont.h"
#include "ui/Accessibility.h"
#include "ui/Appearance.h"
#include "ui/Messages.h"
#include "ui/WidgetTwips.h"

#include <QKeyEvent>
#include <QListView>
#include <QPushButton>
#include <QStringListModel>
#include <algorithm>

namespace {
QPushButton* button(QWidget* window, const char* name, const QString& caption, const QRect& twips) {
    auto* b = new QPushButton(caption, window);
    b->setObjectName(QLatin1String(name));
    b->setAutoDefault(true); // Enter on a focused button presses it
    Twips::place(b, twips);
    return b;
}

// The list of the glossary's lines, which a screen reader reads as one item per entry (the term
// with its explanation, no blank items). With a screen reader listening, Up and Down go from
// entry to entry (to its first line) and each entry is told whole as it becomes current; the
// view's own events, which count lines, are not sent.
class EntryList : public QListView {
public:
    explicit EntryList(QWidget* parent) : QListView(parent) {
        Accessibility::PresentParts(this, [this] { return texts(); }, [this] { return current(); });
    }
    void setLines(const QStringList& lines) {
        entriesKnown = false;
        static_cast<QStringListModel*>(model())->setStringList(lines);
    }

protected:
    void keyPressEvent(QKeyEvent* event) override {
        const int step = event->key() == Qt::Key_Down ? 1 : event->key() == Qt::Key_Up ? -1 : 0;
        if (step == 0 || !QAccessible::isActive() || event->modifiers() != Qt::NoModifier) {
            QListView::keyPressEvent(event);
            return;
        }
        const int next = std::clamp(current() + step, 0, int(entryList().size()) - 1);
        if (next >= 0) setCurrentIndex(model()->index(entryList()[next].first, 0));
    }
    void currentChanged(const QModelIndex& now, const QModelIndex& before) override {
        QAbstractItemView::currentChanged(now, before); // less the list view's line events
        Accessibility::TellCurrentPart(this);
    }
    void selectionChanged(const QItemSelection& selected,
                          const QItemSelection& deselected) override {
        QAbstractItemView::selectionChanged(selected, deselected); // the same
    }
    void focusInEvent(QFocusEvent* event) override {
        QListView::focusInEvent(event);
        // After the toolkit has told the list itself to have the focus.
        QMetaObject::invokeMethod(this, [this] { Accessibility::TellCurrentPart(this); },
                                  Qt::QueuedConnection);
    }

private:
    // The entries, worked out when first asked for: only a screen reader asks, and a long
    // glossary would otherwise pay for them on every opening.
    const QList<GlossaryEntry>& entryList() const {
        if (!entriesKnown) {
            entries = GlossaryEntries(static_cast<QStringListModel*>(model())->stringList());
            entriesKnown = true;
        }
        return entries;
    }
    QStringList texts() const {
        QStringList all;
        for (const GlossaryEntry& entry : entryList()) all << entry.text;
        return all;
    }
    // The entry of the current line (a blank line's is the entry after it); -1 for none.
    int current() const {
        const int row = currentIndex().row();
        if (row < 0) return -1;
        const QList<GlossaryEntry>& all = entryList();
        for (int n = 0; n < all.size(); ++n) {
            if (row <= all[n].last) return n;
        }
        return int(all.size()) - 1;
    }

    mutable QList<GlossaryEntry> entries;
    mutable bool entriesKnown = false;
};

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
    List1 = new EntryList(this);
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

    // The new size is told at the button (at Resume when the button has the focus already).
    connect(larger, &QPushButton::clicked, this, [this, larger, resume] {
        changeFontSize(+1);
        tellFontSize(larger, resume);
    });
    connect(smaller, &QPushButton::clicked, this, [this, smaller, resume] {
        changeFontSize(-1);
        tellFontSize(smaller, resume);
    });
    connect(resume, &QPushButton::clicked, this, &GlosFrm::resumeRequested);
}

void GlosFrm::open() {
    GlossaryList glossary;
    {
        const BusyCursor busy;
        glossary = ReadGlossary(state.ProgramFolder);
        static_cast<EntryList*>(List1)->setLines(glossary.items);
        if (state.GlossaryFontSize > 0) Appearance::RequestPointSize(List1, state.GlossaryFontSize);
    }
    if (!glossary.problem.isEmpty()) dialogs.showMessage(this, glossary.problem);
}

// With a screen reader, the window that comes to the front has the focus in the list, which
// tells its selected entry (set before the toolkit gives the focus back to the last button).
void GlosFrm::changeEvent(QEvent* event) {
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && QAccessible::isActive())
        List1->setFocus(Qt::ActiveWindowFocusReason);
    QWidget::changeEvent(event);
}

void GlosFrm::tellFontSize(QWidget* button, QWidget* via) {
    Accessibility::TellByFocus(
        button, FontSizeInWords(QStringLiteral("Glossary"), state.GlossaryFontSize), via);
}

void GlosFrm::changeFontSize(int direction) {
    const auto request = [this](double size) { return Appearance::RequestPointSize(List1, size); };
    // Smaller never asks for 3 points or less.
    const double size = FontStep(Appearance::ShownPointSize(List1), direction, {72, 3}, request);
    List1->resize(List1->width(), ListHeightAfterFontChange / Twips::PerPixel);
    state.GlossaryFontSize = size;
}
