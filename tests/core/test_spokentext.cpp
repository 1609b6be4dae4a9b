// The auction read in call order, and the part of the lesson text a step added.
#include "core/lesson/SpokenText.h"

#include <QtTest>

using Columns = std::array<QString, 4>;
Q_DECLARE_METATYPE(Columns)

class TestSpokenText : public QObject {
    Q_OBJECT
private slots:
    void auction_data();
    void auction();
    void textAdded_data();
    void textAdded();
};

void TestSpokenText::auction_data() {
    QTest::addColumn<Columns>("bids");
    QTest::addColumn<QString>("spoken");

    // Columns as the player leaves them: South, West, North, East, each cell ending in CR.
    QTest::newRow("South deals")
        << Columns{"1NT\rPass\r", "Pass\rPass\r", "3NT\r", "Pass\r"}
        << "South 1NT, West Pass, North 3NT, East Pass, South Pass, West Pass";
    QTest::newRow("North deals: South and West open empty")
        << Columns{"\r???\r", "\r", "1S\r", "Pass\r"} << "North 1S, East Pass, South ?";
    QTest::newRow("a dash is an empty cell")
        << Columns{"1H\r\r", "\rPass\r", "2H\r", "\r"} << "South 1H, North 2H, West Pass";
    QTest::newRow("no auction") << Columns{} << "";
    QTest::newRow("question marks inside a call stay")
        << Columns{"2??\r", "", "", ""} << "South 2??";
}

void TestSpokenText::auction() {
    QFETCH(Columns, bids);
    QFETCH(QString, spoken);
    QCOMPARE(AuctionInCallOrder(bids), spoken);
}

void TestSpokenText::textAdded_data() {
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("after");
    QTest::addColumn<QString>("added");

    QTest::newRow("the page goes on") << "Top.\r"
                                      << "Top.\rQuestion?\r"
                                      << "Question?\r";
    QTest::newRow("a new page") << "Old page.\r"
                                << "New page.\r"
                                << "New page.\r";
    QTest::newRow("first page") << ""
                                << "Page.\r"
                                << "Page.\r";
    QTest::newRow("unchanged") << "Page.\r"
                               << "Page.\r"
                               << "";
    QTest::newRow("shorter") << "Page and more.\r"
                             << "Page"
                             << "Page";
}

void TestSpokenText::textAdded() {
    QFETCH(QString, before);
    QFETCH(QString, after);
    QFETCH(QString, added);
    QCOMPARE(TextAdded(before, after), added);
}

QTEST_APPLESS_MAIN(TestSpokenText)
#include "test_spokentext.moc"
