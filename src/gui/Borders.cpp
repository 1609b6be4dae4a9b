// Sunken frames and drop shadows: 3-pixel lines just outside a control's edges.
#include "gui/Borders.h"

#include <QPainter>

namespace {
// Works out each frame or shadow as a list of coloured lines, which drawLines then paints.
// Positions are in twips but the pen is in pixels, so the distances scale with the window and the
// thickness does not.
constexpr double Gap = 10;               // right and bottom lines
constexpr double TopLeftGap = Gap * 1.5; // top and left lines
constexpr double ShadowIndent = 50;
constexpr int PenPixels = 3;
constexpr QRgb Light = 0xE0E0E0;
constexpr QRgb Dark = 0x808080;
constexpr QRgb Shadow = 0x004000;

void drawLines(QPainter& window, const std::vector<BorderLine>& lines) {
    QPen pen;
    pen.setWidth(PenPixels);
    pen.setCosmetic(true); // pixels, whatever scale the window draws in
    pen.setCapStyle(Qt::FlatCap);
    for (const BorderLine& l : lines) {
        // The colour constants have no alpha bits; fromRgb ignores alpha and gives an opaque
        // colour.
        pen.setColor(QColor::fromRgb(l.colour));
        window.setPen(pen);
        window.drawLine(l.line);
    }
}
} // namespace

std::vector<BorderLine> SunkenFrameLines(const QRect& c) {
    // Adds the width because QRect::right() is one less: x 100 and width 200 give 300, so the
    // right line stands at 310 and the left one at 85.
    const double l = c.x(), t = c.y(), r = l + c.width(), b = t + c.height();
    return {
        {{l, b + Gap, r, b + Gap}, Light},
        {{r + Gap, t, r + Gap, b + Gap}, Light},
        {{l - TopLeftGap, t - TopLeftGap, r + Gap, t - TopLeftGap}, Dark},
        {{l - TopLeftGap, t - TopLeftGap, l - TopLeftGap, b + Gap}, Dark},
    };
}

std::vector<BorderLine> DropShadowLines(const QRect& c) {
    const double l = c.x(), t = c.y(), r = l + c.width(), b = t + c.height();
    return {
        {{l + ShadowIndent, b + Gap, r, b + Gap}, Shadow},
        {{r + Gap, t + ShadowIndent, r + Gap, b + Gap}, Shadow},
    };
}

void DrawSunkenFrame(QPainter& window, const QRect& control) {
    drawLines(window, SunkenFrameLines(control));
}

void DrawDropShadow(QPainter& window, const QRect& control) {
    drawLines(window, DropShadowLines(control));
}
