// What lmc check and lmc print cost at least: a Qt Gui program that loads the course and
// measures one line of text in the fonts they use (the text face, bold, and the symbol face).
// usage: font_floor COURSE
#include "core/lesson/CourseInstall.h"
#include "core/lesson/ProgramState.h"

#include <QFileInfo>
#include <QFont>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <cstdio>

int main(int argc, char* argv[]) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: font_floor COURSE\n");
        return 2;
    }
    ProgramState state;
    IndexScreen index;
    SetCourseFromPath(state, QFileInfo(QString::fromLocal8Bit(argv[1])).absoluteFilePath());
    if (!LoadCourse(state, index).ok) return 1;
    const QString line = state.line(state.LineCount);
    double width = 0;
    QFont text(QStringLiteral("Liberation Sans")), symbols(QStringLiteral("DejaVu Sans"));
    text.setPointSizeF(11);
    symbols.setPointSizeF(11);
    QFont bold(text);
    bold.setBold(true);
    for (const QFont& font : {text, bold, symbols})
        width += QFontMetricsF(font).horizontalAdvance(line);
    std::printf("%.0f\n", width);
    return 0;
}
