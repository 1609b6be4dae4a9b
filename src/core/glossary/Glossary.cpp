// The glossary reader.
#include "core/glossary/Glossary.h"

#include "core/course/TextFile.h"

namespace {
// A line whose first five characters, padded with spaces, are not all spaces.
bool isEntryLine(const QString& line) {
    // An empty line checks nothing and is no entry line. Text after four spaces still starts an
    // entry; after five it continues one.
    const int checked = qMin(5, int(line.size()));
    for (int n = 0; n < checked; ++n)
        if (line[n] != u' ') return true;
    return false;
}
} // namespace

QStringList GlossaryItems(const QStringList& lines) {
    QStringList items;
    for (int n = 0; n < lines.size(); ++n) {
        // The blank row parts this entry from the one above, and GlossaryEntries relies on it.
        // From here on, rows no longer match the file's line numbers.
        if (n > 0 && isEntryLine(lines[n])) items << QString();
        items << lines[n];
    }
    return items;
}

QList<GlossaryEntry> GlossaryEntries(const QStringList& items) {
    QList<GlossaryEntry> entries;
    bool inEntry = false;
    for (int row = 0; row < items.size(); ++row) {
        // Indents and runs of spaces collapse, so rows "Ace", "     high card", "", "Bid" give
        // "Ace high card" over rows 0 to 1 and "Bid" at row 3.
        const QString line = items[row].simplified();
        if (line.isEmpty()) {
            inEntry = false;
            continue;
        }
        // `inEntry` starts false, so back() is reached only once an entry exists.
        if (!inEntry) entries.push_back({row, row, line});
        else entries.back().text += u' ' + line;
        entries.back().last = row;
        inEntry = true;
    }
    return entries;
}

GlossaryList ReadGlossary(const QString& programFolder) {
    // The folder is joined as it stands, so it must end with its "/".
    const QString path = programFolder + QStringLiteral("lmx-glos.txt");
    const TextFile file = TextFile::read(path);
    if (!file.ok)
        return {{},
                QStringLiteral("The glossary file ") + path +
                    QStringLiteral(" could not be read.\r") + file.error};
    if (file.lines.isEmpty())
        return {{}, QStringLiteral("The glossary file ") + path + QStringLiteral(" is empty.")};
    return {GlossaryItems(file.lines), {}};
}
