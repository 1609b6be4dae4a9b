// Telling a held Enter from a fresh one.
#include "ui/HeldEnter.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QWindow>

HeldEnter::HeldEnter(QObject* parent) : QObject(parent) {
    QCoreApplication::instance()->installEventFilter(this);
}

bool HeldEnter::eventFilter(QObject* watched, QEvent* event) {
    if (!watched->isWindowType() ||
        (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease))
        return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) return false;

    // The window system repeats a held key as a release and a press at the same time. Qt
    // flags the two only when it finds them together in its queue; under load it passes them
    // on as a real release and a real press, whose equal times tell them apart from a hand's.
    // A release alone says nothing: the release of the Enter that closes a dialog goes to no
    // window of the program.
    if (event->type() == QEvent::KeyRelease) {
        if (!key->isAutoRepeat()) releasedAt = key->timestamp();
        return false;
    }
    const bool repeat = key->isAutoRepeat() || (releasedAt != 0 && key->timestamp() == releasedAt);
    if (!repeat) {
        pressedIn = static_cast<QWindow*>(watched);
        return false;
    }
    return pressedIn != watched; // dropped outside the window it was first pressed in
}
