// Placing widgets in twips and reading their place back, for the windows.
#pragma once

#include "core/lesson/Twips.h"

class QWidget;

namespace Twips {
void place(QWidget* widget, const QRect& twips);
// A control's Left, Top, Width and Height in twips, as the border drawing reads them.
QRect of(const QWidget* widget);
} // namespace Twips
