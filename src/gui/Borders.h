// The 3D look of the windows: sunken frames and drop shadows drawn on a window's background,
// in the painter's coordinates, which the windows set to twips.
#pragma once

#include <QLineF>
#include <QRgb>
#include <vector>

class QPainter;
class QRect;

struct BorderLine {
    QLineF line; // twips
    QRgb colour;
};

// The lines in drawing order, for a control at `control` (twips).
std::vector<BorderLine> SunkenFrameLines(const QRect& control);
std::vector<BorderLine> DropShadowLines(const QRect& control);

void DrawSunkenFrame(QPainter& window, const QRect& control);
void DrawDropShadow(QPainter& window, const QRect& control);
