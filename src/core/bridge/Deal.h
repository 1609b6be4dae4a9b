// A hand block of a course read as a bridge hand, and the four hands of a table as a deal.
// Many lessons show partial hands or words beside the table; a block that does not read as a
// hand is left to be text.
#pragma once

#include "core/bridge/Bridge.h"

#include <QString>
#include <QStringList>
#include <array>
#include <optional>
#include <vector>

constexpr int Ten = 10, Jack = 11, Queen = 12, King = 13, Ace = 14;

struct Card {
    Suit suit = Suit::Spades;
    int rank = Ace; // 2 to 14

    bool operator==(const Card& other) const { return suit == other.suit && rank == other.rank; }
    bool operator<(const Card& other) const {
        return suit != other.suit ? suit < other.suit : rank > other.rank;
    }
};

// The suit of a suit symbol, filled or outlined ("♠", "♤").
std::optional<Suit> SuitOfSymbol(QChar symbol);
// "A", "K", "Q", "J", "10", "9" ... "2".
QString RankText(int rank);
// "the king of hearts", for messages.
QString CardName(const Card& card);

struct Hand {
    // Each suit's ranks as written, so that a card written twice stays visible.
    BySuit<std::vector<int>> ranks;
    // The rows named their suits in another order than spades, hearts, diamonds, clubs.
    bool suitsOutOfOrder = false;

    int cardCount() const;
    bool holds(const Card& card) const;
    // Each card written more than once, once.
    std::vector<Card> repeated() const;
    // The distinct cards, spades first, high to low.
    std::vector<Card> cards() const;
};

// The rows a label shows; more are cut off at its bottom.
constexpr int HandRows = 4;

// Reads a hand block (the rows after a hand tag) as a hand: four rows in the order spades,
// hearts, diamonds, clubs, each optionally led by a suit mark (a letter, a suit symbol or a
// word such as "Spades:", any case) and then the cards "A K Q J T 9 ... 2" ("10" for the
// ten) in any spacing, or "-", "void" or nothing for a void. Marked rows may stand in another
// order. Rows past the fourth are not read. Nothing when the block is text.
std::optional<Hand> ReadHand(const QStringList& rows);

// A row of a block meant as a hand that a slip keeps from reading: `row` from 0, `fault` the
// characters at fault ("1O", "k").
struct MiswrittenRow {
    int row;
    QString fault;
};
// The first of the first four rows of a block that does not read as a hand, when every row that
// fails fails on a slip in its cards (small letters, "1O", a lone "1"): the block was meant as a
// hand. Nothing for a hand, and for a block of text ("Kxx", "12 points").
std::optional<MiswrittenRow> FindMiswrittenRow(const QStringList& rows);

// The rows of a hand label's text (rows ended by CR, then the block's empty line).
QStringList HandLabelRows(const QString& labelText);

// A hand as a course writes it: four rows led by the suit letters, "10" for the ten, "-" for
// a void.
QStringList HandBlock(const Hand& hand);

struct Deal {
    BySeat<Hand> hands;

    // Four hands of 13 cards that hold the pack between them.
    bool isFull() const;
};

enum class Vulnerability { None, NorthSouth, EastWest, Both, Unknown };
// The vulnerability a course's vulnerability line names in words ("Neither side vulnerable",
// "North-South", "Both", "Love all"); Unknown when it names none or more than one.
Vulnerability ReadVulnerability(const QString& text);
// What is wrong with a vulnerability line whose words name no side, for every reader that
// tells it; empty when they name one or the line is empty.
QString UnknownVulnerabilityFault(const QString& text);
// The way a course writes it, short enough for the lesson window's line: "None",
// "North-South", "East-West", "Both".
QString VulnerabilityText(Vulnerability vulnerability);
