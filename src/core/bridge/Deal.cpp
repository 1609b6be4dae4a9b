// Reading hand blocks: the notations teachers write hands in.
#include "core/bridge/Deal.h"

#include <algorithm>
#include <cstring>

namespace {
// Turns hand rows into a Hand and back, and the words of a vulnerability line into a value. A row
// passes through splitRow, which takes off the suit mark, and readCards, which collects ranks or
// tells where it had to stop; ReadHand accepts a block when its four rows read and name four
// different suits. FindMiswrittenRow takes the same two steps over a block that ReadHand refused,
// to tell a slip from plain text. The tables of suits here stand in the order of the Suit enum, so
// Index(suit) finds an entry.
const char* const SuitWords[SuitCount][2] = {
    {"spades", "spade"}, {"hearts", "heart"}, {"diamonds", "diamond"}, {"clubs", "club"}};
const char16_t SuitSymbols[SuitCount][2] = {{u'♠', u'♤'}, {u'♥', u'♡'}, {u'♦', u'♢'}, {u'♣', u'♧'}};
const char SuitLetters[] = "SHDC";
// The place plus 2 is the rank: 'T' at 8 is 10, 'A' at 12 is 14.
const char RankLetters[] = "23456789TJQKA"; // from rank 2

// A row without a mark leaves its suit empty, and ReadHand then goes by the row's place.
struct Row {
    std::optional<Suit> suit; // the suit the row's mark names, if it has one
    std::vector<int> ranks;
};

// The suit mark at the start of `text`, and where the cards begin after it.
std::optional<Suit> takeSuitMark(const QString& text, int& at) {
    // Words are tried before single letters: taken by its letter, "Spades: AK" would leave "pades:
    // AK" to be read as cards.
    for (const Suit suit : Suits) {
        for (const char* word : SuitWords[Index(suit)]) {
            const QLatin1String w(word);
            // The word must end here or meet something other than a letter, so "Spades:" matches
            // and "Heartless" does not.
            if (text.startsWith(w, Qt::CaseInsensitive) &&
                (text.size() == w.size() || !text[w.size()].isLetter())) {
                at = int(w.size());
                return suit;
            }
        }
    }
    if (text.isEmpty()) return std::nullopt;
    std::optional<Suit> mark = SuitOfSymbol(text[0]);
    // A letter counts whatever follows it, so a sentence may seem to have a mark; its next letters
    // then fail as cards. None of S, H, D and C is a rank letter, so an unmarked "AK5" loses no
    // card.
    for (const Suit suit : Suits)
        if (!mark && text[0].toUpper() == QLatin1Char(SuitLetters[Index(suit)])) mark = suit;
    if (mark) at = 1;
    return mark;
}

// Expects trimmed text and compares the whole of it: a dash beside cards is no void.
bool isVoid(const QString& rest) {
    return rest.isEmpty() || rest == QLatin1String("-") || rest == QStringLiteral("—") ||
           rest == QStringLiteral("–") ||
           rest.compare(QLatin1String("void"), Qt::CaseInsensitive) == 0;
}

// A row split into its suit mark and its cards.
struct MarkedRow {
    std::optional<Suit> suit;
    QString cards;
};

MarkedRow splitRow(const QString& text) {
    const QString row = text.trimmed();
    int at = 0;
    MarkedRow split;
    split.suit = takeSuitMark(row, at);
    // A colon is dropped only behind a mark: "♥: K 10 4" gives hearts and "K 10 4".
    if (split.suit && at < row.size() && row[at] == u':') ++at;
    split.cards = row.mid(at).trimmed();
    return split;
}

// Reads `cards` into `ranks`; the index of the first character that is no card, or -1.
int readCards(const QString& cards, std::vector<int>& ranks) {
    // A void is a good reading that adds no ranks, so it must be settled before the loop, where
    // '-' would count as a fault.
    if (isVoid(cards)) return -1;
    for (int i = 0; i < cards.size(); ++i) {
        const QChar c = cards[i];
        if (c.isSpace()) continue;
        // Only "10" makes a ten of two characters. A lone 1 falls through to the table, which
        // lacks it, and is reported at its own index.
        if (c == u'1' && i + 1 < cards.size() && cards[i + 1] == u'0') {
            ranks.push_back(Ten);
            ++i;
            continue;
        }
        // Both bounds matter: a character past ASCII could turn into a rank letter when cut down
        // to a char, and strchr finds the closing zero of the table for a zero, which would come
        // out as rank 15.
        const char* letter = c.unicode() < 128 && c.unicode() != 0
                                 ? std::strchr(RankLetters, char(c.unicode()))
                                 : nullptr;
        // Ranks read before the fault stay in `ranks`; the callers here discard them.
        if (!letter) return i;
        ranks.push_back(int(letter - RankLetters) + 2);
    }
    return -1;
}

std::optional<Row> readRow(const QString& text) {
    const MarkedRow split = splitRow(text);
    Row read;
    read.suit = split.suit;
    if (readCards(split.cards, read.ranks) >= 0) return std::nullopt;
    return read;
}

// Cards as a hand is written, with slips that a reader still takes for cards: ranks in small
// letters, the letter O or a lone 1 for the ten. Words and spot cards ("xx") are not.
bool looksLikeCards(const QString& cards) {
    for (const QChar c : cards)
        if (!c.isSpace() && !c.isDigit() &&
            !QStringLiteral("AKQJTO").contains(c, Qt::CaseInsensitive))
            return false;
    return true;
}

// The characters at fault from `at` on: "1O" for a ten written with the letter O, else one.
QString faultAt(const QString& cards, int at) {
    // readCards stops at the 1 of "1O", so in "A1O5" the index is 1 and both characters are shown;
    // in "AO5" only the O is.
    const bool tenWithO =
        cards[at] == u'1' && at + 1 < cards.size() && QChar(cards[at + 1]).toUpper() == u'O';
    return cards.mid(at, tenWithO ? 2 : 1);
}
} // namespace

std::optional<Suit> SuitOfSymbol(QChar symbol) {
    for (const Suit suit : Suits)
        for (const char16_t drawn : SuitSymbols[Index(suit)])
            if (symbol == QChar(drawn)) return suit;
    return std::nullopt;
}

QString RankText(int rank) {
    // The rank must be 2 to 14, since the table is read without a check. It holds 'T' for the ten,
    // which a course writes as "10".
    return rank == Ten ? QStringLiteral("10") : QString(QLatin1Char(RankLetters[rank - 2]));
}

QString CardName(const Card& card) {
    static const char* const names[] = {"2", "3",   "4",    "5",     "6",    "7",  "8",
                                        "9", "ten", "jack", "queen", "king", "ace"};
    return QStringLiteral("the %1 of %2")
        .arg(QLatin1String(names[card.rank - 2]), QLatin1String(SuitWords[Index(card.suit)][0]));
}

int Hand::cardCount() const {
    // Counts cards as written, so one written twice counts twice.
    int count = 0;
    for (const std::vector<int>& suit : ranks) count += int(suit.size());
    return count;
}

bool Hand::holds(const Card& card) const {
    const std::vector<int>& suit = ranks[card.suit];
    return std::find(suit.begin(), suit.end(), card.rank) != suit.end();
}

std::vector<Card> Hand::repeated() const {
    std::vector<Card> twice;
    for (const Suit suit : Suits) {
        // Counting rank by rank lists a card once, even if it was written three times.
        for (int rank = 2; rank <= Ace; ++rank) {
            if (std::count(ranks[suit].begin(), ranks[suit].end(), rank) > 1)
                twice.push_back({suit, rank});
        }
    }
    return twice;
}

std::vector<Card> Hand::cards() const {
    std::vector<Card> held;
    for (const Suit suit : Suits) {
        // Asking for each rank in turn, rather than copying the row, both sorts the cards and
        // drops repeats.
        for (int rank = Ace; rank >= 2; --rank) {
            if (holds({suit, rank})) held.push_back({suit, rank});
        }
    }
    return held;
}

std::optional<Hand> ReadHand(const QStringList& rows) {
    if (rows.size() < HandRows) return std::nullopt;
    Hand hand;
    BySuit<bool> seen;
    for (int position = 0; position < HandRows; ++position) {
        const std::optional<Row> row = readRow(rows[position]);
        if (!row) return std::nullopt;
        // An unmarked row takes the suit of its place: the second row is hearts.
        const Suit suit = row->suit.value_or(Suits[std::size_t(position)]);
        // Four rows with no suit taken twice fill all four suits. A first row marked hearts above
        // an unmarked second one is refused, as both would be hearts.
        if (seen[suit]) return std::nullopt;
        seen[suit] = true;
        // Once set, the flag stays: with the order S, D, H, C, diamonds (index 2) at position 1
        // sets it.
        hand.suitsOutOfOrder = hand.suitsOutOfOrder || Index(suit) != position;
        hand.ranks[suit] = row->ranks;
    }
    return hand;
}

std::optional<MiswrittenRow> FindMiswrittenRow(const QStringList& rows) {
    if (rows.size() < HandRows || ReadHand(rows)) return std::nullopt;
    std::optional<MiswrittenRow> first;
    for (int position = 0; position < HandRows; ++position) {
        const MarkedRow split = splitRow(rows[position]);
        std::vector<int> ranks;
        const int at = readCards(split.cards, ranks);
        if (at < 0) continue;
        // The loop runs on after the first slip because a later row of words still makes the whole
        // block text.
        if (!looksLikeCards(split.cards)) return std::nullopt; // a block of text
        if (!first) first = MiswrittenRow{position, faultAt(split.cards, at)};
    }
    // Still empty when each row reads by itself and ReadHand refused the block for a suit named
    // twice.
    return first;
}

QStringList HandLabelRows(const QString& labelText) {
    // A text ending in CR splits into one empty row too many. Only empty rows at the end go; one
    // between others keeps its place, on which its suit may depend.
    QStringList rows = labelText.split(u'\r');
    while (!rows.isEmpty() && rows.last().isEmpty()) rows.removeLast();
    return rows;
}

QStringList HandBlock(const Hand& hand) {
    QStringList rows;
    for (const Suit suit : Suits) {
        std::vector<int> ranks = hand.ranks[suit];
        // Sorting through reverse iterators puts the highest first, on a copy, since the hand
        // keeps its ranks as written: 5, 14, 10 becomes "A105".
        std::sort(ranks.rbegin(), ranks.rend());
        QString row = QString(QLatin1Char(SuitLetters[Index(suit)])) + u' ';
        for (const int rank : ranks) row += RankText(rank);
        rows << (ranks.empty() ? row + u'-' : row);
    }
    return rows;
}

bool Deal::isFull() const {
    std::array<bool, SuitCount * 13> dealt{};
    for (const Hand& hand : hands) {
        // Four hands of exactly 13 make 52 cards, so if no card repeats, the whole pack is there
        // and no search for missing cards is needed.
        if (hand.cardCount() != 13) return false;
        for (const Suit suit : Suits) {
            for (const int rank : hand.ranks[suit]) {
                // Each card has its own place from 0 to 51: the king of hearts is 1 * 13 + 13 - 2
                // = 24.
                bool& card = dealt[std::size_t(Index(suit) * 13 + rank - 2)];
                if (card) return false;
                card = true;
            }
        }
    }
    return true;
}

namespace {
// The words of a vulnerability line in lower case. Hyphens, slashes and blanks join the seats
// of a side: "North-South", "N/S" and "north south" are one word.
QStringList vulnerabilityWords(const QString& text) {
    QString lower = text.toLower();
    lower.remove(u'-').remove(u'/').remove(u'–');
    QStringList words;
    bool blanksOnly = false; // between the last word and here
    for (qsizetype i = 0; i < lower.size();) {
        if (lower[i] < u'a' || lower[i] > u'z') {
            // Any sign but a blank breaks the link between two words, so "north, south" stays two
            // words while "north south" becomes "northsouth".
            blanksOnly = blanksOnly && lower[i].isSpace();
            ++i;
            continue;
        }
        qsizetype end = i;
        while (end < lower.size() && lower[end] >= u'a' && lower[end] <= u'z') ++end;
        const QString word = lower.mid(i, end - i);
        const bool side =
            blanksOnly && !words.isEmpty() &&
            ((words.last() == QLatin1String("north") && word == QLatin1String("south")) ||
             (words.last() == QLatin1String("east") && word == QLatin1String("west")));
        if (side)
            words.last() += word;
        else
            words << word;
        i = end;
        blanksOnly = true;
    }
    return words;
}
} // namespace

Vulnerability ReadVulnerability(const QString& text) {
    const QStringList tokens = vulnerabilityWords(text);
    // Settled before the table of names, where "love" means None and "all" means Both: together
    // they would conflict and give Unknown.
    if (tokens.contains(QLatin1String("love")) || tokens.contains(QLatin1String("game"))) {
        // "Love all" is nobody vulnerable, "Game all" everybody.
        if (tokens.contains(QLatin1String("all")))
            return tokens.contains(QLatin1String("love")) ? Vulnerability::None
                                                          : Vulnerability::Both;
    }
    static const std::pair<const char*, Vulnerability> names[] = {
        {"none", Vulnerability::None},     {"neither", Vulnerability::None},
        {"nobody", Vulnerability::None},   {"love", Vulnerability::None},
        {"ns", Vulnerability::NorthSouth}, {"northsouth", Vulnerability::NorthSouth},
        {"ew", Vulnerability::EastWest},   {"eastwest", Vulnerability::EastWest},
        {"both", Vulnerability::Both},     {"all", Vulnerability::Both}};
    std::optional<Vulnerability> named;
    for (const QString& token : tokens) {
        for (const auto& [name, vulnerability] : names) {
            if (token != QLatin1String(name)) continue;
            // Words that agree may repeat, and words not in the table are passed over, so "Neither
            // side vulnerable" is None; "NS" beside "EW" is Unknown.
            if (named && *named != vulnerability) return Vulnerability::Unknown;
            named = vulnerability;
        }
    }
    return named.value_or(Vulnerability::Unknown);
}

QString UnknownVulnerabilityFault(const QString& text) {
    // A blank line also reads as Unknown but is no fault, so it is let through first.
    if (text.trimmed().isEmpty() || ReadVulnerability(text) != Vulnerability::Unknown) return {};
    return QStringLiteral("the vulnerability \"%1\" names no side: lmc pbn writes it as \"?\"; "
                          "write \"None\", \"North-South\", "
                          "\"East-West\" or \"Both\"")
        .arg(text);
}

// ReadVulnerability reads each of these names back to the same value; Unknown has no wording and
// gives an empty text.
QString VulnerabilityText(Vulnerability vulnerability) {
    switch (vulnerability) {
    case Vulnerability::None:
        return QStringLiteral("None");
    case Vulnerability::NorthSouth:
        return QStringLiteral("North-South");
    case Vulnerability::EastWest:
        return QStringLiteral("East-West");
    case Vulnerability::Both:
        return QStringLiteral("Both");
    default:
        return {};
    }
}
