// Generated inputs at the limits of the formats, for the benchmarks.
#pragma once

#include <QString>

// A course at the format's limits: 1000 titles, 100 located lessons, 2500 body lines of
// realistic length with questions, hands and auctions; Windows-1252 with CR LF.
void WriteLargeCourse(const QString& path);
// A glossary of `entries` entries, each with two continuation lines.
void WriteGlossary(const QString& path, int entries);
// A settings file with `foreignKeys` keys of other programs beside ours.
void WriteSettingsFile(const QString& path, const QString& coursePath, int foreignKeys);
