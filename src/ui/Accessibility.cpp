// The program's accessible interfaces, built by a factory for the widgets marked here.
#include "ui/Accessibility.h"

#include "core/lesson/TextUnits.h"

#include <QAccessibleWidget>
#include <QHash>
#include <QSet>
#include <QLabel>
#include <QListWidget>
#include <algorithm>

namespace {
enum class Kind { Plain, Text, List, Parts, Hidden };

struct Traits {
    Kind kind = Kind::Plain;
    QAccessible::Role role = QAccessible::Client;
    QString keys;
    std::function<void()> press;
    std::function<void(int)> activate;
    std::function<QStringList()> parts;
    std::function<int()> current;
    std::function<QString()> spoken; // what a text label reads; a list's description
};

QHash<const QObject*, Traits>& registry() {
    static QHash<const QObject*, Traits> traits;
    return traits;
}

bool isHidden(const QObject* object) {
    const auto found = registry().constFind(object);
    return found != registry().cend() && found->kind == Kind::Hidden;
}

// Runs `action` from the event loop, as a click would: the screen reader's call returns at
// once, and nothing that runs the event loop itself (the title flash) runs inside that call.
void later(QObject* context, std::function<void()> action) {
    QMetaObject::invokeMethod(context, std::move(action), Qt::QueuedConnection);
}

// A widget with the role of its traits, a press action if it has one, and its children less
// the hidden ones.
class Control : public QAccessibleWidget {
public:
    Control(QWidget* widget, const Traits& traits)
        : QAccessibleWidget(widget, traits.role), traits(traits) {}

    int childCount() const override { return int(shownChildren().size()); }
    QAccessibleInterface* child(int index) const override {
        const QList<QObject*> shown = shownChildren();
        if (index < 0 || index >= shown.size()) return nullptr;
        return QAccessible::queryAccessibleInterface(shown[index]);
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        return child ? int(shownChildren().indexOf(child->object())) : -1;
    }

    QStringList actionNames() const override {
        return traits.press ? QStringList{pressAction()} : QAccessibleWidget::actionNames();
    }
    void doAction(const QString& action) override {
        if (traits.press && action == pressAction())
            later(widget(), traits.press);
        else
            QAccessibleWidget::doAction(action);
    }
    QStringList keyBindingsForAction(const QString& action) const override {
        if (traits.press && action == pressAction()) return {traits.keys};
        return QAccessibleWidget::keyBindingsForAction(action);
    }

protected:
    const Traits traits;

private:
    QList<QObject*> shownChildren() const {
        QList<QObject*> shown;
        for (QObject* child : widget()->children()) {
            if (child->isWidgetType() && !static_cast<QWidget*>(child)->isWindow() &&
                !isHidden(child))
                shown << child;
        }
        return shown;
    }
};

// A label read as text: its text is its name, and its text interface lets a screen reader
// read it by line and word and follow its changes.
class TextLabel : public Control, public QAccessibleTextInterface {
public:
    using Control::Control;

    QString text(QAccessible::Text kind) const override {
        if (kind == QAccessible::Name && widget()->accessibleName().isEmpty()) return shown();
        return Control::text(kind);
    }
    QAccessible::State state() const override {
        QAccessible::State state = Control::state();
        state.readOnly = true;
        state.multiLine = true;
        return state;
    }
    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
        return Control::interface_cast(type);
    }
    // The widget it names (its buddy): a label that names something is not read again as the
    // text of the panel around it when the focus comes into that panel.
    QList<QPair<QAccessibleInterface*, QAccessible::Relation>>
    relations(QAccessible::Relation match) const override {
        auto found = Control::relations(match);
        QWidget* named = static_cast<QLabel*>(widget())->buddy();
        if ((match & QAccessible::Labelled) && named)
            found.append({QAccessible::queryAccessibleInterface(named), QAccessible::Labelled});
        return found;
    }

    // QAccessibleTextInterface: read-only text with no selection and no caret.
    void selection(int, int* start, int* end) const override { *start = *end = 0; }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    QString text(int start, int end) const override {
        const QString all = shown();
        start = std::clamp(start, 0, int(all.size()));
        end = std::clamp(end, start, int(all.size()));
        return all.mid(start, end - start);
    }
    int characterCount() const override { return int(shown().size()); }
    QString textAtOffset(int offset, QAccessible::TextBoundaryType boundary, int* start,
                         int* end) const override {
        return read(UnitAt, offset, boundary, start, end);
    }
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType boundary, int* start,
                             int* end) const override {
        return read(UnitBefore, offset, boundary, start, end);
    }
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType boundary, int* start,
                            int* end) const override {
        return read(UnitAfter, offset, boundary, start, end);
    }
    QRect characterRect(int) const override { return {}; }
    int offsetAtPoint(const QPoint&) const override { return -1; }
    void scrollToSubstring(int, int) override {}
    QString attributes(int offset, int* start, int* end) const override {
        *start = *end = offset;
        return {};
    }

private:
    // What is read: the words of the traits when it has them, else the label's text.
    QString shown() const {
        return ReadableText(traits.spoken ? traits.spoken()
                                          : static_cast<QLabel*>(widget())->text());
    }
    using Finder = TextSpan (*)(const QString&, int, TextUnit);
    QString read(Finder find, int offset, QAccessible::TextBoundaryType boundary, int* start,
                 int* end) const {
        const QString all = shown();
        const TextSpan span = find(all, offset, unitOf(boundary));
        *start = span.start;
        *end = span.end;
        return all.mid(span.start, span.end - span.start);
    }
    static TextUnit unitOf(QAccessible::TextBoundaryType boundary) {
        switch (boundary) {
        case QAccessible::CharBoundary:
            return TextUnit::Character;
        case QAccessible::WordBoundary:
            return TextUnit::Word;
        case QAccessible::SentenceBoundary:
            return TextUnit::Sentence;
        case QAccessible::ParagraphBoundary:
            return TextUnit::Paragraph;
        case QAccessible::LineBoundary:
            return TextUnit::Line;
        case QAccessible::NoBoundary:
            break;
        }
        return TextUnit::Whole;
    }
};

// An item of a list that has no widget of its own and no children: what its list tells of it.
class ListItem : public QAccessibleInterface {
public:
    QObject* object() const override { return nullptr; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* focusChild() const override { return nullptr; }
    void setText(QAccessible::Text, const QString&) override {}
    QAccessible::Role role() const override { return QAccessible::ListItem; }
};

class ActivatableList;

// One entry of an activatable list: its text, its selection, and a press that starts it.
class ListEntry : public ListItem, public QAccessibleActionInterface {
public:
    ListEntry(const ActivatableList* list, int row) : list(list), row(row) {}

    bool isValid() const override;
    QWindow* window() const override;
    QAccessibleInterface* parent() const override;
    QString text(QAccessible::Text kind) const override;
    QRect rect() const override;
    QAccessible::State state() const override;
    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::ActionInterface)
            return static_cast<QAccessibleActionInterface*>(this);
        return nullptr;
    }

    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString& action) override;
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    QListWidget* view() const;

    const ActivatableList* list;
    const int row;
};

// A list whose entries are ListEntry interfaces, made when first asked for and kept with the
// list. Qt's item views tell focus and selection with the entry's row as its child index.
class ActivatableList : public Control {
public:
    ActivatableList(QListWidget* list, const Traits& traits) : Control(list, traits) {}
    ~ActivatableList() override {
        for (const QAccessible::Id id : std::as_const(entries))
            QAccessible::deleteAccessibleInterface(id);
    }

    QListWidget* view() const { return static_cast<QListWidget*>(widget()); }
    QString text(QAccessible::Text kind) const override {
        if (kind == QAccessible::Description && traits.spoken) return traits.spoken();
        return Control::text(kind);
    }
    void activate(int row) const {
        later(widget(), [activate = traits.activate, row] { activate(row); });
    }

    int childCount() const override { return view()->count(); }
    QAccessibleInterface* child(int row) const override {
        if (row < 0 || row >= view()->count()) return nullptr;
        QAccessible::Id& id = entries[row];
        if (!id) id = QAccessible::registerAccessibleInterface(new ListEntry(this, row));
        return QAccessible::accessibleInterface(id);
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        for (auto entry = entries.cbegin(); entry != entries.cend(); ++entry) {
            if (QAccessible::accessibleInterface(entry.value()) == child) return entry.key();
        }
        return -1;
    }
    QAccessibleInterface* childAt(int x, int y) const override {
        const QPoint inView = view()->viewport()->mapFromGlobal(QPoint(x, y));
        return child(view()->row(view()->itemAt(inView)));
    }
    QAccessibleInterface* focusChild() const override {
        return view()->hasFocus() ? child(view()->currentRow()) : nullptr;
    }

private:
    mutable QHash<int, QAccessible::Id> entries;
};

QListWidget* ListEntry::view() const {
    return list->view();
}

bool ListEntry::isValid() const {
    return row < view()->count();
}

QWindow* ListEntry::window() const {
    return list->window();
}

QAccessibleInterface* ListEntry::parent() const {
    return const_cast<ActivatableList*>(list);
}

QString ListEntry::text(QAccessible::Text kind) const {
    const QListWidgetItem* item = view()->item(row);
    if (!item) return {};
    if (kind == QAccessible::Name) return item->text();
    // What the entry's text does not say: the student's progress.
    if (kind == QAccessible::Description)
        return item->data(Qt::AccessibleDescriptionRole).toString();
    return {};
}

QRect ListEntry::rect() const {
    const QListWidgetItem* item = view()->item(row);
    if (!item) return {};
    const QRect inView = view()->visualItemRect(item);
    return {view()->viewport()->mapToGlobal(inView.topLeft()), inView.size()};
}

QAccessible::State ListEntry::state() const {
    QAccessible::State state;
    const QListWidgetItem* item = view()->item(row);
    if (!item) {
        state.invalid = true;
        return state;
    }
    state.selectable = state.focusable = true;
    state.selected = item->isSelected();
    state.focused = view()->hasFocus() && view()->currentRow() == row;
    state.offscreen = !view()->viewport()->rect().intersects(view()->visualItemRect(item));
    return state;
}

void ListEntry::doAction(const QString& action) {
    if (action == pressAction()) list->activate(row);
}

class PartsList;

// One part of a PartsList: its text, read whole.
class Part : public ListItem {
public:
    Part(const PartsList* list, int index) : list(list), index(index) {}

    bool isValid() const override;
    QWindow* window() const override;
    QAccessibleInterface* parent() const override;
    QString text(QAccessible::Text kind) const override;
    QRect rect() const override;
    QAccessible::State state() const override;

private:
    const PartsList* list;
    const int index;
};

// A widget read as the list of its parts. Each part is an object of its own, made when first
// asked for and kept until the parts are forgotten.
class PartsList : public Control {
public:
    using Control::Control;
    ~PartsList() override { forget(); }

    QStringList parts() const { return traits.parts(); }
    int current() const { return traits.current(); }
    bool isCurrent(int index) const { return widget()->hasFocus() && index == current(); }
    void forget() {
        for (const QAccessible::Id id : std::as_const(ids)) QAccessible::deleteAccessibleInterface(id);
        ids.clear();
    }

    int childCount() const override { return int(parts().size()); }
    QAccessibleInterface* child(int index) const override {
        if (index < 0 || index >= childCount()) return nullptr;
        QAccessible::Id& id = ids[index];
        if (!id) id = QAccessible::registerAccessibleInterface(new Part(this, index));
        return QAccessible::accessibleInterface(id);
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        for (auto entry = ids.cbegin(); entry != ids.cend(); ++entry) {
            if (QAccessible::accessibleInterface(entry.value()) == child) return entry.key();
        }
        return -1;
    }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* focusChild() const override {
        return widget()->hasFocus() ? child(current()) : nullptr;
    }

private:
    mutable QHash<int, QAccessible::Id> ids;
};

bool Part::isValid() const {
    return index < list->childCount();
}

QWindow* Part::window() const {
    return list->window();
}

QAccessibleInterface* Part::parent() const {
    return const_cast<PartsList*>(list);
}

QString Part::text(QAccessible::Text kind) const {
    return kind == QAccessible::Name ? list->parts().value(index) : QString();
}

QRect Part::rect() const {
    return list->rect();
}

QAccessible::State Part::state() const {
    QAccessible::State state;
    if (!isValid()) {
        state.invalid = true;
        return state;
    }
    state.readOnly = state.multiLine = true;
    state.selectable = state.focusable = true;
    state.selected = state.focused = list->isCurrent(index);
    return state;
}

// Takes the description told by TellByFocus away when the widget takes the focus again after
// it has left it: before the toolkit tells that focus, while a screen reader has its focus
// elsewhere. (Taken away as the focus leaves, it could reach a screen reader that has not yet
// followed the focus: one that is busy passes over focus events it finds obsolete.)
class Untell : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::FocusOut) left.insert(watched);
        if (event->type() == QEvent::FocusIn && left.remove(watched)) {
            watched->removeEventFilter(this);
            static_cast<QWidget*>(watched)->setAccessibleDescription({});
        }
        return false;
    }
    // Follows `widget` afresh: its description is the one just told.
    void follow(QWidget* widget) {
        left.remove(widget);
        widget->installEventFilter(this);
    }

private:
    QSet<QObject*> left;
};

PartsList* partsOf(QWidget* widget) {
    return dynamic_cast<PartsList*>(QAccessible::queryAccessibleInterface(widget));
}

QAccessibleInterface* factory(const QString&, QObject* object) {
    const auto found = registry().constFind(object);
    if (found == registry().cend() || !object->isWidgetType()) return nullptr;
    auto* widget = static_cast<QWidget*>(object);
    switch (found->kind) {
    case Kind::Text:
        return new TextLabel(widget, *found);
    case Kind::List:
        return new ActivatableList(static_cast<QListWidget*>(widget), *found);
    case Kind::Parts:
        return new PartsList(widget, *found);
    case Kind::Plain:
        return new Control(widget, *found);
    case Kind::Hidden:
        break;
    }
    return nullptr;
}

void mark(QWidget* widget, Traits traits) {
    static const bool installed = [] {
        QAccessible::installFactory(factory);
        return true;
    }();
    Q_UNUSED(installed);
    if (!registry().contains(widget))
        QObject::connect(widget, &QObject::destroyed,
                         [](QObject* gone) { registry().remove(gone); });
    registry().insert(widget, std::move(traits));
}
} // namespace

void Accessibility::Present(QWidget* widget, QAccessible::Role role) {
    mark(widget, {Kind::Plain, role, {}, {}, {}, {}, {}, {}});
}

void Accessibility::PresentText(QLabel* label, const QString& what,
                                std::function<QString()> spoken) {
    mark(label, {Kind::Text, QAccessible::StaticText, {}, {}, {}, {}, {}, std::move(spoken)});
    label->setAccessibleDescription(what);
}

void Accessibility::PresentButton(QWidget* control, const QString& keys,
                                  std::function<void()> press) {
    mark(control, {Kind::Plain, QAccessible::Button, keys, std::move(press), {}, {}, {}, {}});
}

void Accessibility::PresentActivatableList(QListWidget* list, std::function<void(int)> activate,
                                           std::function<QString()> told) {
    mark(list,
         {Kind::List, QAccessible::List, {}, {}, std::move(activate), {}, {}, std::move(told)});
}

void Accessibility::PresentParts(QWidget* widget, std::function<QStringList()> parts,
                                 std::function<int()> current) {
    mark(widget,
         {Kind::Parts, QAccessible::List, {}, {}, {}, std::move(parts), std::move(current), {}});
}

void Accessibility::TellCurrentPart(QWidget* widget) {
    // With no screen reader there is no one to tell, and the parts need not be worked out.
    if (!QAccessible::isActive()) return;
    PartsList* list = partsOf(widget);
    if (!list || !widget->hasFocus()) return;
    const int current = list->current();
    if (current < 0 || current >= list->childCount()) return;
    QAccessibleEvent event(widget, QAccessible::Focus);
    event.setChild(current);
    QAccessible::updateAccessibility(&event);
}

void Accessibility::ForgetParts(QWidget* widget) {
    if (PartsList* list = partsOf(widget)) list->forget();
}

void Accessibility::TellByFocus(QWidget* widget, const QString& what, QWidget* via) {
    if (!QAccessible::isActive()) return;
    static Untell untell;
    // A widget that has the focus already cannot tell it: the news goes to `via`, which takes
    // the focus. (A quick bounce of the focus, away and back, is passed over by a screen
    // reader, which judges each focus event by the focus it finds when it comes to it.) In a
    // window not yet active (as a dialog closes) no widget has the focus: the focus change
    // is told as the window becomes active.
    QWidget* teller = widget->hasFocus() ? via : widget;
    untell.follow(teller);
    teller->setAccessibleDescription(what);
    teller->setFocus(Qt::OtherFocusReason);
}

void Accessibility::Hide(QWidget* widget) {
    mark(widget, {Kind::Hidden, QAccessible::NoRole, {}, {}, {}, {}, {}, {}});
}
