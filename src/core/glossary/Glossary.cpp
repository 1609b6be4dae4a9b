// The glossary reader.
#include "core/glossary/Glossary.h"

#include "core/course/TextFile.h"

namespace {
// A line whose first five characters, padded with spaces, are not all spaces.
bool isEntryLine(const QString& line) {
    const int checked = qMin(5, int(line.size()));
    for (int n = 0; n < checked; ++n)
        if (line[n] != u' ') return true;
    return false;
}
} // namespace

QStringList GlossaryItems(const QStringList& lines) {
    QStringList items;
    for (int n = 0; n < lines.size(); ++n) {
        if (n > 0 && isEntryLine(lines[n])) items << QString();
        items << lines[n];
    }
    return items;
}

GlossaryList ReadGlossary(const QString& programFolder) {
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
