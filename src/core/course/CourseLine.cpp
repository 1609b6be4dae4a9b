// Reading one course line: its kind and its parts.
#include "core/course/CourseLine.h"

#include "core/bridge/AnswerReading.h"

#include <algorithm>
#include <iterator>
#include <utility>

namespace {
// The UTF-16 index at which character `n` of `text` begins (the text's size past its end).
qsizetype unitIndex(const QString& text, int n) {
    qsizetype i = 0;
    // A surrogate pair is one character but two units, so the step is 2 there and 1 elsewhere,
    // also for half a pair standing alone.
    for (; n > 0 && i < text.size(); --n)
        i += text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate() ? 2
                                                                                              : 1;
    return i;
}

// Characters `first` up to `end` (exclusive) of `text`.
QString characters(const QString& text, int first, int end) {
    if (end <= first) return {};
    const qsizetype from = unitIndex(text, first);
    // unitIndex stops at the text's size, so an `end` past the text cuts to its end.
    return text.mid(from, unitIndex(text, end) - from);
}

// Character `n` of `text`, or a null character past its end.
char32_t characterAt(const QString& text, int n) {
    const qsizetype i = unitIndex(text, n);
    // The null character equals no seat letter, so seatOf answers 0 for a line that is too short.
    if (i >= text.size()) return 0;
    if (text[i].isHighSurrogate() && i + 1 < text.size())
        return QChar::surrogateToUcs4(text[i], text[i + 1]);
    return text[i].unicode();
}

// The seat, 1..4, whose letter (in capitals) `letter` is; 0 for none.
int seatOf(char32_t letter) {
    // Seat counts from 1, which leaves 0 free to mean no seat.
    for (const Seat seat : Seats)
        if (char32_t(SeatLetter(seat).unicode()) == letter) return int(seat);
    return 0;
}

const QString PictureTag = QStringLiteral("[BMP");
const QString PictureOpening = PictureTag + u':';
// "[BMP" begins this way too, so CourseLine::read must look for pictures before it hands a line to
// readMarkup.
const QString AuctionOpening = QStringLiteral("[B");
// Auctions are written with this longer form, while reading asks only for "[B".
const QString AuctionWritten = QStringLiteral("[Bid");
const QString AnswerTag = QStringLiteral("A:");
// The group lines' tags, all of one length.
const std::pair<QString, AnswerChoice::Kind> ChoiceTags[] = {
    {QStringLiteral("A+:"), AnswerChoice::Kind::Right},
    {QStringLiteral("A~:"), AnswerChoice::Kind::Acceptable},
    {QStringLiteral("A-:"), AnswerChoice::Kind::Wrong},
    {QStringLiteral("A?:"), AnswerChoice::Kind::Hint}};
// Must equal the length of the tags above: ReadAnswerChoice cuts the line by it, whichever tag
// matched.
constexpr int ChoiceTagLength = 3;

// The tests go from the whole line down to one letter. The hand test looks at character 1 alone,
// so a longer tag that begins with a seat letter is a hand unless an earlier test took it.
void readMarkup(const QString& line, CourseLine& read) {
    using Kind = CourseLine::Kind;
    if (line == CourseMarkup::EraseLine) {
        read.kind = Kind::Erase;
    } else if (line.startsWith(CourseMarkup::VulnerabilityTag)) {
        read.kind = Kind::Vulnerability;
    } else if (line.startsWith(AuctionOpening)) {
        read.kind = Kind::Auction;
        // In "[Bid+N" character 4 is the plus and character 5 the seat, which gives a continuation
        // from North, 3.
        read.continuation = read.length >= 5 && characterAt(line, 4) == U'+';
        // A tag too short to hold a seat starts with South; one with some other character in that
        // place gets 0.
        read.seat = read.length < 6 ? 1 : seatOf(characterAt(line, 5));
    } else if (const int seat = seatOf(characterAt(line, 1)); seat > 0) {
        read.kind = Kind::Hand;
        read.seat = seat;
    } else {
        read.kind = Kind::OtherMarkup;
    }
}

void readAnswer(const QString& line, CourseLine& read) {
    read.kind = CourseLine::Kind::Answer;
    // An index in UTF-16 units, or -1 without a full stop, unlike the length, which counts
    // characters.
    read.dot = int(line.indexOf(u'.'));
    // The dot's index is turned into a count of characters before it bounds the key. In "A: 4S.
    // Good" the dot is at 5, and characters 3 and 4 are the key "4S".
    const int keyEnd = read.dot < 0 ? read.length : CharacterCount(line.left(read.dot));
    read.key = characters(line, 3, keyEnd);
}
} // namespace

int CharacterCount(const QString& text) {
    int count = 0;
    for (qsizetype i = 0; i < text.size(); ++i, ++count)
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) ++i;
    return count;
}

CourseLine CourseLine::read(const QString& line) {
    CourseLine read;
    read.length = CharacterCount(line);
    using namespace CourseMarkup;
    if (line == EndLine) {
        read.kind = Kind::End;
    } else if (line == PictureDoneLine) {
        read.kind = Kind::PictureDone;
    } else if (line.contains(PictureTag)) {
        // Written "[BMP:" + name + "]" or "[BMP:" + name + "|" + words + "]"; a line too
        // short for that names no file.
        read.kind = Kind::Picture;
        // "[BMP:a.bmp]" has 11 characters; 5 up to 10 leave out the tag and the closing bracket.
        read.name = characters(line, 5, read.length - 1);
        if (const qsizetype mark = read.name.indexOf(PictureWordsMark); mark >= 0) {
            // The words are copied out before the name is cut at the mark, for the cut removes
            // them. A mark with nothing behind it still counts as described.
            read.words = read.name.mid(mark + 1);
            read.name.truncate(mark);
            read.described = true;
        }
    } else if (line == PlusLine) {
        read.kind = Kind::Plus;
    } else if (line == PauseLine) {
        read.kind = Kind::Pause;
    } else if (read.length < 2) {
        // Only lines that matched none of the fixed lines get here; a single character left over
        // is a Break.
        read.kind = line.isEmpty() ? Kind::Empty : Kind::Break;
    } else if (line.startsWith(TagOpening)) {
        readMarkup(line, read);
    } else if (line.startsWith(AnswerTag)) {
        readAnswer(line, read);
    } else if (line.startsWith(Separator)) {
        read.kind = Kind::PageEnd;
    } else {
        read.kind = Kind::Text;
    }
    return read;
}

namespace CourseMarkup {
bool IsSeparator(const QString& line) {
    // Stricter than CourseLine::read, where a line that merely starts with the separator can end a
    // page.
    return line == Separator;
}

bool BeginsWithPictureTag(const QString& line) {
    return line.startsWith(PictureTag);
}

QString AnswerText(const QString& answerLine) {
    // Keeps what follows the tag as it stands, with the leading blank and any comment.
    return answerLine.mid(AnswerTag.size());
}

QString PictureLine(const QString& name, const QString& words) {
    // No mark is written without words, so the line reads back as not described.
    if (words.isEmpty()) return PictureOpening + name + u']';
    return PictureOpening + name + PictureWordsMark + words + u']';
}

QString HandTag(Seat seat) {
    return QString(TagOpening) + SeatLetter(seat);
}

QString AuctionTag(Seat seat, bool continuation) {
    // The plus or blank keeps the seat letter at character 5, where readMarkup looks for it.
    return AuctionWritten + (continuation ? u'+' : u' ') + SeatLetter(seat);
}

QString TitleLine(const QString& title) {
    return title + u':';
}

QString AnswerLine(const QString& answer) {
    // The blank is the separator that readAnswer skips when it starts the key at character 3.
    return AnswerTag + u' ' + answer;
}

bool IsShortcutFor(const QString& typed, const QString& key) {
    // One typed unit is enough for a key that ShortcutKeys contains, if it is the key's first, in
    // the same case.
    return typed.size() == 1 && ShortcutKeys.contains(key) && key.startsWith(typed);
}

bool Answers(const QString& typed, const QString& key) {
    const std::optional<AnswerReading> words = ReadAnswerAs(AnswerReading::Kind::Text, typed);
    // The shortcut is tried on the value read as text, SameAnswer on what was typed; either one is
    // enough.
    return IsShortcutFor(words->value, key) || SameAnswer(key, typed);
}
} // namespace CourseMarkup

QString AnswerChoiceTag(AnswerChoice::Kind kind) {
    for (const auto& [tag, tagged] : ChoiceTags)
        if (tagged == kind) return tag;
    return {};
}

std::optional<AnswerChoice> ReadAnswerChoice(const QString& line) {
    const auto tag = std::find_if(std::begin(ChoiceTags), std::end(ChoiceTags),
                                  [&](const auto& t) { return line.startsWith(t.first); });
    // No tag at the start means the line is no choice, which is not an error.
    if (tag == std::end(ChoiceTags)) return std::nullopt;
    AnswerChoice choice;
    choice.kind = tag->second;
    choice.written = line;
    // As on an answer line, one separator character follows the tag.
    const QString after = line.mid(ChoiceTagLength + 1);
    choice.shown = line.mid(ChoiceTagLength);
    if (choice.kind == AnswerChoice::Kind::Hint) {
        // A hint has no key, so all its text is comment and a full stop in it cuts nothing.
        choice.comment = after.trimmed();
        return choice;
    }
    // The first full stop ends the key: "A-: 3NT. Too high" gives the key "3NT" and the comment
    // "Too high". Without one, the whole rest is the key, untrimmed, and the comment stays empty.
    const qsizetype dot = after.indexOf(u'.');
    choice.key = dot < 0 ? after : after.left(dot);
    if (dot >= 0) choice.comment = after.mid(dot + 1).trimmed();
    return choice;
}
