// Placing widgets in twips (needs Qt Widgets).
#include "ui/WidgetTwips.h"

#include <QWidget>

void Twips::place(QWidget* widget, const QRect& twips) {
    widget->setGeometry(toPixels(twips));
}

QRect Twips::of(const QWidget* widget) {
    return fromPixels(widget->geometry());
}
