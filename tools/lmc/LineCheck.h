// What one course line gives away on its own: an answer key that no student types as it was
// meant, markup that the player does not read as it was meant.
#pragma once

#include <QString>
#include <QStringList>

struct CourseLine;

// The faults of the answer line `line`, read as `answer`: one message each, in the words of
// the fix.
QStringList AnswerFindings(const QString& line, const CourseLine& answer);

// Whether `key` is `word` with one letter missing, one doubled or two neighbours swapped, in
// any case ("Ye", "Yess" and "Yse" for "Yes").
bool IsNearMiss(const QString& key, const QString& word);

// For a line that begins with "[" and that the player reads as no markup, or as a hand tag
// where whole-line markup was meant ("[Erase", "[End] "): what it is taken as and what was
// meant. Empty for any other line.
QString MisreadMarkupFinding(const QString& line, const CourseLine& read);
