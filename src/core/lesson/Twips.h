// Geometry in twips, as the window layouts give it, converted to logical pixels in one place.
// Placing and reading a widget in twips belongs to the windows (ui/WidgetTwips.h).
#pragma once

#include <QRect>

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
} // namespace Twips
