// Answer keys as a student types them (as the answer reader takes them: calls, cards and
// numbers however a player writes them, words in any case, "Y", "N" or "P" for the exact keys;
// a finding is told only where the reader does not take what the student would type), and markup as
// the player reads it (exact, case-sensitive, whole lines where it says so).
#include "LineCheck.h"

#include "Quoted.h"
#include "core/bridge/AnswerReading.h"
#include "core/bridge/Deal.h"
#include "core/course/CourseLine.h"

#include <algorithm>
#include <vector>

namespace {
using namespace CourseMarkup;
using Kind = CourseLine::Kind;

// Marks that make a key a clause: a student types an answer, not a sentence.
bool isClauseMark(QChar c) {
    return QStringLiteral(",;:!?").contains(c);
}

// The answer and what follows it in a key written as a clause ("No, because ..."): the answer
// up to its first blank or clause mark, and the rest without them.
std::pair<QString, QString> splitClause(const QString& clause) {
    qsizetype end = 0;
    while (end < clause.size() && !clause[end].isSpace() && !isClauseMark(clause[end])) ++end;
    qsizetype rest = end;
    while (rest < clause.size() && (clause[rest].isSpace() || isClauseMark(clause[rest]))) ++rest;
    return {clause.left(end), clause.mid(rest)};
}

class AnswerCheck {
public:
    AnswerCheck(const QString& line, const CourseLine& answer)
        : line(line), answer(answer), key(answer.key), meant(answer.key.trimmed()),
          explanation(answer.dot < 0 ? QString() : line.mid(answer.dot)) {}

    QStringList run() {
        if (key.isEmpty()) {
            found << QStringLiteral("empty answer key: only an empty answer is judged right");
            return found;
        }
        checkSeparator();
        checkShortcut();
        checkNearMiss();
        checkLooseReading();
        if (answer.dot < 0)
            checkUnended();
        else
            checkClause();
        checkSuitSymbols();
        checkDecimal();
        return found;
    }

private:
    // The line as it should be written, with `answerText` as its answer.
    QString written(const QString& answerText) const {
        return Quoted(AnswerLine(answerText + explanation));
    }

    void checkSeparator() {
        if (line.size() < 3 || line[2] == u' ') return;
        found << QStringLiteral("the third character of an answer line, %1, stands between the "
                                "tag and the answer and is not part of it: the key is %2; "
                                "write a blank there, as in %3")
                     .arg(Quoted(line.mid(2, 1)), Quoted(key), Quoted(AnswerLine(line.mid(2))));
    }

    void checkShortcut() {
        for (const QString& word : ShortcutKeys) {
            if (meant == word || meant.compare(word, Qt::CaseInsensitive) != 0) continue;
            if (Answers(word.left(1), key)) continue; // read as the call, so the letter is taken
            found << QStringLiteral("the key %1 is right only when typed in full: the letter %2 "
                                    "is taken for %3 written exactly so; write %4")
                         .arg(Quoted(meant), Quoted(word.left(1)), Quoted(word), written(word));
        }
    }

    // A slip of one letter in a word that students type exactly: "Yse", "Ye", "Noo".
    void checkNearMiss() {
        for (const QString& word : ShortcutKeys)
            if (IsNearMiss(meant, word))
                found << QStringLiteral("the key %1 is one letter from %2, which a student "
                                        "types: did you mean %2? write %3")
                             .arg(Quoted(meant), Quoted(word), written(word));
    }

    // A call, card or number written as words: the answer is then compared as words.
    void checkLooseReading() {
        // A clause is told as such, with its own fix.
        const bool clause = std::any_of(meant.begin(), meant.end(), isClauseMark) ||
                            (answer.dot < 0 && std::any_of(meant.begin(), meant.end(),
                                                           [](QChar c) { return c.isSpace(); }));
        if (meant.isEmpty() || clause) return;
        const AnswerReading reading = ReadAnswer(meant);
        const bool callOrCard =
            reading.kind == AnswerReading::Kind::Call || reading.kind == AnswerReading::Kind::Card;
        if (callOrCard && meant.contains(u' ')) {
            found << QStringLiteral("the key %1 holds a blank: it is taken for %2, but the "
                                    "feedback shows it as written; write %3")
                         .arg(Quoted(meant), Quoted(reading.value), written(reading.value));
            return;
        }
        if (reading.kind != AnswerReading::Kind::Text) return;
        const QStringList readings = LooseReadings(meant);
        if (readings.size() != 1) return;
        found << QStringLiteral("the key %1 reads as words, not as the call, card or number it "
                                "names, so a student who types %2 is judged wrong; write %3")
                     .arg(Quoted(meant), Quoted(readings[0]), written(readings[0]));
    }

    // No "." ends the key: all the line after the tag is the answer.
    void checkUnended() {
        const bool clause = std::any_of(meant.begin(), meant.end(),
                                        [](QChar c) { return c.isSpace() || isClauseMark(c); });
        if (clause) {
            const auto [first, rest] = splitClause(meant);
            QString message = QStringLiteral("answer line without \".\": the whole clause %1 is "
                                             "the key, which no student types")
                                  .arg(Quoted(meant));
            if (ShortcutKeys.contains(first))
                message +=
                    QStringLiteral(", and %1 is not taken for it").arg(Quoted(first.left(1)));
            if (answer.isLongAnswer())
                message += QStringLiteral("; a right answer would get no feedback either");
            if (!first.isEmpty())
                message += QStringLiteral("; put \".\" after the answer, as in %1")
                               .arg(Quoted(AnswerLine(first + QStringLiteral(". ") + rest)));
            found << message;
        } else if (answer.isLongAnswer()) {
            found << QStringLiteral("answer line longer than %1 characters without \".\": a "
                                    "right answer gets no feedback; put \".\" after the answer")
                         .arg(LongAnswerLine);
        }
    }

    // A "." ends the key, but a clause stands before it.
    void checkClause() {
        const auto mark = std::find_if(meant.begin(), meant.end(), isClauseMark);
        if (mark == meant.end()) return;
        const auto [first, rest] = splitClause(meant);
        found << QStringLiteral("the key %1 holds %2, so it is a clause, which no student types; "
                                "end the answer with \".\", as in %3")
                     .arg(Quoted(meant), Quoted(QString(*mark)),
                          written(first + QStringLiteral(". ") + rest));
    }

    void checkSuitSymbols() {
        QString typed = meant;
        for (QChar& c : typed)
            if (const std::optional<Suit> suit = SuitOfSymbol(c))
                c = StrainText(StrainOf(*suit)).front();
        if (typed == meant || Answers(typed, key)) return;
        found << QStringLiteral("the key %1 holds a suit symbol, which a student cannot type: "
                                "write the suit's letter, as in %2")
                     .arg(Quoted(meant), written(typed));
    }

    void checkDecimal() {
        const int dot = answer.dot;
        if (dot >= 0 && key.back().isDigit() && dot + 1 < line.size() && line[dot + 1].isDigit())
            found << QStringLiteral("the \".\" cuts the answer to %1: a number with a decimal "
                                    "point keeps only the digits before it")
                         .arg(Quoted(key));
    }

    const QString& line;
    const CourseLine& answer;
    const QString& key;
    const QString meant;       // the key without the blanks around it
    const QString explanation; // from the "." on
    QStringList found;
};

// Markup compared as a reader sees it: any case, without blanks, and with the closing "]"
// that a slip may have left out.
QString loosely(const QString& markup) {
    QString loose = markup.toLower();
    loose.remove(u' ').remove(u'\t');
    if (!loose.endsWith(u']')) loose += u']';
    return loose;
}

// How many letters must change (be added, dropped, replaced or swapped with their neighbour)
// to make `a` into `b`.
int editDistance(const QString& a, const QString& b) {
    const qsizetype n = a.size(), m = b.size();
    std::vector<std::vector<int>> d(std::size_t(n + 1), std::vector<int>(std::size_t(m + 1)));
    for (qsizetype i = 0; i <= n; ++i) d[i][0] = int(i);
    for (qsizetype j = 0; j <= m; ++j) d[0][j] = int(j);
    for (qsizetype i = 1; i <= n; ++i) {
        for (qsizetype j = 1; j <= m; ++j) {
            const int change = a[i - 1] == b[j - 1] ? 0 : 1;
            d[i][j] = std::min({d[i - 1][j] + 1, d[i][j - 1] + 1, d[i - 1][j - 1] + change});
            if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1])
                d[i][j] = std::min(d[i][j], d[i - 2][j - 2] + 1);
        }
    }
    return d[std::size_t(n)][std::size_t(m)];
}

const QString* const WholeLines[] = {&EndLine, &EraseLine, &PauseLine, &PlusLine, &PictureDoneLine};

// The whole-line markup that `line` comes close to; empty for none. Close by a slip of case, a
// blank or the "]" for any line; by a letter or two more for one that no rule reads.
QString wholeLineMeant(const QString& line, bool readAsNothing) {
    const QString loose = loosely(line);
    for (const QString* mark : WholeLines)
        if (loose == loosely(*mark)) return *mark;
    if (!readAsNothing || loose.size() > 16) return {};
    // The nearest, so that "[Puase]" (one swap from "[Pause]") is not taken for "[Erase]".
    QString nearest;
    int best = 3;
    for (const QString* mark : WholeLines) {
        const QString target = loosely(*mark);
        if (target.size() <= 5) continue;
        if (const int distance = editDistance(loose, target); distance < best) {
            best = distance;
            nearest = *mark;
        }
    }
    return nearest;
}

// The tag `line` was meant as when its letters are in the wrong case ("[n", "[bid S",
// "[bmp:PIC.BMP]"); empty for none.
QString tagMeant(const QString& line) {
    const QString capital = line.left(1) + line.mid(1, 1).toUpper() + line.mid(2);
    switch (CourseLine::read(capital).kind) {
    case Kind::Vulnerability:
    case Kind::Hand:
    case Kind::Auction:
        return capital;
    default:
        break;
    }
    const QString picture = line.left(4).toUpper() + line.mid(4);
    return CourseLine::read(picture).kind == Kind::Picture ? picture : QString();
}
} // namespace

bool IsNearMiss(const QString& key, const QString& word) {
    const QString a = key.toUpper(), b = word.toUpper();
    if (a == b || a.isEmpty()) return false;
    if (a.size() + 1 == b.size()) { // one missing, in a key of two letters or more
        for (qsizetype n = 0; n < b.size(); ++n)
            if (a.size() > 1 && QString(b).remove(n, 1) == a) return true;
        return false;
    }
    if (a.size() == b.size() + 1) { // one doubled
        for (qsizetype n = 1; n < a.size(); ++n)
            if (a[n] == a[n - 1] && QString(a).remove(n, 1) == b) return true;
        return false;
    }
    return a.size() == b.size() && editDistance(a, b) == 1 &&
           std::is_permutation(a.begin(), a.end(), b.begin()); // two letters swapped
}

QStringList AnswerFindings(const QString& line, const CourseLine& answer) {
    return AnswerCheck(line, answer).run();
}

QString MisreadMarkupFinding(const QString& line, const CourseLine& read) {
    if (read.kind != Kind::Hand && read.kind != Kind::OtherMarkup) return {};
    const bool readAsNothing = read.kind == Kind::OtherMarkup;
    const QString takenAs = readAsNothing
                                ? QStringLiteral("a line that no rule reads, and it shows nothing")
                                : QStringLiteral("%1's hand tag").arg(SeatName(Seat(read.seat)));
    for (const QString* mark : WholeLines)
        if (line.startsWith(*mark))
            return QStringLiteral("%1 followed by other characters is taken as %2; write %1 "
                                  "alone on its line")
                .arg(Quoted(*mark), takenAs);
    if (const QString mark = wholeLineMeant(line, readAsNothing); !mark.isEmpty())
        return QStringLiteral("%1 is taken as %2: did you mean %3? Markup is written exactly, "
                              "alone on its line")
            .arg(Quoted(line), takenAs, Quoted(mark));
    if (!readAsNothing) return {};
    const QString tag = tagMeant(line);
    return QStringLiteral("%1 begins with %2, so it is markup, but no rule reads it and it shows "
                          "nothing; %3")
        .arg(Quoted(line), Quoted(QString(TagOpening)),
             tag.isEmpty() ? QStringLiteral("write the markup exactly as the guide gives it, or "
                                            "begin the text with another character")
                           : QStringLiteral("did you mean %1?").arg(Quoted(tag)));
}
