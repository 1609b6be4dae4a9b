// What a screen reader is told besides the texts on screen: the table in words, the auction in
// the order the calls were made, the part of the lesson text that a step added, and the page
// as the list of those parts.
#pragma once

#include "core/lesson/LessonScreen.h"

#include <QString>
#include <QStringList>
#include <array>

// The calls of the bidding columns (South, West, North, East; cells broken with CR, as shown)
// in the order they were made, row by row: "South 1NT, West Pass, North 3NT". Empty cells are
// left out and the "???" that stands for the student's call is read as "?".
QString AuctionInCallOrder(const std::array<QString, SeatCount>& bids);

// The part of `after` that is new against `before`: what follows it when the text went on,
// all of it when the text was replaced.
QString TextAdded(const QString& before, const QString& after);

// The page as a list of what each step added to it, newest last, after a step that turned the
// page's text from `before` into `after`: a page that went on gains what was added (nothing when
// that was only blanks and line breaks), a page that was replaced is its one part. Each part is
// its text less the blanks and line breaks at its ends.
QStringList PartsAfterStep(QStringList parts, const QString& before, const QString& after);

// A hand as words, after its seat: "North: spades K 5 3, hearts 8 6 4, diamonds K Q J 10, clubs
// A 7 2" from the rows "S K53", "H 864", "D KQJ10", "C A72"; a suit's empty row is "no hearts",
// a row that is not a suit's is read as it stands, an empty hand as nothing.
QString HandInWords(const QString& seat, const QString& hand);

// The vulnerability line with the sides' short forms in words: "Vulnerability: North-South".
QString VulnerabilityInWords(const QString& line);

// A font size said: "Lesson text 14 points", "Glossary 10.5 points".
QString FontSizeInWords(const QString& what, double points);

// A course loaded, said: "Course L1START loaded, 5 lessons" for the file "L1START.lmc".
QString CourseLoadedInWords(const QString& fileName, int lessons);
