// Geometry in twips, as the window layouts give it, converted to logical pixels in one place.
// The conversion is core; placing and reading a widget (in Twips.cpp) belongs to the windows.
#pragma once

#include <QRect>

class QWidget;

namespace Twips {
constexpr int PerPixel = 15;

constexpr QRect toPixels(const QRect& twips) {
    return {twips.x() / PerPixel, twips.y() / PerPixel, twips.width() / PerPixel,
            twips.height() / PerPixel};
}

constexpr QRect fromPixels(const QRect& pixels) {
    return {pixels.x() * PerPixel, pixels.y() * PerPixel, pixels.width() * PerPixel,
            pixels.height() * PerPixel};
}

void place(QWidget* widget, const QRect& twips);
// A control's Left, Top, Width and Height in twips, as the border drawing reads them.
QRect of(const QWidget* widget);
} // namespace Twips
