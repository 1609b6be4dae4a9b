// The student's progress at the right of each lesson entry (needs Qt Widgets). The entries'
// texts stay as they are; a mark is painted beside the text, and told in words, with what its
// signs mean, as the entry's tooltip and accessible description.
#pragma once

#include <QStringList>

class QListWidget;

namespace ProgressMarks {
// Lets `list` paint the marks; done once, as the list is made.
void Install(QListWidget* list);
// The mark and the words for each row (missing or empty ones: none).
void Show(QListWidget* list, const QStringList& marks, const QStringList& descriptions);
// The mark of one row, as shown.
QString Of(const QListWidget* list, int row);
// The words for a mark, each of its signs explained after them, one sentence a line; empty for
// no words.
QStringList Explained(const QString& mark, const QString& words);
} // namespace ProgressMarks
