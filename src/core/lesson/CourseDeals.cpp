// Reading the table after each step of the player: the hands on screen are the ones the
// student sees together, whichever pages their tags stand on.
#include "core/lesson/CourseDeals.h"

#include "core/bridge/Pbn.h"
#include "core/course/CourseLine.h"
#include "core/course/CourseMap.h"
#include "core/lesson/LessonPlayer.h"
#include "core/lesson/LessonScreen.h"
#include "core/lesson/ProgramState.h"
#include "core/lesson/Resume.h"
#include "core/lesson/SilentHost.h"
#include "core/lesson/TableMarkup.h"

#include <algorithm>

#include <map>
#include <memory>
#include <set>

namespace {
struct HandOnTable {
    Seat seat;
    int tag;
    Hand hand;
};

// The rows of a hand block before any markup that its rows ran into for want of their closing
// empty line (the course check reports that at the hand's tag).
qsizetype ownRows(const QStringList& rows) {
    // The index of the first markup row equals the number of rows before it, so a block of four
    // rows followed by a tag counts as 4 and not as too long.
    for (qsizetype n = 0; n < rows.size(); ++n)
        if (CourseLine::read(rows[n]).isMarkup()) return n;
    return rows.size();
}

// One reader serves the whole walk through the course: it remembers which faults were reported and
// which deals were kept, so reading the same table after many steps adds nothing twice. Faults and
// deals go straight into the caller's CourseDeals, which must outlive it.
class TableReader {
public:
    TableReader(const CourseMap& map, CourseDeals& found) : map(map), found(found) {}

    void read(const LessonScreen& screen, int lesson) {
        std::vector<HandOnTable> hands;
        for (const Seat seat : Seats) {
            const int tag = screen.handTags[std::size_t(Index(seat))];
            // Tag 0 means that no course line put a hand at this seat.
            if (tag == 0) continue;
            const QStringList rows = HandLabelRows(screen.hands[std::size_t(Index(seat))]);
            if (const qsizetype own = ownRows(rows); own > HandRows)
                add(tag, false,
                    QStringLiteral("%1's hand block has %2 rows: the label shows four and cuts "
                                   "off the rest")
                        .arg(SeatName(seat))
                        .arg(own));
            // Rows that cannot be read as a hand leave the seat out of the checks below, and with
            // fewer than four hands no deal is kept.
            if (const std::optional<Hand> hand = ReadHand(rows)) {
                checkHand(seat, tag, *hand);
                hands.push_back({seat, tag, *hand});
            }
        }
        checkTable(hands);
        if (hands.size() == SeatCount) keepDeal(screen, hands, lesson);
    }

private:
    void add(int position, bool error, const QString& message) {
        // A hand stays on screen over several steps and is checked after each, so a message is
        // added only the first time it occurs at its position. Different messages at one position
        // are all kept.
        if (reported.insert({position, message}).second)
            found.faults.push_back({position, error, message});
    }

    void checkHand(Seat seat, int tag, const Hand& hand) {
        // Only too many cards are a fault here. A hand with fewer may be meant as a part of a
        // deal; checkTable compares the counts once all four hands are there.
        if (hand.cardCount() > 13)
            add(tag, true,
                QStringLiteral("%1's hand holds %2 cards; a hand holds 13")
                    .arg(SeatName(seat))
                    .arg(hand.cardCount()));
        for (const Card& card : hand.repeated())
            add(tag, true,
                QStringLiteral("%1 is written twice in %2's hand")
                    .arg(CardName(card), SeatName(seat)));
        if (hand.suitsOutOfOrder)
            add(tag, false,
                QStringLiteral("%1's suit rows are not in the order spades, hearts, diamonds, "
                               "clubs")
                    .arg(SeatName(seat)));
    }

    void checkTable(const std::vector<HandOnTable>& hands) {
        for (const HandOnTable& a : hands) {
            for (const HandOnTable& b : hands) {
                // This also skips the comparison of a hand with itself. For tags at 40 and 52 only
                // the pair a = 40, b = 52 goes on, and the fault is put at 52 and names the line
                // of 40.
                if (b.tag <= a.tag) continue; // reported at the later tag, once a pair
                for (const Card& card : b.hand.cards()) {
                    if (a.hand.holds(card))
                        add(b.tag, true,
                            QStringLiteral("%1 is in %2's hand (line %3) and in %4's hand")
                                .arg(CardName(card), SeatName(a.seat))
                                .arg(map.fileLine(a.tag))
                                .arg(SeatName(b.seat)));
                }
            }
        }
        // Counts are compared only for a complete table; the check for shared cards above runs
        // with two or three hands as well.
        if (hands.size() < SeatCount) return;
        std::map<int, int> handsHolding; // card count -> hands
        for (const HandOnTable& on : hands) {
            if (on.hand.cardCount() > 13) return; // reported as such
            ++handsHolding[on.hand.cardCount()];
        }
        // One entry in the map means that all four hands hold the same number of cards, be it 13
        // or the 5 of an ending.
        if (handsHolding.size() == 1) return;
        // The count most hands hold is taken as meant; on a tie the larger one.
        int usual = 0, most = 0;
        for (const auto& [count, number] : handsHolding) {
            // The map runs from the smallest count up and an equal number of hands replaces the
            // earlier choice, which gives the larger count on a tie. Hands of 12, 12, 13 and 13
            // give usual = 13, and both hands of 12 are reported.
            if (number < most) continue;
            usual = count;
            most = number;
        }
        for (const HandOnTable& on : hands) {
            if (on.hand.cardCount() != usual)
                add(on.tag, true,
                    QStringLiteral("%1's hand holds %2 cards and the other hands %3: the four "
                                   "hands of a table hold as many cards each")
                        .arg(SeatName(on.seat))
                        .arg(on.hand.cardCount())
                        .arg(usual));
        }
    }

    void keepDeal(const LessonScreen& screen, const std::vector<HandOnTable>& hands, int lesson) {
        ShownDeal shown;
        for (const HandOnTable& on : hands) {
            shown.deal.hands[on.seat] = on.hand;
            // The highest tag belongs to the hand that came last in the course text, the one that
            // completed the deal.
            shown.position = qMax(shown.position, on.tag);
        }
        // Four hands can be on the table without making a full deal, as in an ending; these are
        // checked for faults but not kept.
        if (!shown.deal.isFull()) return;
        // The deal's PBN text is the key, so the same cards shown again are recognised. The value
        // stored is the index the deal gets from the push_back below; a new return between the two
        // would leave the map pointing at a wrong entry.
        const auto [kept, isNew] = dealt.try_emplace(PbnDeal(shown.deal), found.deals.size());
        if (!isNew) {
            // Still on the table (or back on it): its auction goes on.
            if (kept->second + 1 == found.deals.size())
                found.deals[kept->second].completedBids = screen.bids;
            return;
        }
        shown.lesson = lesson;
        shown.vulnerability = VulnerabilityInCaption(screen.vulnerability);
        // Both start equal; later steps change completedBids alone, so bids keeps the auction as
        // it stood when the deal was first complete.
        shown.bids = shown.completedBids = screen.bids;
        shown.pageText = screen.text;
        found.deals.push_back(std::move(shown));
    }

    const CourseMap& map;
    CourseDeals& found;
    std::set<std::pair<int, QString>> reported;
    std::map<QString, std::size_t> dealt; // the full deals shown so far, and where they are kept
};
} // namespace

CourseDeals ReadCourseDeals(const ProgramState& course, const CourseMap& map, int lesson) {
    CourseDeals found;
    // The player moves through a copy, so the caller's course and its current line stay as they
    // are.
    auto s = std::make_unique<ProgramState>(course);
    LessonScreen screen;
    SilentHost host;
    LessonPlayer player(*s, screen, host);
    TableReader table(map, found);
    // StartLesson counts from 0 while `lesson` counts from 1, so 0 (the whole course) and 1 both
    // start at the first lesson.
    StartLesson(*s, qMax(lesson, 1) - 1);
    // Every stop but the score at a lesson's end moves on; two in a row in place is the end.
    int inPlace = 0;
    // The step limit ends the walk even if the course leads round in a circle without ever
    // stopping in place.
    for (int step = 0; step < 4 * ProgramState::LastPlayedLine && inPlace < 2; ++step) {
        const int before = s->CurrentLine;
        // For a single lesson the walk ends before the next lesson's title is played. The first
        // step is exempt, or the lesson's own title could end it at once.
        if (lesson > 0 && step > 0 && IsLessonTitle(s->line(before - 2), s->line(before))) break;
        player.RunLessonStep();
        // The table is read before host.ended is looked at, so what the last step put on it still
        // counts. For a whole course the lesson number comes from the lesson's top line, and is at
        // least 1.
        table.read(screen, lesson > 0 ? lesson : qMax(s->lessonOfLine(s->LessonTop), 1));
        if (host.ended) break;
        // One step in place is allowed, because the next may move on; any step that moves sets the
        // count back to 0.
        inPlace = s->CurrentLine == before ? inPlace + 1 : 0;
    }
    for (DealFinding& fault : CheckTableMarkup(course, map, lesson))
        found.faults.push_back(std::move(fault));
    // The faults come from two passes and are merged by line here. The sort is stable, so at one
    // position those found on the table stay before those of the markup check.
    std::stable_sort(
        found.faults.begin(), found.faults.end(),
        [](const DealFinding& a, const DealFinding& b) { return a.position < b.position; });
    return found;
}

namespace {
// Writing and reading a board line share these two texts, blanks included; a change here makes
// board lines already in courses unreadable.
const QString BoardWord = QStringLiteral("Board ");
const QString DealerWords = QStringLiteral(", dealer ");
} // namespace

QString BoardLineText(const BoardLine& line) {
    return BoardWord + line.board +
           (line.dealer ? DealerWords + SeatName(*line.dealer) : QString());
}

std::optional<BoardLine> ReadBoardLine(const QString& pageText) {
    const QString first = FirstTextLine(pageText);
    if (!first.startsWith(BoardWord)) return std::nullopt;
    BoardLine line;
    line.board = first.mid(BoardWord.size());
    // For "Board 7, dealer West" line.board is "7, dealer West" at this point: the words are found
    // at 1, "West" is matched with the seat names, and the cut leaves "7".
    if (const qsizetype words = line.board.indexOf(DealerWords); words >= 0) {
        const QString dealer = line.board.mid(words + DealerWords.size());
        for (const Seat seat : Seats)
            if (SeatName(seat) == dealer) line.dealer = seat;
        // An unknown name after the dealer words means that the line is ordinary text, not a board
        // without a dealer.
        if (!line.dealer) return std::nullopt;
        line.board.truncate(words);
    }
    // This keeps a sentence such as "Board 7 is difficult" from being taken for a board line.
    const bool oneWord =
        !line.board.isEmpty() && !line.board.contains(u' ') && !line.board.contains(u',');
    return oneWord ? std::optional<BoardLine>(line) : std::nullopt;
}

QString FirstTextLine(const QString& pageText) {
    // Page text ends its lines with CR alone. Blank lines at the top are passed over, and the line
    // found is returned without blanks at its ends.
    for (const QString& line : pageText.split(u'\r'))
        if (!line.trimmed().isEmpty()) return line.trimmed();
    return {};
}

std::optional<Seat> ShownDealer(const QString& pageText,
                                const std::array<QString, SeatCount>& bids) {
    // A board line without a dealer does not decide; the auction is asked next.
    if (const std::optional<BoardLine> board = ReadBoardLine(pageText); board && board->dealer)
        return *board->dealer;
    const std::vector<TableCall> calls = AuctionOnTable(bids);
    return calls.empty() ? std::nullopt : std::optional<Seat>(calls.front().seat);
}

Seat DealerOf(const ShownDeal& shown) {
    // South is only the fallback for a page with neither a dealer nor a call. The first-shown bids
    // are used, not completedBids.
    return ShownDealer(shown.pageText, shown.bids).value_or(Seat::South);
}

DoubleDummyQuestion QuestionAbout(const ShownDeal& shown) {
    DoubleDummyQuestion question;
    question.deal = shown.deal;
    question.dealer = DealerOf(shown);
    question.vulnerable = ReadVulnerability(shown.vulnerability);
    return question;
}
