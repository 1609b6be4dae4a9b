// Fonts, colours and style shared by the three windows.
#include "Appearance.h"

#include "draw/ProgramIcon.h"

#include <QApplication>
#include <QStyleFactory>
#include <QWidget>

namespace {
const QString LegacyFace = QStringLiteral("MS Sans Serif");
}

void Appearance::SetUp(QApplication& app) {
    // Course texts were laid out for this face; Liberation Sans has the same metrics class.
    QFont::insertSubstitutions(LegacyFace, {QStringLiteral("Liberation Sans"),
                                            QStringLiteral("Arial"), QStringLiteral("Helvetica")});
    app.setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    app.setFont(LegacyFont(8));
    app.setWindowIcon(ProgramIcon());
}

QFont Appearance::LegacyFont(double points, bool bold) {
    QFont font(LegacyFace);
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

void Appearance::SetBackground(QWidget* widget, const QColor& colour) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, colour);
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
}

QColor Appearance::SystemBackground() {
    return QApplication::palette().color(QPalette::Window);
}
