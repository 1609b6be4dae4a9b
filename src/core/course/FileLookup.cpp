// Case-insensitive lookup of a relative file name, one folder level at a time.
#include "core/course/FileLookup.h"

#include <QDir>
#include <QFileInfo>

namespace {
// The entry of `dir` named `part` in some letter case, or an empty string.
QString entryIgnoringCase(const QDir& dir, const QString& part) {
    const QStringList entries = dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System);
    for (const QString& entry : entries) {
        if (entry.compare(part, Qt::CaseInsensitive) == 0) return entry;
    }
    return {};
}
} // namespace

QString FindFile(const QString& folder, const QString& name) {
    QString relative = name;
    relative.replace(u'\\', u'/');
    const QString asWritten = folder + relative;
    if (QFileInfo::exists(asWritten)) return asWritten;

    QString found = folder;
    const QStringList parts = relative.split(u'/', Qt::SkipEmptyParts);
    for (const QString& part : parts) {
        const QString entry =
            QFileInfo::exists(found + part) ? part : entryIgnoringCase(QDir(found), part);
        if (entry.isEmpty()) return asWritten;
        found += entry + u'/';
    }
    found.chop(1);
    return parts.isEmpty() ? asWritten : found;
}
