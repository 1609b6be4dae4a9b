// One walk of an auction's calls by the laws of bridge: bids rise, a double is of an opponent's
// undoubled bid, a redouble of an opponent's double, and three passes after a bid end it.
#include "core/bridge/Auction.h"

#include "core/bridge/Pbn.h"

#include <optional>

namespace {
// These are compared with what PbnCall returns, so they must keep its spelling exactly.
const QString PassCall = QStringLiteral("Pass");
const QString DoubleCall = QStringLiteral("X");
const QString RedoubleCall = QStringLiteral("XX");
const QString AllPassCall = QStringLiteral("AP");
// Lowest strain first: the index is the strain's part of a bid's rank in rankOf, and bidAbove
// turns it back into text.
const QString StrainOrder[] = {QStringLiteral("C"), QStringLiteral("D"), QStringLiteral("H"),
                               QStringLiteral("S"), QStringLiteral("NT")};

// A bid's rank: level, then strain, clubs lowest.
int rankOf(const QString& bid) {
    int strain = 0;
    for (int n = 0; n < 5; ++n)
        if (bid.mid(1) == StrainOrder[n]) strain = n;
    // Five ranks to a level make bids comparable as plain numbers: "1NT" is 1 * 5 + 4 = 9, "2C" is
    // 10 and "7NT", the highest, is 39.
    return bid.left(1).toInt() * 5 + strain;
}

// The lowest bid above `rank`, as "2D".
QString bidAbove(int rank) {
    const int next = rank + 1;
    // Above "7NT" the next rank is 40, which would be level 8, so there is no higher bid and the
    // text is empty. After "1NT", 10 gives "2C".
    if (next / 5 > 7) return {};
    return QString::number(next / 5) + StrainOrder[next % 5];
}

bool sameSide(Seat a, Seat b) {
    return a == b || NextSeat(a, 2) == b;
}

// Carries the state of one auction from call to call. A faulty call is noted and the walk goes on,
// so one walk can report several faults; only a call still to come or a call after the end stops
// it.
class Walker {
public:
    AuctionWalk run(const std::vector<AuctionCall>& calls) {
        for (const AuctionCall& call : calls) {
            if (call.toCome) {
                walk.placeholder = true;
                break;
            }
            const std::optional<QString> pbn = PbnCall(call.bid);
            // Text that is no call, and a "-", are skipped without touching the pass count or the
            // last position.
            if (!pbn || *pbn == QLatin1String("-")) continue;
            walk.lastPosition = call.position;
            // Only the first call after the end is reported; the break keeps the rest from
            // repeating the same message.
            if (walk.ended) {
                fault(call, QStringLiteral("%1's %2 comes after the auction has ended (three "
                                           "passes after a bid, or four passes): leave out the "
                                           "calls after the last pass")
                                .arg(SeatName(call.seat), call.bid));
                break;
            }
            if (*pbn == PassCall || *pbn == AllPassCall)
                pass(*pbn == AllPassCall);
            else if (*pbn == DoubleCall)
                doubleBid(call);
            else if (*pbn == RedoubleCall)
                redouble(call);
            else
                bid(call, *pbn);
        }
        // A member is not moved on return by itself, hence the std::move. It leaves the walker
        // spent, so each auction needs a new one.
        return std::move(walk);
    }

private:
    void fault(const AuctionCall& call, const QString& message) {
        walk.faults.push_back({call.position, message});
    }

    void pass(bool allPass) {
        // "AP" stands for all the passes that end the auction, so it sets the count to the full
        // number at once. Before any bid that number is four, so three passes and then a bid are
        // in order.
        walk.trailingPasses = allPass ? (walk.anyBid ? 3 : 4) : walk.trailingPasses + 1;
        if (walk.trailingPasses >= (walk.anyBid ? 3 : 4)) walk.ended = true;
    }

    void bid(const AuctionCall& call, const QString& pbn) {
        const int rank = rankOf(pbn);
        // An equal rank is a fault too. "2D" (11) over "2H" (12) is refused, and the message
        // offers "2S" (13).
        if (walk.anyBid && rank <= lastRank) {
            const QString higher = bidAbove(lastRank);
            fault(call,
                  QStringLiteral("%1's %2 is not higher than %3's %4 before it: a bid must "
                                 "name more tricks, or as many in a higher strain (clubs, "
                                 "diamonds, hearts, spades, notrump)%5")
                      .arg(SeatName(call.seat), call.bid, SeatName(lastBidder), lastBid,
                           higher.isEmpty()
                               ? QString()
                               : QStringLiteral("; the lowest bid it may make is %1").arg(higher)));
        }
        walk.anyBid = true;
        walk.trailingPasses = 0;
        // The highest rank is kept even after a bid that was too low, so later bids are still
        // measured against it.
        lastRank = qMax(lastRank, rank);
        lastBid = call.bid;
        lastBidder = call.seat;
        // A double belongs to the bid it was made on; a new bid may be doubled afresh.
        doubledBy.reset();
        redoubled = false;
    }

    void doubleBid(const AuctionCall& call) {
        // Any double, even a faulty one, breaks the run of passes.
        walk.trailingPasses = 0;
        QString why;
        if (!walk.anyBid)
            why = QStringLiteral("no bid stands to be doubled");
        else if (sameSide(call.seat, lastBidder))
            why = QStringLiteral("%1's %2 is a bid of %3's own side")
                      .arg(SeatName(lastBidder), lastBid, SeatName(call.seat));
        else if (doubledBy)
            why = QStringLiteral("%1 is doubled already").arg(lastBid);
        if (!why.isEmpty()) {
            fault(call, QStringLiteral("%1's double is not allowed: %2; a player doubles only "
                                       "an opponent's last bid, not yet doubled")
                            .arg(SeatName(call.seat), why));
            // A refused double is not recorded, so a redouble after it finds no double standing.
            return;
        }
        doubledBy = call.seat;
    }

    void redouble(const AuctionCall& call) {
        walk.trailingPasses = 0;
        QString why;
        // Tested first because the next case dereferences doubledBy.
        if (!doubledBy)
            why = QStringLiteral("no double stands to be redoubled");
        else if (sameSide(call.seat, *doubledBy))
            why = QStringLiteral("the double is %1's, of %2's own side")
                      .arg(SeatName(*doubledBy), SeatName(call.seat));
        else if (redoubled)
            why = QStringLiteral("%1 is redoubled already").arg(lastBid);
        if (!why.isEmpty()) {
            fault(call, QStringLiteral("%1's redouble is not allowed: %2; a player redoubles "
                                       "only an opponent's double of the own side's bid")
                            .arg(SeatName(call.seat), why));
            return;
        }
        redoubled = true;
    }

    AuctionWalk walk;
    int lastRank = 0;
    QString lastBid;
    // The seat here is only a start value; it is read once a bid has been made, as anyBid guards
    // each use.
    Seat lastBidder = Seat::South;
    std::optional<Seat> doubledBy;
    bool redoubled = false;
};
} // namespace

int AuctionWalk::passesShort() const {
    if (ended || placeholder) return 0;
    const int wanted = (anyBid ? 3 : 4) - trailingPasses;
    // Reports one or two missing passes, and only when the auction seems about to end. After a
    // bid, one pass gives 2 and two give 1; without a bid, two passes give 2 and three give 1. A
    // bid, double or redouble as the last call gives 0.
    return trailingPasses > 0 && (anyBid || trailingPasses > 1) && wanted <= 2 ? wanted : 0;
}

AuctionWalk WalkAuction(const std::vector<AuctionCall>& calls) {
    return Walker().run(calls);
}
