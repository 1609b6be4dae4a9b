// Geometry in twips, as the window layouts give it, converted to logical pixels in one place.
#pragma once

#include <QRect>
#include <QWidget>

namespace Twips {
constexpr int PerPixel = 15;

constexpr QRect toPixels(const QRect& twips) {
    return {twips.x() / PerPixel, twips.y() / PerPixel, twips.width() / PerPixel,
            twips.height() / PerPixel};
}

inline void place(QWidget* widget, const QRect& twips) {
    widget->setGeometry(toPixels(twips));
}

// A control's Left, Top, Width and Height in twips, as the border drawing reads them.
inline QRect of(const QWidget* widget) {
    const QRect g = widget->geometry();
    return {g.x() * PerPixel, g.y() * PerPixel, g.width() * PerPixel, g.height() * PerPixel};
}
} // namespace Twips
