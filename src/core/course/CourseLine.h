// The course markup: what one line of the course text is, and the parts it carries. The lesson
// player, the course checker, the page measuring and the deal reader all read lines through it,
// so they cannot disagree. Positions and lengths count characters (code points), as an author
// counts them, not UTF-16 units.
#pragma once

#include "core/bridge/Bridge.h"

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

// How the markup is spelt. Whatever reads, writes or quotes it (the player, the loader, the
// checker's messages, `lmc new`) takes the spelling from here.
namespace CourseMarkup {
constexpr int FlowWidth = 60;      // text lines this long flow on with a space
constexpr int LongAnswerLine = 40; // answer lines longer than this get the short "Right"
constexpr char Comment = ';';      // a body line beginning with it is not stored
constexpr QChar TagOpening = u'['; // a line beginning with it is markup, read or not

// In a picture line, the words that say what the picture shows follow the name and this mark.
constexpr QChar PictureWordsMark = u'|';

// Whole lines.
inline const QString Separator = QStringLiteral("//"); // ends a page and the title section
inline const QString EndLine = QStringLiteral("[End]");
inline const QString PictureDoneLine = QStringLiteral("[BMP:DONE]");
inline const QString PlusLine = QStringLiteral("[+]");
inline const QString PauseLine = QStringLiteral("[Pause]");
inline const QString EraseLine = QStringLiteral("[Erase]");
inline const QString VulnerabilityTag = QStringLiteral("[V"); // its text on the next line
// In an auction's bid lines.
inline const QString EmptyCell = QStringLiteral("-");
inline const QString Placeholder = QStringLiteral("???");

// Answer keys that a student may also give by their first letter, when written exactly so.
inline const QStringList ShortcutKeys{QStringLiteral("Yes"), QStringLiteral("No"),
                                      QStringLiteral("Pass")};
// Whether `typed`, in upper case, is the letter that stands for the answer key `key`.
bool IsShortcutFor(const QString& typed, const QString& key);
// Whether `typed` answers `key`: as the same call, card, number or words, or by the letter
// that stands for it.
bool Answers(const QString& typed, const QString& key);
// What a student types to see a question's hint instead of answering.
inline const QString HintRequest = QStringLiteral("?");

// Exactly a separator: only this ends an auction and counts for titles, Go Back and Resume.
bool IsSeparator(const QString& line);
// Go Back takes the picture away on passing a line that begins with the picture tag.
bool BeginsWithPictureTag(const QString& line);
// The answer line without its "A:", as right-answer feedback shows it.
QString AnswerText(const QString& answerLine);

// Lines as they are written.
// "[BMP:" + name + "]", or "[BMP:" + name + "|" + words + "]" when there are words.
QString PictureLine(const QString& name, const QString& words = QString());
QString HandTag(Seat seat);                               // "[S"
QString AuctionTag(Seat seat, bool continuation = false); // "[Bid S", "[Bid+S"
QString TitleLine(const QString& title);                  // the title and its ":"
QString AnswerLine(const QString& answer);                // "A: " + the answer and any explanation
} // namespace CourseMarkup

// A line of an answer's group, which follows its answer line: another right answer, an
// acceptable one, a foreseen wrong one (each with its own words), or a hint.
struct AnswerChoice {
    enum class Kind { Right, Acceptable, Wrong, Hint };
    Kind kind = Kind::Right;
    QString key;     // Right, Acceptable, Wrong: from the fifth character up to the first "."
    QString shown;   // the line from its fourth character, as "Right - " shows it
    QString comment; // after the first ".", blanks at the ends dropped; a hint: all its text
    QString written; // the whole line

    bool answers() const { return kind != Kind::Hint; }
};

// A line written as a group line, wherever it stands: only right after an answer line or its
// group is it read so; elsewhere it is page text.
std::optional<AnswerChoice> ReadAnswerChoice(const QString& line);
// The tag that begins a group line of this kind: "A+:" and the like.
QString AnswerChoiceTag(AnswerChoice::Kind kind);

struct AnswerGroup {
    std::vector<AnswerChoice> choices; // in the order written
    int end = 0;                       // the first line after the answer line and its group
};

// The group of the answer line at `answerLine`: the group lines right after it, up to the first
// line that is none. `lineAt(n)` gives line n (an empty one past the text's end).
template <class LineAt> AnswerGroup ReadAnswerGroup(int answerLine, LineAt&& lineAt) {
    AnswerGroup group;
    group.end = answerLine + 1;
    while (std::optional<AnswerChoice> choice = ReadAnswerChoice(lineAt(group.end))) {
        group.choices.push_back(std::move(*choice));
        ++group.end;
    }
    return group;
}

struct CourseLine {
    enum class Kind {
        Empty,         // a paragraph break
        Break,         // one character: a single line break
        Text,          // page text
        PageEnd,       // begins with "//"
        End,           // "[End]": the course ends
        PictureDone,   // "[BMP:DONE]": the picture goes away
        Picture,       // holds "[BMP": the picture of `name` is shown
        Plus,          // "[+]": the page goes on from the one before when going back
        Pause,         // "[Pause]"
        Erase,         // "[Erase]": the table is cleared
        Vulnerability, // "[V...": the next line is the vulnerability
        Hand,          // "[S", "[W", "[N", "[E": the rows below are `seat`'s hand
        Auction,       // "[B...": the calls below, from `seat`
        OtherMarkup,   // any other line beginning with "[": shown as nothing
        Answer         // "A:...": the question's answer, its `key` before the first "."
    };

    Kind kind = Kind::Empty;
    // Hand and Auction: 1..4 for South, West, North, East. An auction tag too short to name a
    // seat names South; one with another letter names none (0).
    int seat = 0;
    bool continuation = false; // Auction: "[Bid+S" goes on from the columns on screen
    QString name;              // Picture: the file name, after "[BMP:" up to a "|" or the end
    QString words;             // Picture: what it shows, as written after the "|"; may be empty
    bool described = false;    // Picture: a "|" follows the name
    QString key;               // Answer: from the fourth character up to the first "."
    int dot = -1;              // Answer: UTF-16 index of the first "." (-1: none), for slicing
    int length = 0;            // the line's length in characters

    static CourseLine read(const QString& line);

    // Markup of any kind: neither text nor a paragraph or line break.
    bool isMarkup() const {
        return kind != Kind::Empty && kind != Kind::Break && kind != Kind::Text;
    }

    // A text line long enough to flow on into the next one.
    bool flows() const { return length >= CourseMarkup::FlowWidth; }
    // An answer line too long for the full "Right - ..." feedback.
    bool isLongAnswer() const { return length > CourseMarkup::LongAnswerLine; }
};

// The number of characters (code points) of `text`.
int CharacterCount(const QString& text);

// The text of a lesson title ends with ":".
inline bool IsTitleText(const QString& line) {
    return line.endsWith(u':');
}
// The caption a title line gives: the line without its ":".
inline QString TitleOf(const QString& titleLine) {
    return titleLine.chopped(1);
}
// A lesson title line: title text two lines below a "//".
inline bool IsLessonTitle(const QString& twoLinesAbove, const QString& line) {
    return twoLinesAbove == CourseMarkup::Separator && IsTitleText(line);
}
