// The look the windows share: fonts, colours, style and icon.
#pragma once

#include <QColor>

class QApplication;
class QWidget;

namespace Appearance {
const QColor LightGrey(192, 192, 192);

// Sets the style, the default font (the legacy face) and the icon.
void SetUp(QApplication& app);
// Gives `widget` a background of its own in `colour`.
void SetBackground(QWidget* widget, const QColor& colour);
// The toolkit's window background, for controls that take no colour of the window's.
QColor SystemBackground();
// Asks for `points` in the widget's font; returns the size the screen really gives.
double RequestPointSize(QWidget* widget, double points);
// The size the widget's text really has.
double ShownPointSize(const QWidget* widget);
} // namespace Appearance
