// The table, the steps and the index in words.
#include "core/lesson/SpokenText.h"

#include "core/course/CourseLine.h"

#include <QRegularExpression>
#include <QStringList>
#include <algorithm>
#include <vector>

// Seats without a call are skipped, and the placeholder is said as "?", giving for example "North
// 1NT, East ?".
QString AuctionInCallOrder(const std::array<QString, SeatCount>& bids) {
    QStringList calls;
    for (const TableCall& call : AuctionOnTable(bids)) {
        const QString bid = call.bid.trimmed();
        if (bid.isEmpty()) continue;
        calls << SeatName(call.seat) + u' ' +
                     (bid == CourseMarkup::Placeholder ? QStringLiteral("?") : bid);
    }
    return calls.join(QLatin1String(", "));
}

// When the old text is a prefix of the new, only the tail is new: "Bid" followed by "Bid 1NT"
// gives " 1NT". Otherwise the page was replaced and all of it counts; an unchanged text gives
// nothing.
QString TextAdded(const QString& before, const QString& after) {
    return after.startsWith(before) ? after.mid(before.size()) : after;
}

QStringList PartsAfterStep(QStringList parts, const QString& before, const QString& after,
                           const StepNews& news) {
    // A replaced page makes the earlier parts stale, so they go before this step's part is added.
    if (!after.startsWith(before)) parts.clear();
    QStringList told{news.title, TextAdded(before, after).trimmed(), news.table, news.more};
    // A null QString equals an empty one, so this drops every piece with nothing to say; a step
    // with no news then adds no part.
    told.removeAll(QString());
    if (!told.isEmpty()) parts << told.join(u'\n');
    return parts;
}

namespace {
// The cards of a suit's row one by one: "K Q J 10" from "KQJ10"; blanks between them kept
// out, a ten written "10" kept whole.
QString cardsInWords(const QString& cards) {
    QStringList each;
    for (qsizetype i = 0; i < cards.size(); ++i) {
        if (cards[i].isSpace()) continue;
        // The ten is looked for first, since it alone takes two characters; the extra step keeps
        // its "0" from being read as a card.
        if (cards.mid(i, 2) == QLatin1String("10")) {
            each << QStringLiteral("10");
            ++i;
        } else {
            each << QString(cards[i]);
        }
    }
    return each.join(u' ');
}
} // namespace

// Reads a hand row by row: "S KQJ10", then "H" alone, at North becomes "North: spades K Q J 10, no
// hearts". A hand with only blank rows gives an empty string, which the callers take as no hand.
QString HandInWords(const QString& seat, const QString& hand) {
    static const QString suits = QStringLiteral("SHDC");
    static const char* const names[4] = {"spades", "hearts", "diamonds", "clubs"};
    QStringList rows;
    // Either line ending separates rows; the empty row that a pair of them leaves is skipped
    // below.
    for (const QString& row : QString(hand).replace(u'\r', u'\n').split(u'\n')) {
        const QString line = row.trimmed();
        if (line.isEmpty()) continue;
        // The position in `suits` is also the index into `names`, so both must keep the same
        // order. The search minds case: a small "s" is no suit.
        const qsizetype suit = suits.indexOf(line[0]);
        const QString cards = cardsInWords(line.mid(1));
        // A row counts as a suit only when its letter stands alone or has a blank after it, so
        // "See below" is kept as written. This test also keeps a suit of -1 away from `names`.
        if (suit < 0 || (line.size() > 1 && !line[1].isSpace()))
            rows << line;
        else if (cards.isEmpty())
            rows << QStringLiteral("no ") + QLatin1String(names[suit]);
        else
            rows << QLatin1String(names[suit]) + u' ' + cards;
    }
    return rows.isEmpty() ? QString()
                          : seat + QStringLiteral(": ") + rows.join(QLatin1String(", "));
}

// The word boundaries limit the change to whole words: "NS" and "N-S" both become "North-South",
// while "NSEW" stays as it is.
QString VulnerabilityInWords(const QString& line) {
    static const QRegularExpression northSouth(QStringLiteral("\\bN-?S\\b"));
    static const QRegularExpression eastWest(QStringLiteral("\\bE-?W\\b"));
    return QString(line)
        .replace(northSouth, QStringLiteral("North-South"))
        .replace(eastWest, QStringLiteral("East-West"));
}

QString FontSizeInWords(const QString& what, double points) {
    // Both values go in with one call, so a percent sign and digit within `what` are not taken for
    // a marker. A whole size is said without decimals: 12, but 12.5.
    return QStringLiteral("%1 %2 points").arg(what, QString::number(points));
}

namespace {
// `words` ended as a sentence: with a full stop unless it ends with one, or with "?" or "!".
QString sentence(const QString& words) {
    // Empty words stay empty rather than becoming a lone full stop.
    if (words.isEmpty() || words.endsWith(u'.') || words.endsWith(u'?') || words.endsWith(u'!'))
        return words;
    return words + u'.';
}

// "North's", "North's and South's", "North's, East's and South's".
QString seatsOwning(const QStringList& seats) {
    QStringList owning;
    for (const QString& seat : seats) owning << seat + QStringLiteral("'s");
    // Needs at least one seat, as takeLast must have something to take; handsSaid returns early
    // when there is none.
    const QString last = owning.takeLast();
    return owning.isEmpty() ? last
                            : owning.join(QLatin1String(", ")) + QStringLiteral(" and ") + last;
}

// The seats whose hands went one way, in the order of their keys, said with `one` for a hand,
// `many` for more: "North's hand is shown", "All four hands are shown".
QString handsSaid(const QStringList& seats, const char* one, const char* many) {
    if (seats.isEmpty()) return {};
    // All four are said together, without naming the seats.
    if (seats.size() == SeatCount) return QStringLiteral("All four hands ") + QLatin1String(many);
    return seatsOwning(seats) + (seats.size() == 1
                                     ? QStringLiteral(" hand ") + QLatin1String(one)
                                     : QStringLiteral(" hands ") + QLatin1String(many));
}

// The seats in the order of the keys that read their hands: N, E, S, W.
constexpr Seat ReadingOrder[] = {Seat::North, Seat::East, Seat::South, Seat::West};

// Hands are compared as they would be said, so a difference in blanks alone is no change. Each
// changed seat falls into one group: shown if it had no hand before, gone if it has none now, else
// changed.
QStringList handsChanged(const LessonScreen& before, const LessonScreen& after) {
    QStringList shown, changed, gone;
    for (const Seat seat : ReadingOrder) {
        // The screen's arrays go by the seat's own index, not by its place in the reading order.
        const std::size_t at = std::size_t(Index(seat));
        const QString was = HandInWords(SeatName(seat), before.hands[at]);
        const QString is = HandInWords(SeatName(seat), after.hands[at]);
        if (was == is) continue;
        (was.isEmpty() ? shown : is.isEmpty() ? gone : changed) << SeatName(seat);
    }
    QStringList said{handsSaid(shown, "is shown", "are shown"),
                     handsSaid(changed, "changes", "change"),
                     handsSaid(gone, "is taken away", "are taken away")};
    said.removeAll(QString());
    return said;
}

// The calls on the table in words, and whether each is the placeholder for a call to come.
struct SaidCall {
    QString words;
    bool placeholder;
    // The words are enough to compare: a placeholder already differs from a bid by its "?".
    bool operator==(const SaidCall& other) const { return words == other.words; }
};

// Words each call as AuctionInCallOrder does, but keeps them apart so that two auctions can be
// compared call by call.
std::vector<SaidCall> callsSaid(const std::array<QString, SeatCount>& bids) {
    std::vector<SaidCall> calls;
    for (const TableCall& call : AuctionOnTable(bids)) {
        const QString bid = call.bid.trimmed();
        if (bid.isEmpty()) continue;
        const bool placeholder = bid == CourseMarkup::Placeholder;
        calls.push_back(
            {SeatName(call.seat) + u' ' + (placeholder ? QStringLiteral("?") : bid), placeholder});
    }
    return calls;
}

QString joined(std::vector<SaidCall>::const_iterator from,
               std::vector<SaidCall>::const_iterator to) {
    QStringList words;
    for (; from != to; ++from) words << from->words;
    return words.join(QLatin1String(", "));
}

// An auction that went on from the one before (its calls, less the call still to come, are the
// first ones now) is told by its new calls; any other by all of them.
QString auctionChanged(const LessonScreen& before, const LessonScreen& after) {
    std::vector<SaidCall> was = callsSaid(before.bids);
    const std::vector<SaidCall> is = callsSaid(after.bids);
    // Compared while the placeholder is still in, so an auction that still waits for the same call
    // is no news.
    if (was == is) return {};
    if (is.empty()) return QStringLiteral("The auction is taken away");
    // The awaited call may since have been made, so its "?" must not count against a match. From
    // "North 1NT, East ?" to "North 1NT, East Pass, South ?" only "North 1NT" is left to match,
    // and the news is "East Pass, South ?".
    was.erase(
        std::remove_if(was.begin(), was.end(), [](const SaidCall& c) { return c.placeholder; }),
        was.end());
    // The size test comes before std::equal, which reads as many calls from `is` as `was` holds.
    // An auction with no earlier real call, or with none added, is read out whole.
    if (!was.empty() && was.size() < is.size() && std::equal(was.begin(), was.end(), is.begin()))
        return QStringLiteral("The auction goes on: ") + joined(is.begin() + was.size(), is.end());
    return AuctionReading(after.bids);
}

// Leaves the picture out, which is why TableChangeInWords tells of it separately even when the
// table is cleared.
bool tableIsEmpty(const LessonScreen& screen) {
    return std::all_of(screen.hands.begin(), screen.hands.end(),
                       [](const QString& hand) { return hand.trimmed().isEmpty(); }) &&
           screen.vulnerability.isEmpty() && AuctionOnTable(screen.bids).empty();
}

QString pictureChanged(const LessonScreen& before, const LessonScreen& after) {
    if (!after.pictureVisible)
        return before.pictureVisible ? QStringLiteral("The picture is taken away") : QString();
    // The name and words matter only while the picture is visible; one that reappears is read out
    // again.
    if (before.pictureVisible && before.pictureName == after.pictureName &&
        before.pictureWords == after.pictureWords)
        return {};
    return PictureReading(after.pictureName, after.pictureWords);
}
} // namespace

QString LessonTitleInWords(const QString& title) {
    return sentence(QStringLiteral("Lesson: ") + title);
}

QString HandReading(Seat seat, const QString& hand) {
    const QString words = HandInWords(SeatName(seat), hand);
    // A hand that is missing or all blanks is still answered, so that asking for it is never met
    // with silence.
    return words.isEmpty() ? QStringLiteral("No hand shown at ") + SeatName(seat) : words;
}

QString VulnerabilityReading(const QString& caption) {
    return caption.trimmed().isEmpty() ? QStringLiteral("No vulnerability shown")
                                       : VulnerabilityInWords(caption);
}

QString AuctionReading(const std::array<QString, SeatCount>& bids) {
    const QString calls = AuctionInCallOrder(bids);
    return calls.isEmpty() ? QStringLiteral("No auction yet") : QStringLiteral("Auction: ") + calls;
}

QString PictureReading(const QString& name, const QString& words) {
    // The picture's own description goes before its name; with neither, just "Picture" is said.
    if (!words.trimmed().isEmpty()) return QStringLiteral("Picture: ") + words.trimmed();
    return name.isEmpty() ? QStringLiteral("Picture") : QStringLiteral("Picture ") + name;
}

QString TableChangeInWords(const LessonScreen& before, const LessonScreen& after) {
    // Most steps leave the table as it was: nothing to read out, and nothing to work out.
    if (before.hands == after.hands && before.bids == after.bids &&
        before.vulnerability == after.vulnerability &&
        before.pictureVisible == after.pictureVisible &&
        (!after.pictureVisible ||
         (before.pictureName == after.pictureName && before.pictureWords == after.pictureWords)))
        return {};
    QStringList said;
    // One sentence stands for every hand, the vulnerability and the auction going away at once. A
    // table that was empty already takes the other branch.
    if (tableIsEmpty(after) && !tableIsEmpty(before)) {
        said << QStringLiteral("The table is cleared");
    } else {
        // The order here is the order of speech: hands, vulnerability, auction, and last the
        // picture.
        said << handsChanged(before, after);
        if (before.vulnerability != after.vulnerability)
            said << VulnerabilityReading(after.vulnerability);
        said << auctionChanged(before, after);
    }
    said << pictureChanged(before, after);
    // Parts without a change come back empty and are dropped here, or they would leave stray
    // blanks in the joined text.
    said.removeAll(QString());
    QStringList sentences;
    for (const QString& words : said) sentences << sentence(words);
    return sentences.join(u' ');
}

QString DueInWords(int due) {
    // A negative count reads as none here; IndexInWords leaves the sentence out before it gets
    // this far.
    if (due <= 0) return QStringLiteral("No questions due for review");
    return due == 1 ? QStringLiteral("1 question due for review")
                    : QStringLiteral("%1 questions due for review").arg(due);
}

QString IndexInWords(const IndexGlance& glance) {
    if (glance.course.isEmpty()) return QStringLiteral("No course loaded.");
    // The first arg fills the two text markers together, and the next two fill the count and its
    // noun: "Course loaded: Basics, 12 lessons."
    QStringList said{
        QStringLiteral("Course %1%2, %3 %4.")
            .arg(glance.loaded ? QStringLiteral("loaded: ") : QString(), glance.course)
            .arg(glance.lessons)
            .arg(glance.lessons == 1 ? QStringLiteral("lesson") : QStringLiteral("lessons"))};
    // `selected` counts from 0 and is negative without a selection; row 2 is said as "Lesson 3".
    if (glance.selected >= 0) {
        QString lesson = QStringLiteral("Lesson %1 selected: %2")
                             .arg(glance.selected + 1)
                             .arg(glance.lessonTitle);
        // Joined on before the full stop is added, so the title and the progress make one
        // sentence.
        if (!glance.progress.isEmpty()) lesson += QStringLiteral(", ") + glance.progress;
        said << sentence(lesson);
    }
    // A count of 0 is still said, as "No questions due for review."; only a negative one is left
    // out.
    if (glance.due >= 0) said << sentence(DueInWords(glance.due));
    return said.join(u' ');
}
