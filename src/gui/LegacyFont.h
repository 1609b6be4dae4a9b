// The face the course texts were laid out for, "MS Sans Serif", and the installed faces that
// stand in for it.
#pragma once

#include <QFont>

// The first installed of Liberation Sans, Arial and Helvetica, looked up once; the legacy name
// itself when none is, so that the font falls back as any missing family does. Needs a
// QGuiApplication.
QString LegacyFamily();
// The legacy face at `points`, in that family.
QFont LegacyFont(double points, bool bold = false);
