// The laws of the auction: which call may follow which, and when the auction is over. Every
// reader of a course's auctions (the checker, the PBN writer, the hand record) walks its calls
// through here, so that they find the same faults.
#pragma once

#include "core/bridge/Bridge.h"

#include <QString>
#include <vector>

struct AuctionCall {
    Seat seat;
    QString bid;         // as the course writes it: "1NT", "Dbl", "Pass" ...
    int position = 0;    // where the caller keeps it (a line); faults name it
    bool toCome = false; // a placeholder for a call still to be made
};

struct AuctionFault {
    int position = 0; // of the call at fault
    QString message;
};

struct AuctionWalk {
    std::vector<AuctionFault> faults; // calls that the laws do not allow, in order
    bool ended = false;               // three passes after a bid, or four passes
    bool placeholder = false;         // a placeholder stands for a call still to come
    // Passes at the end that do not yet end it: 1 or 2 after a bid, 1 to 3 without one.
    int trailingPasses = 0;
    bool anyBid = false;
    int lastPosition = 0; // of the last call walked
    // The passes still wanting when the auction stops one or two passes short of its end.
    int passesShort() const;
};

// Walks `calls` in the order of bidding. A call that is not a call ("3NT!?", text) is passed
// over; the walk stops at a placeholder.
AuctionWalk WalkAuction(const std::vector<AuctionCall>& calls);
