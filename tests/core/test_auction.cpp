// The laws of the auction: which call may follow which, and when the auction has ended.
#include "core/bridge/Auction.h"

#include <QtTest>

// Walks written auctions through WalkAuction and checks what it finds: the call that breaks a law,
// the words that tell the player why, and how many passes are lacking at the end. The table holds
// each auction as one string, and walk() splits it at the blanks and deals the calls out clockwise
// from South before handing them over. A row expects one fault at most.
class TestAuction : public QObject {
    Q_OBJECT
private slots:
    void walk_data();
    void walk();
};

void TestAuction::walk_data() {
    QTest::addColumn<QString>("calls");   // from South on, clockwise
    QTest::addColumn<int>("faultAt");     // the call at fault, from 1; 0 for none
    QTest::addColumn<QString>("fault");   // words of its message
    QTest::addColumn<int>("passesShort"); // of the end, when it stops short

    QTest::newRow("a whole auction") << "1H Pass 2H Pass 4H Pass Pass Pass" << 0 << "" << 0;
    // The third call is North's, after South and West. Hearts rank just below spades, so the
    // lowest bid over 1H is 1S, still at the same level.
    QTest::newRow("a bid under the last") << "1H Pass 1D" << 3
                                          << "North's 1D is not higher than South's 1H before "
                                             "it: a bid must name more tricks, or as many in a "
                                             "higher strain (clubs, diamonds, hearts, spades, "
                                             "notrump); the lowest bid it may make is 1S"
                                          << 0;
    // Notrump is the highest strain, so the next bid above 1NT goes up a level and starts again at
    // clubs.
    QTest::newRow("the same bid again")
        << "1NT 1NT" << 2 << "the lowest bid it may make is 2C" << 0;
    // No bid is higher than 7NT, so this row looks for the list of strains and names no lowest
    // bid.
    QTest::newRow("nothing above 7NT") << "7NT 7NT" << 2
                                       << "(clubs, diamonds, hearts, spades, "
                                          "notrump)"
                                       << 0;
    QTest::newRow("a higher strain at the level") << "1D 1H 1S 1NT 2C" << 0 << "" << 0;
    QTest::newRow("a double of partner's bid")
        << "1NT Pass Dbl" << 3
        << "North's double is not allowed: South's 1NT is a bid of North's own side" << 0;
    QTest::newRow("a double of no bid") << "Pass X" << 2 << "no bid stands to be doubled" << 0;
    QTest::newRow("a double of a doubled bid")
        << "1H Dbl Pass Dbl" << 4 << "1H is doubled already" << 0;
    QTest::newRow("a double and its redouble") << "1NT X XX Pass Pass Pass" << 0 << "" << 0;
    // West doubled and East, the fourth to call, redoubles: partners, so the redouble is refused.
    QTest::newRow("a redouble of partner's double")
        << "1NT X Pass XX" << 4 << "the double is West's, of East's own side" << 0;
    QTest::newRow("a redouble of no double")
        << "1H Pass Rdbl" << 3 << "no double stands to be redoubled" << 0;
    QTest::newRow("a bid after three passes")
        << "1H Pass Pass Pass 2H" << 5
        << "South's 2H comes after the auction has ended (three passes after a bid, or four "
           "passes)"
        << 0;
    QTest::newRow("a call after four passes")
        << "Pass Pass Pass Pass 1C" << 5 << "comes after the auction has ended" << 0;
    // AP stands for all the passes that are left, so one word ends the auction.
    QTest::newRow("all pass") << "1S AP" << 0 << "" << 0;
    QTest::newRow("one pass short") << "3NT Pass Pass" << 0 << "" << 1;
    // A bid needs three passes after it to end the auction: with one made, two are lacking.
    QTest::newRow("two passes short") << "1H Pass" << 0 << "" << 2;
    QTest::newRow("three passes of four") << "Pass Pass Pass" << 0 << "" << 1;
    // A single opening pass is not counted as an auction that stops short, while three passes in
    // the row above lack the fourth.
    QTest::newRow("one pass of four") << "Pass" << 0 << "" << 0;
    QTest::newRow("a call still to come") << "1H Pass ???" << 0 << "" << 0;
    // A word that is no call is neither a fault nor a pass, though it takes a seat like the rest
    // in walk().
    QTest::newRow("words among the calls") << "1NT (strong) 2C" << 0 << "" << 0;
}

void TestAuction::walk() {
    QFETCH(QString, calls);
    QFETCH(int, faultAt);
    QFETCH(QString, fault);
    QFETCH(int, passesShort);
    std::vector<AuctionCall> auction;
    Seat seat = Seat::South;
    for (const QString& bid : calls.split(' ')) {
        // Positions count from 1, so the size is taken before the call is added: the first call
        // gets 0 + 1. The last field marks a call still to come.
        auction.push_back({seat, bid, int(auction.size()) + 1, bid == QLatin1String("???")});
        seat = NextSeat(seat);
    }
    const AuctionWalk walk = WalkAuction(auction);
    QCOMPARE(int(walk.faults.size()), faultAt > 0 ? 1 : 0);
    if (faultAt > 0) {
        QCOMPARE(walk.faults[0].position, faultAt);
        // The table may hold just a part of the message, so this looks for the words inside it.
        QVERIFY2(walk.faults[0].message.contains(fault), qPrintable(walk.faults[0].message));
    }
    QCOMPARE(walk.passesShort(), passesShort);
}

// The slots run without an application object.
QTEST_APPLESS_MAIN(TestAuction)
#include "test_auction.moc"
