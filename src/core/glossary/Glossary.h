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

// Reads lmx-glos.txt in `programFolder` (ending with '/').
GlossaryList ReadGlossary(const QString& programFolder);
