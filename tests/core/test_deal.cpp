// Hand blocks read as bridge hands, and vulnerability lines read as a vulnerability.
#include "core/bridge/Deal.h"

#include <QtTest>

namespace {
// "KQ74.A63.K82.953": each suit high to low, "T" for the ten; "text" for a block that is not
// a hand. A card written twice shows twice.
QString holdings(const std::optional<Hand>& hand) {
    if (!hand) return QStringLiteral("text");
    QStringList suits;
    for (const Suit suit : Suits) {
        // The hand is const, so its ranks are copied before sorting. An ascending sort through
        // reverse iterators leaves them high to low, whatever order the row was written in.
        std::vector<int> ranks = hand->ranks[suit];
        std::sort(ranks.rbegin(), ranks.rend());
        QString text;
        for (const int rank : ranks) text += RankText(rank) == "10" ? "T" : RankText(rank);
        suits << text;
    }
    // Four suits are joined, so there are always three dots, and a void is an empty stretch
    // between them: spades alone read as "AKQ...".
    return suits.join('.');
}
} // namespace

// Qt Test runs each slot once per row of its _data partner; fullDeal has none and runs once.
class TestDeal : public QObject {
    Q_OBJECT
private slots:
    void handRows_data();
    void handRows();
    void vulnerability_data();
    void vulnerability();
    void fullDeal();
};

void TestDeal::handRows_data() {
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<QString>("read");
    // Ignored where "read" is "text": handRows returns before it compares the flag.
    QTest::addColumn<bool>("outOfOrder");

    const QString hand = "KQ74.A63.K82.953";
    QTest::newRow("suit letters") << QStringList{"S KQ74", "H A63", "D K82", "C 953"} << hand
                                  << false;
    // Without marks the position decides the suit: spades, hearts, diamonds, clubs.
    QTest::newRow("no marks") << QStringList{"KQ74", "A63", "K82", "953"} << hand << false;
    QTest::newRow("suit symbols") << QStringList{"♠ KQ74", "♥ A63", "♦ K82", "♣ 953"} << hand
                                  << false;
    QTest::newRow("words, any case")
        << QStringList{"Spades: KQ74", "hearts: A63", "DIAMONDS K82", "Club 953"} << hand << false;
    QTest::newRow("lower-case letters, no space")
        << QStringList{"sKQ74", "h:A63", "d K82", "c 953"} << hand << false;
    // "10" is one card, so 10986 holds four cards and reads back as T986.
    QTest::newRow("ten as 10") << QStringList{"S 10986", "H J9", "D AQJ95", "C K7"}
                               << "T986.J9.AQJ95.K7" << false;
    QTest::newRow("ten as T") << QStringList{"S T986", "H J9", "D AQJ95", "C K7"}
                              << "T986.J9.AQJ95.K7" << false;
    QTest::newRow("any spacing") << QStringList{"  S  A K 10 ", "H J 9", "D AQ J95", "C K 7"}
                                 << "AKT.J9.AQJ95.K7" << false;
    QTest::newRow("voids") << QStringList{"S AKQJT98765432", "H -", "D void", "C"}
                           << "AKQJT98765432..." << false;
    // Both a long dash and a hyphen hold a place for a void, so the second row is still hearts and
    // the fourth still clubs.
    QTest::newRow("dash and mark-less void")
        << QStringList{"—", "AKQJ", "-", "T9"} << ".AKQJ..T9" << false;
    // The marks outrank the position: the hand is the same, and only the flag tells that hearts
    // came first.
    QTest::newRow("rows out of order")
        << QStringList{"H A63", "S KQ74", "D K82", "C 953"} << hand << true;
    // Neither the repeated king nor the count of three cards makes the block text; reading a hand
    // does not demand thirteen different cards.
    QTest::newRow("card written twice") << QStringList{"S AKK", "H", "D", "C"} << "AKK..." << false;
    QTest::newRow("five rows: the first four")
        << QStringList{"S KQ74", "H A63", "D K82", "C 953", "12 points"} << hand << false;
    QTest::newRow("small cards as x")
        << QStringList{"Kxx", "AQx", "xxxx", "xxx"} << "text" << false;
    QTest::newRow("words") << QStringList{"North opens", "1NT with", "15 points", "and no more"}
                           << "text" << false;
    // A missing row is not taken for a void, unlike a bare suit letter.
    QTest::newRow("three rows") << QStringList{"S AK", "H QJ", "D 32"} << "text" << false;
    QTest::newRow("a suit twice") << QStringList{"S AK", "S QJ", "D 32", "C 54"} << "text" << false;
    QTest::newRow("a one without its zero")
        << QStringList{"S A1", "H", "D", "C"} << "text" << false;
}

void TestDeal::handRows() {
    QFETCH(QStringList, rows);
    QFETCH(QString, read);
    QFETCH(bool, outOfOrder);
    const std::optional<Hand> hand = ReadHand(rows);
    QCOMPARE(holdings(hand), read);
    // A block that is text has nothing more to compare, and the lines below dereference the hand.
    if (!hand) return;
    QCOMPARE(hand->suitsOutOfOrder, outOfOrder);
    // Written back as a course writes hands, it reads the same, in order.
    const std::optional<Hand> again = ReadHand(HandBlock(*hand));
    QVERIFY(again);
    QVERIFY(again->cards() == hand->cards());
    // This holds for the out-of-order row too, since HandBlock writes the suits in their usual
    // order.
    QVERIFY(!again->suitsOutOfOrder);
}

void TestDeal::vulnerability_data() {
    QTest::addColumn<QString>("line");
    // The enum travels through the table as an int and is cast back in vulnerability().
    QTest::addColumn<int>("read");
    const auto row = [](const char* line, Vulnerability read) {
        QTest::newRow(line) << QString(line) << int(read);
    };
    row("Neither side vulnerable", Vulnerability::None);
    row("None", Vulnerability::None);
    row("Love all", Vulnerability::None);
    row("North-South vulnerable", Vulnerability::NorthSouth);
    row("N/S", Vulnerability::NorthSouth);
    row("north south", Vulnerability::NorthSouth);
    row("E-W vulnerable", Vulnerability::EastWest);
    row("Both sides vulnerable", Vulnerability::Both);
    row("All", Vulnerability::Both);
    row("Game all", Vulnerability::Both);
    // Naming both pairs is not read as Both.
    row("NS and EW", Vulnerability::Unknown);
    row("Favourable", Vulnerability::Unknown);
    row("", Vulnerability::Unknown);
}

void TestDeal::vulnerability() {
    QFETCH(QString, line);
    QFETCH(int, read);
    QCOMPARE(int(ReadVulnerability(line)), read);
    const auto vulnerability = Vulnerability(read);
    // Unknown names no vulnerability, so only the other values are written out and read back.
    if (vulnerability != Vulnerability::Unknown)
        QCOMPARE(ReadVulnerability(VulnerabilityText(vulnerability)), vulnerability);
}

void TestDeal::fullDeal() {
    Deal deal;
    // Unmarked rows in the order of Index(seat), thirteen cards each, with every card of the pack
    // dealt once.
    const QStringList blocks[SeatCount] = {{"AJ5", "KQ1084", "73", "A62"},
                                           {"10986", "J9", "AQJ95", "K7"},
                                           {"KQ74", "A63", "K82", "953"},
                                           {"32", "752", "1064", "QJ1084"}};
    for (const Seat seat : Seats) deal.hands[seat] = *ReadHand(blocks[Index(seat)]);
    QVERIFY(deal.isFull());
    // The deal still counts 52 cards, so isFull() has to notice the repeated card, not just the
    // total.
    deal.hands[Seat::East].ranks[Suit::Clubs].back() = Ace; // the ace of clubs twice, no 4
    QVERIFY(!deal.isFull());
    // Now no card is repeated, but only 51 are left.
    deal.hands[Seat::East].ranks[Suit::Clubs].pop_back();
    QVERIFY(!deal.isFull());
}

QTEST_GUILESS_MAIN(TestDeal)
#include "test_deal.moc"
