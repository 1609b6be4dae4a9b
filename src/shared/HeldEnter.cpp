// Telling a held Enter from a fresh one.
#include "HeldEnter.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QWindow>

HeldEnter::HeldEnter(QObject* parent) : QObject(parent) {
    QCoreApplication::instance()->installEventFilter(this);
}

bool HeldEnter::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::ApplicationStateChange &&
        QGuiApplication::applicationState() != Qt::ApplicationActive) {
        down = false; // the release may go to another program
        return false;
    }
    if (!watched->isWindowType() ||
        (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease))
        return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) return false;

    // Qt flags a repeat only when it finds the window system's release and the next press
    // together in its queue; under load it passes them on as a real release and press. The
    // two carry the same time, which no release and new press by a hand can have.
    if (event->type() == QEvent::KeyRelease) {
        if (!key->isAutoRepeat()) {
            down = false;
            releasedAt = key->timestamp();
        }
        return false;
    }
    const bool repeat =
        key->isAutoRepeat() || down || (releasedAt != 0 && key->timestamp() == releasedAt);
    down = true;
    if (!repeat) {
        pressedIn = static_cast<QWindow*>(watched);
        return false;
    }
    return pressedIn != watched; // dropped outside the window it was first pressed in
}
