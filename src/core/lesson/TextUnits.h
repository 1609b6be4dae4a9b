// The units a screen reader reads a text by (characters, words, sentences, lines, paragraphs),
// found in one pass over the text for any offset: never a search that can run on.
#pragma once

#include <QString>

enum class TextUnit { Character, Word, Sentence, Line, Paragraph, Whole };

struct TextSpan {
    int start = 0;
    int end = 0; // one past the unit's last character
};

// The text as a reader is given it: each NUL a U+FFFD, one character, so that what follows it
// is reached and the count of characters is the text's own.
QString ReadableText(const QString& text);

// The unit holding `offset`, and the units just before and just after it. Offsets below 0 are
// taken as 0 and offsets from the text's end on as its last character; an empty text, or no
// unit on that side, gives the empty span at the nearest end.
TextSpan UnitAt(const QString& text, int offset, TextUnit unit);
TextSpan UnitBefore(const QString& text, int offset, TextUnit unit);
TextSpan UnitAfter(const QString& text, int offset, TextUnit unit);
