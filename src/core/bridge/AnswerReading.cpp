// Reading answers: the ways players write calls and cards, and the kind a key sets.
#include "core/bridge/AnswerReading.h"

#include "core/bridge/Bridge.h"
#include "core/bridge/Deal.h"

#include <QRegularExpression>

namespace {
using Kind = AnswerReading::Kind;

// Calls and cards may be written with blanks anywhere ("1 NT", "S K"), in any case.
QString squeezed(const QString& text) {
    QString out;
    out.reserve(text.size());
    // Blanks inside the text go too, so "1 n t" becomes "1NT"; the readers that use this need to
    // compare capitals only.
    for (const QChar c : text)
        if (!c.isSpace()) out += c.toUpper();
    return out;
}

// The blanks at the ends go, and one "." at the end, as a sentence would have it.
QString shaped(const QString& typed) {
    QString text = typed.trimmed();
    if (text.endsWith(u'.')) text.chop(1);
    // Trimmed a second time because the dot may follow a blank: "1NT ." becomes "1NT " and then
    // "1NT". Only one dot goes.
    return text.trimmed();
}

// Tries the drawn symbol first, then the first letter of each suit's strain text. The letter is
// compared as it stands, so callers pass text from squeezed().
std::optional<Suit> suitOf(QChar c) {
    if (const std::optional<Suit> drawn = SuitOfSymbol(c)) return drawn;
    for (const Suit suit : Suits)
        if (StrainText(StrainOf(suit)).front() == c) return suit;
    return std::nullopt;
}

// The whole text must be the strain: "N", "NT" or a single suit character. Anything longer, such
// as "SP", gives nothing.
std::optional<Strain> strainOf(const QString& text) {
    if (text == QLatin1String("N") || text == QLatin1String("NT")) return Strain::NoTrump;
    if (text.size() != 1) return std::nullopt;
    if (const std::optional<Suit> suit = suitOf(text.front())) return StrainOf(*suit);
    return std::nullopt;
}

std::optional<int> rankOf(const QString& text) {
    static const QString letters = QStringLiteral("23456789TJQKA"); // from rank 2
    if (text == QLatin1String("10")) return Ten;
    if (text.size() != 1) return std::nullopt;
    const qsizetype at = letters.indexOf(text.front());
    if (at < 0) return std::nullopt;
    // The position in the letters plus 2 is the rank: "Q" is at 10 and gives 12. "T" is at 8 and
    // gives 10, the same card as "10", the one rank of two characters.
    return int(at) + 2;
}

std::optional<QString> readCall(const QString& text) {
    const QString s = squeezed(text);
    static const QStringList passes{QStringLiteral("P"), QStringLiteral("PASS")};
    static const QStringList doubles{QStringLiteral("X"), QStringLiteral("DBL"),
                                     QStringLiteral("DOUBLE")};
    static const QStringList redoubles{QStringLiteral("XX"), QStringLiteral("RDBL"),
                                       QStringLiteral("REDOUBLE")};
    if (passes.contains(s)) return QStringLiteral("PASS");
    if (doubles.contains(s)) return QStringLiteral("X");
    if (redoubles.contains(s)) return QStringLiteral("XX");
    // The length is tested first, so that s[0] and a strain after it exist. Levels run from 1 to
    // 7: "1" alone and "8C" are no calls.
    if (s.size() < 2 || s[0] < u'1' || s[0] > u'7') return std::nullopt;
    const std::optional<Strain> strain = strainOf(s.mid(1));
    if (!strain) return std::nullopt;
    return s.left(1) + StrainText(*strain);
}

QString cardText(Suit suit, int rank) {
    return StrainText(StrainOf(suit)) + RankText(rank);
}

std::optional<QString> readCard(const QString& text) {
    const QString s = squeezed(text);
    if (s.size() < 2) return std::nullopt;
    // When the first character is a suit but the rest is no rank, control falls through to the
    // reading with the rank first. "S10" is settled here; "10S" is not, since "1" is no suit.
    if (const std::optional<Suit> suit = suitOf(s.front()))
        if (const std::optional<int> rank = rankOf(s.mid(1))) return cardText(*suit, *rank);
    // A rank before its suit; a single digit before a suit is a call ("2S"), never a card.
    const QString rank = s.chopped(1);
    // This refuses 8 and 9 as well, so "9S" ends up as words, while "10S" has a rank of two
    // characters and goes on.
    if (rank.size() == 1 && rank.front().isDigit()) return std::nullopt;
    const std::optional<Suit> suit = suitOf(s.back());
    const std::optional<int> value = rankOf(rank);
    if (!suit || !value) return std::nullopt;
    return cardText(*suit, *value);
}

// Trims instead of squeezing, so that "1 3" is not taken for 13. The digits stay text, so a long
// number cannot overflow.
std::optional<QString> readNumber(const QString& text) {
    const QString s = text.trimmed();
    if (s.isEmpty()) return std::nullopt;
    for (const QChar c : s)
        if (c < u'0' || c > u'9') return std::nullopt;
    qsizetype first = 0;
    while (first + 1 < s.size() && s[first] == u'0') ++first;
    // The loop stops before the last digit: "007" gives "7" and "000" gives "0", never an empty
    // value.
    return s.mid(first);
}

// A call in words: "1 no trump", "two spades", "3notrump".
std::optional<QString> spelledCall(const QString& text) {
    // Matched against squeezed text, so the pattern has no blanks, and anchored at both ends, so
    // "1 no trump or pass" does not match.
    static const QRegularExpression call(
        QStringLiteral("^([1-7]|one|two|three|four|five|six|seven)"
                       "(no-?trumps?|nt|clubs?|diamonds?|hearts?|spades?)$"),
        QRegularExpression::CaseInsensitiveOption);
    static const QStringList levels{QStringLiteral("one"),   QStringLiteral("two"),
                                    QStringLiteral("three"), QStringLiteral("four"),
                                    QStringLiteral("five"),  QStringLiteral("six"),
                                    QStringLiteral("seven")};
    const QRegularExpressionMatch match = call.match(squeezed(text));
    if (!match.hasMatch()) return std::nullopt;
    const QString level = match.captured(1).toLower();
    const qsizetype word = levels.indexOf(level);
    // A level in words gives its place plus one: "two" is at 1 and becomes "2". A digit is not in
    // the list and is kept as it is.
    const QString digit = word >= 0 ? QString::number(word + 1) : level;
    const QString strain = match.captured(2);
    // The captured text is in capitals, since squeezed() made it, hence the capital N. The other
    // strains need only their first letter: "SPADES" gives "S".
    const bool noTrump = strain.startsWith(u'N');
    return digit + (noTrump ? StrainText(Strain::NoTrump) : strain.left(1));
}
} // namespace

std::optional<AnswerReading> ReadAnswerAs(Kind kind, const QString& text) {
    const QString s = shaped(text);
    std::optional<QString> value;
    switch (kind) {
    case Kind::Call:
        value = readCall(s);
        break;
    case Kind::Card:
        value = readCard(s);
        break;
    case Kind::Number:
        value = readNumber(s);
        break;
    case Kind::Text:
        // Words give a value even when empty, so this kind never fails; ReadAnswer relies on that
        // when it dereferences the result.
        value = s.toUpper().simplified();
        break;
    }
    if (!value) return std::nullopt;
    return AnswerReading{kind, *value};
}

AnswerReading ReadAnswer(const QString& text) {
    // The strict kinds are tried before words, which would accept everything. "13" is no call and
    // no card, so it is read as a number.
    for (const Kind kind : {Kind::Call, Kind::Card, Kind::Number})
        if (const std::optional<AnswerReading> read = ReadAnswerAs(kind, text)) return *read;
    return *ReadAnswerAs(Kind::Text, text);
}

bool SameAnswer(const QString& key, const QString& typed) {
    const AnswerReading expected = ReadAnswer(key);
    // Only the key chooses the kind. For the key "S10", a typed "ts" also reads as "S10" and
    // matches; a typed "13" is no card, so the answer is wrong without any comparison.
    const std::optional<AnswerReading> read = ReadAnswerAs(expected.kind, typed);
    return read && read->value == expected.value;
}

QStringList LooseReadings(const QString& text) {
    // A text that is already a call, a card or a number needs no loose reading, so the list is
    // empty for it.
    if (ReadAnswer(text).kind != Kind::Text) return {};
    // Tried on the whole text before it is split: taken word by word, "1 no trump" would give the
    // number "1".
    if (const std::optional<QString> call = spelledCall(text)) return {*call};
    static const QRegularExpression between(QStringLiteral("[\\s,;/]+"));
    static const QRegularExpression trailing(QStringLiteral("[!?:)]+$"));
    QStringList found;
    for (QString word : text.split(between, Qt::SkipEmptyParts)) {
        word.remove(trailing);
        const AnswerReading read = ReadAnswer(word);
        // Words such as "or" are passed over, and so is a word left empty by the removal above.
        // Different spellings of one answer count once: "1NT, 1N" gives a single "1NT".
        if (read.kind != Kind::Text && !found.contains(read.value)) found << read.value;
    }
    return found;
}
