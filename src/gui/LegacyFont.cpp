// The legacy face and its stand-ins.
#include "gui/LegacyFont.h"

#include <QFontDatabase>
#include <QStringList>

QString LegacyFamily() {
    // Asking for an installed family by name spares the font matching a search through the
    // fallbacks of a missing one, which costs several per cent of the start-up. The installed
    // families are looked up in their list: asking for each by name resolves it as an alias
    // through the font configuration, which costs more than the whole of a small command.
    static const QString family = [] {
        const QStringList installed = QFontDatabase::families();
        for (const char* standIn : {"Liberation Sans", "Arial", "Helvetica"})
            if (installed.contains(QLatin1String(standIn))) return QString::fromLatin1(standIn);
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
