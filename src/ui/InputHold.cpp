// Dropping the keyboard, mouse and touch during the title flash.
#include "ui/InputHold.h"

#include <QCoreApplication>
#include <QEvent>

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

InputHold::InputHold(std::function<bool()> holding, QObject* parent)
    : QObject(parent), holding(std::move(holding)) {
    QCoreApplication::instance()->installEventFilter(this);
}

bool InputHold::eventFilter(QObject*, QEvent* event) {
    // The type comes first, so that `holding` is not called for every paint or timer event.
    // Returning true ends the delivery; mouse moves are not in the list and still pass.
    return isInput(event->type()) && holding();
}
