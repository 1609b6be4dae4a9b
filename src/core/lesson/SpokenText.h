// What a screen reader is told besides the texts on screen: the table in words, the auction in
// the order the calls were made, the part of the lesson text that a step added with what
// changed on the table, the page as the list of those parts, and the index at a glance.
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

// What a step tells beside its text: the lesson it began (its title in words), what it
// changed on the table, and anything else it has to tell after them.
struct StepNews {
    QString title;
    QString table;
    QString more;
};

// The page as a list of what each step added to it, newest last, after a step that turned the
// page's text from `before` into `after`: a page that went on gains what was added (nothing when
// that was only blanks and line breaks and there is no news), a page that was replaced is its
// one part. Each part is its text less the blanks and line breaks at its ends, after the news of
// the lesson and before the rest of the news, each on a line of its own.
QStringList PartsAfterStep(QStringList parts, const QString& before, const QString& after,
                           const StepNews& news = {});

// A lesson that began in an open window, said: "Lesson: Valuing Your Hand."
QString LessonTitleInWords(const QString& title);

// The table's readings, as their keys give them: a hand after its seat or "No hand shown at
// North"; the vulnerability or "No vulnerability shown"; the auction in call order ("Auction:
// South 1NT, West Pass") or "No auction yet"; a picture's words ("Picture: A bar chart") or,
// without words, "Picture" and the file name.
QString HandReading(Seat seat, const QString& hand);
QString VulnerabilityReading(const QString& caption);
QString AuctionReading(const std::array<QString, SeatCount>& bids);
QString PictureReading(const QString& name, const QString& words);

// What a step changed on the table, from the screen before it to the screen after it, in short
// sentences: "North's hand is shown. The auction goes on: West 2H, North ?"; empty when nothing
// changed. A new or changed vulnerability, auction or picture is read as its key reads it.
QString TableChangeInWords(const LessonScreen& before, const LessonScreen& after);

// A hand as words, after its seat: "North: spades K 5 3, hearts 8 6 4, diamonds K Q J 10, clubs
// A 7 2" from the rows "S K53", "H 864", "D KQJ10", "C A72" (broken by CR or LF); a suit's
// empty row is "no hearts",
// a row that is not a suit's is read as it stands, an empty hand as nothing.
QString HandInWords(const QString& seat, const QString& hand);

// The vulnerability line with the sides' short forms in words: "Vulnerability: North-South".
QString VulnerabilityInWords(const QString& line);

// A font size said: "Lesson text 14 points", "Glossary 10.5 points".
QString FontSizeInWords(const QString& what, double points);

// The questions due for review, said: "No questions due for review", "1 question due ...".
QString DueInWords(int due);

// What the index window shows, for a screen reader to say in one go as the window takes the
// focus.
struct IndexGlance {
    QString course;      // the course label, empty while no course is loaded
    int lessons = 0;     // the lessons listed
    bool loaded = false; // the course was loaded just now
    int selected = -1;   // the selected lesson's row, -1 for none
    QString lessonTitle; // its entry in the list
    QString progress;    // the student's progress in it; may be empty
    int due = -1;        // the questions due for review; -1 while there is no record
};
// "Course L1START - Essentials, 5 lessons. Lesson 1 selected: The Deck, Tricks and Trumps, 3
// of 5 questions right. 2 questions due for review."; "Course loaded: L1START - ..." just after
// a load.
QString IndexInWords(const IndexGlance& glance);
