// The font-size click against a font that offers only some sizes, as a bitmap face does.
#include "core/settings/FontStep.h"

#include <QtTest>
#include <cmath>

namespace {
// The offered size nearest to the one asked for, the smaller on a tie.
double nearestOffered(double wanted) {
    // Ascending order and the strict comparison below keep the smaller size on a tie: 13 is as
    // near to 12 as to 14 and gives 12.
    const double offered[] = {8, 10, 12, 14, 18, 24};
    double best = offered[0];
    for (const double size : offered)
        if (std::abs(size - wanted) < std::abs(best - wanted)) best = size;
    return best;
}
} // namespace

class TestFontStep : public QObject {
    Q_OBJECT
private slots:
    void steps_data();
    void steps();
};

void TestFontStep::steps_data() {
    QTest::addColumn<double>("from");
    QTest::addColumn<int>("direction");
    QTest::addColumn<double>("above");
    QTest::addColumn<double>("to");
    QTest::addColumn<double>("lowestAsked");

    // From 12 the click asks for 13, gets 12 back, asks for 14 and stops there, so 13 is the
    // lowest size asked.
    QTest::newRow("larger to the next offered size") << 12.0 << 1 << 0.0 << 14.0 << 13.0;
    QTest::newRow("larger from the largest stops at 72") << 24.0 << 1 << 0.0 << 24.0 << 25.0;
    QTest::newRow("smaller to the next offered size") << 14.0 << -1 << 0.0 << 12.0 << 13.0;
    QTest::newRow("smaller from the smallest asks down to 1") << 8.0 << -1 << 0.0 << 8.0 << 1.0;
    QTest::newRow("glossary smaller never asks 3 or less") << 8.0 << -1 << 3.0 << 8.0 << 4.0;
    // The next size down would be 3, which is not above the limit, so the font is not asked at
    // all: lowest keeps its start value 99, and 4 comes back although the font does not offer it.
    QTest::newRow("glossary smaller at 4 asks nothing") << 4.0 << -1 << 3.0 << 4.0 << 99.0;
}

void TestFontStep::steps() {
    QFETCH(double, from);
    QFETCH(int, direction);
    QFETCH(double, above);
    QFETCH(double, to);
    QFETCH(double, lowestAsked);
    double lowest = 99;
    double highest = 0;
    // The callback stands for the font and notes the range of sizes asked for, which the returned
    // size alone cannot show.
    const double size = FontStep(from, direction, {72, above}, [&](double wanted) {
        lowest = qMin(lowest, wanted);
        highest = qMax(highest, wanted);
        return nearestOffered(wanted);
    });
    QCOMPARE(size, to);
    QCOMPARE(lowest, lowestAsked);
    QVERIFY(highest <= 72);
}

QTEST_APPLESS_MAIN(TestFontStep)
#include "test_fontstep.moc"
