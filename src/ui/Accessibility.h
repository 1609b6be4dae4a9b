// What screen readers need beyond Qt's own accessibility (needs Qt Widgets): windows presented
// as windows and panels as groupings, labels read through a text interface, press actions for
// the labels that take clicks, lesson list entries that can be started, decorations left out
// of the tree, and the events that tell a change.
//
// Each Present or Hide call must come right after the widget is made, before anything about it
// is told to the accessibility layer (its name, its text): Qt keeps the first interface it
// builds for an object.
#pragma once

#include <QAccessible>
#include <QStringList>
#include <functional>

class QLabel;
class QListWidget;
class QString;
class QWidget;

namespace Accessibility {
// Presents `widget` with `role`: Window for the windows (Qt presents a plain top-level widget
// as a filler), Grouping for the bordered panels (a QFrame is presented as a frame, which
// screen readers take for a window of its own), Graphic for a picture.
void Present(QWidget* widget, QAccessible::Role role);
// Presents `label` as text that is read through its text interface; `what` describes it
// ("North hand"). What is read, also as its name, is `spoken()` when given, else the label's
// text.
void PresentText(QLabel* label, const QString& what, std::function<QString()> spoken = {});
// Presents `control`, a label that takes clicks, as a button whose press action runs `press`
// and whose shortcut is `keys`.
void PresentButton(QWidget* control, const QString& keys, std::function<void()> press);
// Gives each entry of `list` a press action that runs `activate` with the entry's row. The
// list's description is `told()`, asked for as it is read (so it changes without a word): what
// a screen reader says after the list's name as the list takes the focus. An entry's
// description is its own (Qt::AccessibleDescriptionRole).
void PresentActivatableList(QListWidget* list, std::function<void(int row)> activate,
                            std::function<QString()> told);
// Presents `widget` as a list whose items are `parts()`, each read whole; the one numbered
// `current()` is the current item while the widget has the focus. The widget's accessible name
// names the list.
void PresentParts(QWidget* widget, std::function<QStringList()> parts,
                  std::function<int()> current);
// Leaves `widget` out of the tree of its parent, which must itself be presented here.
void Hide(QWidget* widget);

// Tells the current part of `widget`, presented with PresentParts, as a focus change to it:
// only for a widget that has the focus (told otherwise, the screen reader would take the focus
// to be there).
void TellCurrentPart(QWidget* widget);
// Makes the parts of `widget` new objects from now on: its page was replaced, so a part that
// reads as before is still news.
void ForgetParts(QWidget* widget);
// Tells `what` the way a screen reader speaks news, with the focus: with a screen reader
// listening, `what` becomes the description of `widget`, which then takes the focus, or of
// `via`, which takes it, when `widget` has it already. The description goes as that widget
// takes the focus again after leaving it. (A screen reader fails on a description changed
// under its focus: it never is.)
void TellByFocus(QWidget* widget, const QString& what, QWidget* via);
} // namespace Accessibility
