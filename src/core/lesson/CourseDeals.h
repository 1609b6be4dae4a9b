// The deals of a course as the lesson player puts them on the table: the faults of the hands
// it shows, and each full deal the first time it is shown.
#pragma once

#include "core/bridge/Deal.h"
#include "core/bridge/DoubleDummy.h"
#include "core/lesson/LessonScreen.h"

#include <QString>
#include <array>
#include <optional>
#include <vector>

struct ProgramState;
class CourseMap;

struct DealFinding {
    int position = 0; // of the line at fault (a hand tag, a call), in the course text
    bool error = true;
    QString message;
    // The table it spoils cannot be a deal: the PBN file and the hand record go on without it.
    bool leavesOutDeal = false;
};

struct ShownDeal {
    int position = 0; // of the tag of the hand that completed the deal
    int lesson = 0;   // from 1
    Deal deal;
    QString vulnerability;               // the vulnerability line; empty when the table shows none
    std::array<QString, SeatCount> bids; // the bidding columns on screen, by Index(Seat)
    // The columns as the lesson completes them: the last ones shown while the deal stays on
    // the table, its continuations in.
    std::array<QString, SeatCount> completedBids;
    QString pageText; // the page as the step left it
};

struct CourseDeals {
    std::vector<DealFinding> faults;
    std::vector<ShownDeal> deals;
};

// Plays lesson `lesson` (0: the whole course) forward as a student pressing Continue does,
// and reads the table after every step; with the faults of its table markup (TableMarkup.h),
// all in the order of their lines.
CourseDeals ReadCourseDeals(const ProgramState& course, const CourseMap& map, int lesson = 0);

// The line a page made from a PBN board begins its text with, "Board 7, dealer West" ("Board 7"
// when the dealer is not known): it keeps the board's name and dealer in the course.
struct BoardLine {
    QString board; // one word
    std::optional<Seat> dealer;
};
QString BoardLineText(const BoardLine& line);
// The board line that begins a page's text; none when its first line is not one.
std::optional<BoardLine> ReadBoardLine(const QString& pageText);
// The first line of a page's text: what the page is about.
QString FirstTextLine(const QString& pageText);

// The dealer a page shows: the one its board line names, else the seat of the first call on
// the table; none when neither does.
std::optional<Seat> ShownDealer(const QString& pageText,
                                const std::array<QString, SeatCount>& bids);
// The dealer of a deal on the table: the one the page shows, else South.
Seat DealerOf(const ShownDeal& shown);
// The deal with what the table shows beside it: its dealer, and the vulnerability of the
// vulnerability line.
DoubleDummyQuestion QuestionAbout(const ShownDeal& shown);
