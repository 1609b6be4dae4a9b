// Draws the program icon: a red diamond, black club, black spade and red heart in the corners
// of a cyan square, and a grey bridge span across the middle.
#include "gui/ProgramIcon.h"

#include "gui/SuitPicture.h"

#include <QPainter>

namespace {
QVector<QRgb> vgaColours() {
    return {0xFF000000, 0xFF800000, 0xFF008000, 0xFF808000, 0xFF000080, 0xFF800080,
            0xFF008080, 0xFFC0C0C0, 0xFF808080, 0xFFFF0000, 0xFF00FF00, 0xFFFFFF00,
            0xFF0000FF, 0xFFFF00FF, 0xFF00FFFF, 0xFFFFFFFF};
}
} // namespace

QImage ProgramIconImage() {
    QImage image(32, 32, QImage::Format_RGB32);
    image.fill(QColor(0, 255, 255));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, false);
    DrawSuit(p, Suit::Diamonds, QRectF(1, 1, 11, 11));
    DrawSuit(p, Suit::Clubs, QRectF(20, 1, 11, 11));
    DrawSuit(p, Suit::Spades, QRectF(1, 20, 11, 11));
    DrawSuit(p, Suit::Hearts, QRectF(20, 20, 11, 11));

    // The emblem: a grey deck with an arch under it, lying across the middle.
    p.setPen(QColor(0, 0, 0));
    p.setBrush(QColor(128, 128, 128));
    p.drawRect(2, 13, 27, 3);
    p.setBrush(QColor(192, 192, 192));
    p.drawRect(5, 17, 3, 2);
    p.drawRect(23, 17, 3, 2);
    p.setBrush(Qt::NoBrush);
    p.setPen(QColor(128, 128, 128));
    p.drawArc(QRect(9, 14, 13, 8), 0, 180 * 16);
    p.end();
    return image.convertToFormat(QImage::Format_Indexed8, vgaColours(), Qt::ThresholdDither);
}

QIcon ProgramIcon() {
    return QIcon(QPixmap::fromImage(ProgramIconImage()));
}
