// Answers as bridge players write them: a call ("1NT", "1 n", "2♠", "p", "X"), a card ("SK",
// "K♠", "s10"), a number or words. A key is read first; a typed answer is then read as the same
// kind, so that "1N" answers "1NT" and "13 " answers "13", while words are compared as words.
#pragma once

#include <QString>
#include <QStringList>
#include <optional>

struct AnswerReading {
    enum class Kind { Call, Card, Number, Text };
    Kind kind = Kind::Text;
    // One spelling for all the ways of writing it: "1NT", "PASS", "X", "XX"; "SK", "S10";
    // digits without leading zeros; words in capitals with single blanks.
    QString value;

    bool operator==(const AnswerReading& other) const {
        return kind == other.kind && value == other.value;
    }
};

// Reads `text` as the first kind it can be: a call, a card, a number, else words.
AnswerReading ReadAnswer(const QString& text);
// Reads `text` as `kind` only; nothing when it is not one.
std::optional<AnswerReading> ReadAnswerAs(AnswerReading::Kind kind, const QString& text);
// Whether `typed` reads as the same answer as `key`: read as the kind of the key, after the
// typed answer loses the blanks at its ends and a "." at its end.
bool SameAnswer(const QString& key, const QString& typed);

// For words that name calls, cards or numbers loosely: what a student would type for them.
// "1NT or 2NT" gives "1NT" and "2NT", "1 no trump" gives "1NT", "13 points" gives "13"; words
// that name none give nothing.
QStringList LooseReadings(const QString& text);
