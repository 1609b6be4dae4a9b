// Generated inputs at the limits of the formats, for the benchmarks.
#pragma once

#include <QString>

// A course at the format's limits: 1000 titles, 100 located lessons, 2500 body lines of
// realistic length with questions, hands and auctions; Windows-1252 with CR LF.
void WriteLargeCourse(const QString& path);
// The same course filled up to the text files' 16 MB cap with comment lines between its body
// lines, as an author's notes would stand.
void WriteCourseAtSizeCap(const QString& path);
// A course of `deals` full deals, eight to a lesson, each on its own page with the vulnerability
// and an auction, dealt from a fixed seed.
void WriteDealCourse(const QString& path, int deals);
// A glossary of `lines` lines: entries of a term line and two continuation lines.
void WriteGlossary(const QString& path, int lines);
// A settings file with `foreignKeys` keys of other programs beside ours.
void WriteSettingsFile(const QString& path, const QString& coursePath, int foreignKeys);
