// The face the course texts were laid out for, and its substitute on this platform.
#pragma once

#include <QFont>

// Maps the legacy "MS Sans Serif" to Liberation Sans (or Arial, Helvetica) where it is missing.
void InstallLegacyFontSubstitute();
// The legacy face at `points`, through the substitution.
QFont LegacyFont(double points, bool bold = false);
