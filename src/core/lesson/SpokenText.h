// What a screen reader is told besides the texts on screen: the auction in the order the calls
// were made, and the part of the lesson text that a step added.
#pragma once

#include "core/lesson/LessonScreen.h"

#include <QString>
#include <array>

// The calls of the bidding columns (South, West, North, East; cells broken with CR, as shown)
// in the order they were made, row by row: "South 1NT, West Pass, North 3NT". Empty cells are
// left out and the "???" that stands for the student's call is read as "?".
QString AuctionInCallOrder(const std::array<QString, SeatCount>& bids);

// The part of `after` that is new against `before`: what follows it when the text went on,
// all of it when the text was replaced.
QString TextAdded(const QString& before, const QString& after);
