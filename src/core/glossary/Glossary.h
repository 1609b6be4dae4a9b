// The glossary file: bridge terms, one entry per line, continuation lines indented by five or
// more spaces. The list shows an empty line between entries.
#pragma once

#include <QStringList>

struct GlossaryList {
    QStringList items;
    QString problem; // for the message box, when the file is missing, unreadable or empty
};

// The list items for the file's lines: each line unchanged, and an empty item before every
// entry line except the first line of the file.
QStringList GlossaryItems(const QStringList& lines);

// An entry of the list as a screen reader reads it: the items from `first` to `last`, the term
// with its explanation, as one text.
struct GlossaryEntry {
    int first = 0;
    int last = 0;
    QString text;
};

// The entries of the list's items: each run of items that are not blank, its lines joined by
// one blank each; the blank items between them belong to no entry.
QList<GlossaryEntry> GlossaryEntries(const QStringList& items);

// Reads lmx-glos.txt in `programFolder` (ending with '/').
GlossaryList ReadGlossary(const QString& programFolder);
