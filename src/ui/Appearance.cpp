// Fonts, colours and style shared by the three windows.
#include "ui/Appearance.h"

#include "gui/LegacyFont.h"
#include "gui/ProgramIcon.h"

#include <QApplication>
#include <QStyleFactory>
#include <QWidget>

// Sets the application's style, font and icon, and restyles single widgets by changing a copy of
// their palette or font and setting it back. Sizes are reported from the font the system resolved,
// which can differ from the one requested.
void Appearance::SetUp(QApplication& app) {
    app.setStyle(QStyleFactory::create(QStringLiteral("Windows")));
    app.setFont(LegacyFont(8));
    app.setWindowIcon(ProgramIcon());
}

void Appearance::SetBackground(QWidget* widget, const QColor& colour) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, colour);
    widget->setPalette(palette);
    // A child widget otherwise leaves its background unpainted, so the parent's would show instead
    // of this colour.
    widget->setAutoFillBackground(true);
}

double Appearance::RequestPointSize(QWidget* widget, double points) {
    QFont font = widget->font();
    font.setPointSizeF(points);
    widget->setFont(font);
    return ShownPointSize(widget);
}

double Appearance::ShownPointSize(const QWidget* widget) {
    return QFontInfo(widget->font()).pointSizeF();
}

QColor Appearance::SystemBackground() {
    return QApplication::palette().color(QPalette::Window);
}
