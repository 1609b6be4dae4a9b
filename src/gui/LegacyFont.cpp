// The legacy face and its stand-ins.
#include "gui/LegacyFont.h"

#include <QFontDatabase>

QString LegacyFamily() {
    // Asking for an installed family by name spares the font matching a search through the
    // fallbacks of a missing one, which costs several per cent of the start-up.
    static const QString family = [] {
        for (const char* standIn : {"Liberation Sans", "Arial", "Helvetica"})
            if (QFontDatabase::hasFamily(QLatin1String(standIn)))
                return QString::fromLatin1(standIn);
        return QStringLiteral("MS Sans Serif");
    }();
    return family;
}

QFont LegacyFont(double points, bool bold) {
    QFont font(LegacyFamily());
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}
