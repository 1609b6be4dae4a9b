// The bordered label.
#include "ui/BoxLabel.h"

#include "core/lesson/LessonLayout.h"

#include <QPainter>

namespace {
// Keeps a label's text clear of its border through contents margins, then paints the border over
// the finished label.
constexpr int Border = LessonLayout::LabelBorder;
constexpr int SideMargin = LessonLayout::LabelSideMargin;
} // namespace

BoxLabel::BoxLabel(QWidget* parent) : QLabel(parent) {
    setContentsMargins(Border + SideMargin, Border, Border + SideMargin, Border);
}

void BoxLabel::paintEvent(QPaintEvent* event) {
    QLabel::paintEvent(event);
    QPainter painter(this);
    painter.setPen(QPen(palette().color(foregroundRole()), Border));
    // An outline reaches a pen's width beyond its rectangle, so unshrunk the right and bottom
    // lines would be clipped.
    painter.drawRect(rect().adjusted(0, 0, -Border, -Border));
}
