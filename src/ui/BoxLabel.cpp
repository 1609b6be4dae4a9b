// The bordered label.
#include "ui/BoxLabel.h"

#include <QPainter>

namespace {
constexpr int Border = 1;     // pixels: the single line
constexpr int SideMargin = 2; // pixels between the line and the text, left and right
} // namespace

BoxLabel::BoxLabel(QWidget* parent) : QLabel(parent) {
    setContentsMargins(Border + SideMargin, Border, Border + SideMargin, Border);
}

void BoxLabel::paintEvent(QPaintEvent* event) {
    QLabel::paintEvent(event);
    QPainter painter(this);
    painter.setPen(QPen(palette().color(foregroundRole()), Border));
    painter.drawRect(rect().adjusted(0, 0, -Border, -Border));
}
