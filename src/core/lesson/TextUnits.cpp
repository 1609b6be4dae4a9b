// Units of a text: the text cut at every unit's start, then the cut around an offset.
#include "core/lesson/TextUnits.h"

#include <QList>
#include <algorithm>

namespace {
bool inWord(QChar c) {
    return c.isLetterOrNumber() || c.isMark() || c == u'\'';
}

bool endsSentence(QChar c) {
    return c == u'.' || c == u'!' || c == u'?';
}

// Where a unit begins at `i` (0 < i < text's size): a word at its first letter, a sentence
// after the blanks that follow its end mark or after a line break, a line or paragraph after
// a line break.
bool startsUnit(const QString& text, qsizetype i, TextUnit unit) {
    const QChar before = text[i - 1];
    const QChar here = text[i];
    switch (unit) {
    case TextUnit::Character:
        return !(here.isLowSurrogate() && before.isHighSurrogate());
    case TextUnit::Word:
        return inWord(here) && !inWord(before);
    case TextUnit::Sentence: {
        if (before == u'\n') return true;
        if (here.isSpace() || !before.isSpace()) return false;
        qsizetype mark = i - 1;
        while (mark > 0 && text[mark].isSpace() && text[mark] != u'\n') --mark;
        return endsSentence(text[mark]);
    }
    case TextUnit::Line:
    case TextUnit::Paragraph:
        return before == u'\n';
    case TextUnit::Whole:
        return false;
    }
    return false;
}

// The starts of the units, with 0 first and the text's size last.
QList<int> cuts(const QString& text, TextUnit unit) {
    QList<int> at{0};
    for (qsizetype i = 1; i < text.size(); ++i) {
        if (startsUnit(text, i, unit)) at << int(i);
    }
    if (!text.isEmpty()) at << int(text.size());
    return at;
}

// The index in `at` of the unit holding `offset`, clamped to the text.
qsizetype unitIndex(const QList<int>& at, int offset) {
    const int last = at.back() - 1;
    const int clamped = std::clamp(offset, 0, std::max(last, 0));
    return std::upper_bound(at.begin(), at.end(), clamped) - at.begin() - 1;
}

TextSpan unitNumber(const QList<int>& at, qsizetype index) {
    if (index < 0) return {0, 0};
    if (index + 1 >= at.size()) return {at.back(), at.back()};
    return {at[index], at[index + 1]};
}
} // namespace

QString ReadableText(const QString& text) {
    QString readable = text;
    readable.replace(QChar(0), QChar::ReplacementCharacter);
    return readable;
}

TextSpan UnitAt(const QString& text, int offset, TextUnit unit) {
    if (text.isEmpty()) return {};
    const QList<int> at = cuts(text, unit);
    return unitNumber(at, unitIndex(at, offset));
}

TextSpan UnitBefore(const QString& text, int offset, TextUnit unit) {
    if (text.isEmpty()) return {};
    const QList<int> at = cuts(text, unit);
    return unitNumber(at, unitIndex(at, offset) - 1);
}

TextSpan UnitAfter(const QString& text, int offset, TextUnit unit) {
    if (text.isEmpty()) return {};
    const QList<int> at = cuts(text, unit);
    return unitNumber(at, unitIndex(at, offset) + 1);
}
