// Dropping the keyboard, mouse and touch during the title flash.
#include "ui/InputHold.h"

#include <QCoreApplication>
#include <QEvent>
#include <QKeyEvent>

namespace {
// Drops key, mouse, touch and pen events for the whole application as long as the `holding` test,
// asked afresh at each such event, returns true.
bool isInput(QEvent::Type type) {
    switch (type) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::Shortcut:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::NonClientAreaMouseButtonPress:
    case QEvent::NonClientAreaMouseButtonRelease:
    case QEvent::NonClientAreaMouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TabletPress:
    case QEvent::TabletRelease:
        return true;
    default:
        return false;
    }
}
} // namespace

InputHold::InputHold(std::function<bool()> holding, std::function<void()> told, QObject* parent)
    : QObject(parent), holding(std::move(holding)), told(std::move(told)) {
    QCoreApplication::instance()->installEventFilter(this);
}

bool InputHold::eventFilter(QObject* watched, QEvent* event) {
    if (!isInput(event->type()) || !holding()) return false;
    // An Enter typed, as it reaches a window (the first to get it, and it goes no further).
    if (event->type() == QEvent::KeyPress && watched->isWindowType()) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && !key->isAutoRepeat())
            told();
    }
    return true;
}
