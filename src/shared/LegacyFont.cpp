// The legacy face and its substitutes.
#include "LegacyFont.h"

#include <QStringList>

namespace {
// Registers substitutes for one face name in Qt's font table and builds fonts by that name; both
// must use this constant, or the substitution is missed.
const QString LegacyFace = QStringLiteral("MS Sans Serif");
}

void InstallLegacyFontSubstitute() {
    QFont::insertSubstitutions(LegacyFace, {QStringLiteral("Liberation Sans"),
                                            QStringLiteral("Arial"), QStringLiteral("Helvetica")});
}

QFont LegacyFont(double points, bool bold) {
    QFont font(LegacyFace);
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}
