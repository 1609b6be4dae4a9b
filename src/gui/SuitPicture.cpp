// Suit symbol shapes and the stacked suit picture beside the North and South hands.
#include "gui/SuitPicture.h"

#include <QPainter>

namespace {
// Builds each suit as a path in a 100 x 100 design box, y growing downwards, and fits it to the
// place where it is painted. DrawSuitColumn gives each suit a square and calls DrawSuit, which
// scales the outline from SuitPath. The spade and the club are put together from the small shape
// helpers.
QPainterPath heartShape(bool upsideDown) {
    QPainterPath p;
    p.moveTo(50, 96);
    p.cubicTo(30, 76, 2, 58, 4, 32);
    p.cubicTo(6, 8, 40, 4, 50, 28);
    p.cubicTo(60, 4, 94, 8, 96, 32);
    p.cubicTo(98, 58, 70, 76, 50, 96);
    p.closeSubpath();
    if (!upsideDown) return p;
    // Maps y to 100 - y: the tip at 96 goes to 4, so it points up.
    QTransform flip;
    flip.translate(0, 100);
    flip.scale(1, -1);
    return flip.map(p);
}

QPainterPath stem() {
    QPainterPath p;
    p.moveTo(50, 55);
    p.lineTo(66, 97);
    p.lineTo(34, 97);
    p.closeSubpath();
    return p;
}

// The parts laid over each other and filled as one. They are black on black, so the edges
// inside need no boolean union, which would cost more than the whole icon.
QPainterPath overlaid(std::initializer_list<QPainterPath> parts) {
    QPainterPath shape;
    // The default odd-even rule would leave holes where two parts overlap.
    shape.setFillRule(Qt::WindingFill);
    for (const QPainterPath& part : parts) shape.addPath(part);
    return shape;
}

QPainterPath circle(double x, double y, double r) {
    QPainterPath p;
    p.addEllipse(QPointF(x, y), r, r);
    return p;
}
} // namespace

QPainterPath SuitPath(Suit suit) {
    switch (suit) {
    case Suit::Hearts:
        return heartShape(false);
    case Suit::Diamonds: {
        QPainterPath p;
        p.moveTo(50, 2);
        p.lineTo(88, 50);
        p.lineTo(50, 98);
        p.lineTo(12, 50);
        p.closeSubpath();
        return p;
    }
    case Suit::Spades: {
        // Maps y to 0.8 * y - 4, which keeps the lobes above 73, so the stem, whose foot is at 97,
        // shows below them.
        QTransform body;
        body.translate(0, -4);
        body.scale(1, 0.8);
        return overlaid({body.map(heartShape(true)), stem()});
    }
    case Suit::Clubs:
        return overlaid({circle(50, 27, 21), circle(27, 57, 21), circle(73, 57, 21),
                         circle(50, 50, 12), stem()});
    }
    return {};
}

void DrawSuit(QPainter& painter, Suit suit, const QRectF& box) {
    const bool red = suit == Suit::Hearts || suit == Suit::Diamonds;
    // The path is scaled, not the painter, so the outline's width does not grow with the box.
    QTransform fit;
    fit.translate(box.x(), box.y());
    fit.scale(box.width() / 100.0, box.height() / 100.0);
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(red ? QColor(255, 0, 0) : QColor(Qt::black));
    painter.drawPath(fit.map(SuitPath(suit)));
}

void DrawSuitColumn(QPainter& painter, const QRectF& box) {
    const double cell = box.height() / SuitCount;
    // The tighter measure decides: in a box 40 wide and 120 high a cell is 30 and a side 27.
    const double side = qMin(cell, box.width()) * 0.9;
    for (const Suit suit : Suits) {
        const QPointF centre(box.center().x(), box.top() + cell * (Index(suit) + 0.5));
        DrawSuit(painter, suit,
                 QRectF(centre.x() - side / 2, centre.y() - side / 2, side, side));
    }
}
