// The walk keeps the bidding columns as the player builds them, with the line of each cell, so
// that a fault is told at the call that makes it; the hands on the table are kept by their tags.
#include "core/lesson/TableMarkup.h"

#include "core/bridge/Auction.h"
#include "core/course/CourseLine.h"
#include "core/course/CourseMap.h"
#include "core/lesson/ProgramState.h"

#include <QStringList>
#include <array>
#include <set>

namespace {
using Kind = CourseLine::Kind;

struct Cell {
    QString bid; // empty for an empty cell
    int position = 0;
};
using Columns = std::array<std::vector<Cell>, SeatCount>; // by Index(Seat)

// The cells in the order of bidding, row by row from South, with the seat of each.
std::vector<AuctionCall> callsOf(const Columns& columns) {
    std::size_t rows = 0;
    for (const auto& column : columns) rows = qMax(rows, column.size());
    std::vector<AuctionCall> calls;
    for (std::size_t row = 0; row < rows; ++row)
        for (const Seat seat : Seats) {
            const auto& column = columns[std::size_t(Index(seat))];
            if (row < column.size() && !column[row].bid.isEmpty())
                calls.push_back({seat, column[row].bid, column[row].position,
                                 column[row].bid.contains(CourseMarkup::Placeholder)});
        }
    return calls;
}

// The seat whose cell comes next in the grid: after the last cell, empty or not.
std::optional<Seat> nextInGrid(const Columns& columns) {
    int last = -1;
    for (const Seat seat : Seats) {
        const auto& column = columns[std::size_t(Index(seat))];
        if (!column.empty()) last = qMax(last, int(column.size() - 1) * SeatCount + Index(seat));
    }
    if (last < 0) return std::nullopt;
    return NextSeat(Seats[std::size_t(last % SeatCount)]);
}

class Walk {
public:
    Walk(const ProgramState& s, const CourseMap& map) : s(s), map(map) {}

    // From `first`, the course's first line (the spacer below the header) or a lesson's title
    // line, to `last`.
    std::vector<DealFinding> run(int first, int last) {
        bool spacer = first == 1;
        for (int p = first; p <= last; ++p) {
            const QString& line = s.line(p);
            if (spacer) {
                spacer = false;
                continue;
            }
            if (p >= 2 && IsLessonTitle(p == 2 ? CourseMarkup::Separator : s.line(p - 2), line)) {
                clearTable();
                spacer = true;
                continue;
            }
            const CourseLine read = CourseLine::read(line);
            switch (read.kind) {
            case Kind::Erase:
                clearTable();
                break;
            case Kind::Vulnerability:
                ++p;
                break;
            case Kind::Hand:
                p = hand(p, read.seat);
                break;
            case Kind::Auction:
                p = auction(p, read);
                break;
            case Kind::PageEnd:
                closePage();
                spacer = true;
                break;
            default:
                break;
            }
        }
        closePage();
        finishAuction();
        return std::move(found);
    }

private:
    void add(int position, bool error, const QString& message, bool leavesOut = false) {
        if (reported.insert({position, message}).second)
            found.push_back({position, error, message, leavesOut});
    }

    void clearTable() {
        closePage();
        finishAuction();
        tableTags = {};
    }

    // The rows up to the empty line, as the player takes them; the empty line.
    int hand(int p, int seatNumber) {
        const Seat seat = Seat(seatNumber);
        int end = p + 1;
        while (end <= s.LineCount && !s.line(end).isEmpty()) ++end;
        if (end == p + 1) { // a tag alone empties its label: no hand is meant
            tableTags[std::size_t(Index(seat))] = 0;
            return end;
        }
        if (const int given = pageTags[std::size_t(Index(seat))]; given > 0)
            retagged.push_back({p, given, seat});
        ++blocksOnPage;
        pageTags[std::size_t(Index(seat))] = tableTags[std::size_t(Index(seat))] = p;
        return end;
    }

    // A seat tagged twice on a page of four hand blocks or more, while another seat has no hand
    // on the table: a block copied and left with its old tag. (A page that shows a hand again
    // as its cards go, with fewer blocks, means it.)
    void closePage() {
        for (const Retagged& twice : retagged) {
            if (blocksOnPage < SeatCount) break;
            for (const Seat missing : Seats) {
                if (tableTags[std::size_t(Index(missing))] > 0) continue;
                add(twice.tag, true,
                    QStringLiteral("%1's hand is missing; this block is tagged %2, as is the "
                                   "block at line %3, and takes the place of that hand: tag it "
                                   "%4")
                        .arg(SeatName(missing), CourseMarkup::HandTag(twice.seat))
                        .arg(map.fileLine(twice.first))
                        .arg(CourseMarkup::HandTag(missing)),
                    true);
                break;
            }
        }
        retagged.clear();
        pageTags = {};
        blocksOnPage = 0;
    }

    int auction(int p, const CourseLine& tag) {
        int seat = tag.seat;
        if (tag.continuation) {
            if (seat > 0) checkContinuation(p, Seat(seat));
            if (seat > 0) {
                auto& column = columns[std::size_t(seat - 1)];
                for (std::size_t n = 0; n < column.size(); ++n)
                    if (column[n].bid.contains(CourseMarkup::Placeholder)) {
                        column.resize(n);
                        break;
                    }
            }
        } else {
            finishAuction();
            columns = {};
            if (seat == 0) seat = 1;
        }
        for (int c = 1; c < seat; ++c)
            if (columns[std::size_t(c - 1)].empty()) columns[std::size_t(c - 1)].push_back({});
        int i = p + 1;
        for (; !CourseMarkup::IsSeparator(s.line(i)) && !s.line(i).isEmpty(); ++i) {
            const QString& bid = s.line(i);
            if (seat > 0)
                columns[std::size_t(seat - 1)].push_back(
                    {bid == CourseMarkup::EmptyCell ? QString() : bid, i});
            seat = seat % SeatCount + 1;
        }
        open = true;
        for (const AuctionFault& fault : WalkAuction(callsOf(columns)).faults)
            add(fault.position, true, fault.message);
        return CourseMarkup::IsSeparator(s.line(i)) ? i - 1 : i;
    }

    // A continuation goes on in the seat that holds "???", or else in the seat that calls next.
    void checkContinuation(int p, Seat seat) {
        for (const Seat holder : Seats) {
            for (const Cell& cell : columns[std::size_t(Index(holder))]) {
                if (!cell.bid.contains(CourseMarkup::Placeholder)) continue;
                if (holder != seat)
                    add(p, true,
                        QStringLiteral("this continuation names %1, but the %2 it goes on from "
                                       "stands under %3 (line %4): its calls stand under the "
                                       "wrong seats and the %2 stays; write %5")
                            .arg(SeatName(seat), CourseMarkup::Placeholder, SeatName(holder))
                            .arg(map.fileLine(cell.position))
                            .arg(CourseMarkup::AuctionTag(holder, true)));
                return;
            }
        }
        const std::optional<Seat> next = nextInGrid(columns);
        if (next && *next != seat)
            add(p, true,
                QStringLiteral("this continuation names %1, but %2 calls next on the table: its "
                               "calls stand under the wrong seats; write %3")
                    .arg(SeatName(seat), SeatName(*next), CourseMarkup::AuctionTag(*next, true)));
    }

    // The auction on the table is done with: it should have ended, or wait at a "???".
    void finishAuction() {
        if (!open) return;
        open = false;
        const std::vector<AuctionCall> calls = callsOf(columns);
        const AuctionWalk walk = WalkAuction(calls);
        const int wanting = walk.passesShort();
        if (wanting == 0 || !walk.faults.empty()) return;
        QStringList shown;
        for (const AuctionCall& call : calls) shown << call.bid;
        add(walk.lastPosition, false,
            QStringLiteral("the auction stops after \"%1\", %2 short of its end, and no later "
                           "page goes on with it: add %3, or a \"%4\" where a call is still to "
                           "come")
                .arg(shown.join(u' '))
                .arg(wanting == 1 ? QStringLiteral("one pass") : QStringLiteral("two passes"))
                .arg(wanting == 1 ? QStringLiteral("the last pass")
                                  : QStringLiteral("the two passes"))
                .arg(CourseMarkup::Placeholder));
    }

    const ProgramState& s;
    const CourseMap& map;
    Columns columns;
    bool open = false;                      // an auction is on the table
    std::array<int, SeatCount> tableTags{}; // the tag of each hand on the table
    std::array<int, SeatCount> pageTags{};  // the tags of this page
    struct Retagged {
        int tag, first; // the second tag of a seat on the page, and the first
        Seat seat;
    };
    std::vector<Retagged> retagged; // on this page
    int blocksOnPage = 0;           // hand blocks with rows
    std::set<std::pair<int, QString>> reported;
    std::vector<DealFinding> found;
};
} // namespace

std::vector<DealFinding> CheckTableMarkup(const ProgramState& course, const CourseMap& map,
                                          int lesson) {
    const int played = qMin(course.LineCount, ProgramState::LastPlayedLine);
    int first = 1, last = played;
    if (lesson > 0) {
        first = qMax(course.lessonStart(lesson), 1);
        const int next = lesson < qMin(course.LessonCount, ProgramState::MaxLessons)
                             ? course.lessonStart(lesson + 1)
                             : 0;
        if (next > first) last = qMin(next - 1, played);
    }
    return Walk(course, map).run(first, last);
}
