// The line geometry of the sunken frame and the drop shadow.
#include "draw/Borders.h"

#include <QRect>
#include <QtTest>

// Checks the positions, order and colours of the lines computed around a rectangle 100 wide and 50
// high, without drawing anything.
class TestBorders : public QObject {
    Q_OBJECT
private slots:
    void sunkenFrame();
    void dropShadow();
};

void TestBorders::sunkenFrame() {
    // The rectangle ends at 1100 and 2050. The light lines lie 10 beyond it, at 1110 and 2060, the
    // dark ones 15 before it, at 985 and 1985.
    const auto lines = SunkenFrameLines(QRect(1000, 2000, 100, 50));
    QCOMPARE(lines.size(), std::size_t(4));
    QCOMPARE(lines[0].line, QLineF(1000, 2060, 1100, 2060));
    QCOMPARE(lines[1].line, QLineF(1110, 2000, 1110, 2060));
    QCOMPARE(lines[2].line, QLineF(985, 1985, 1110, 1985));
    QCOMPARE(lines[3].line, QLineF(985, 1985, 985, 2060));
    QCOMPARE(lines[0].colour, QRgb(0xE0E0E0));
    QCOMPARE(lines[1].colour, QRgb(0xE0E0E0));
    QCOMPARE(lines[2].colour, QRgb(0x808080));
    QCOMPARE(lines[3].colour, QRgb(0x808080));
}

void TestBorders::dropShadow() {
    // Both lines lie 10 beyond the right and bottom edges.
    const auto lines = DropShadowLines(QRect(1000, 2000, 100, 50));
    QCOMPARE(lines.size(), std::size_t(2));
    QCOMPARE(lines[0].line, QLineF(1050, 2060, 1100, 2060));
    QCOMPARE(lines[1].line, QLineF(1110, 2050, 1110, 2060));
    QCOMPARE(lines[0].colour, QRgb(0x004000)); // 16384: red 0, green 64, blue 0
}

QTEST_APPLESS_MAIN(TestBorders)
#include "test_borders.moc"
