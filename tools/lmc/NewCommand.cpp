// `lmc new`: a course skeleton holding the deals of a PBN file, one page a board.
#include "NewCommand.h"

#include "Input.h"
#include "Output.h"
#include "core/bridge/Pbn.h"
#include "core/course/CourseLine.h"
#include "core/lesson/CourseDeals.h"
#include "core/lesson/ProgramState.h"

#include <QFileInfo>
#include <algorithm>
#include <optional>
#include <ostream>
#include <set>

namespace {
QString usage() {
    using namespace CourseMarkup;
    // The figures 8, 2000 and 65 are typed into this text, so a change of BoardsPerLesson or of
    // the last played line has to be made here too. The one placeholder takes the closing line
    // from CourseMarkup, so that mark is not spelled twice.
    return QStringLiteral(
               "usage: lmc new [-o FILE] DEALS.pbn\n"
               "\n"
               "Writes a course skeleton with the deals of a PBN file (\"-\": standard input) "
               "in UTF-8,\n"
               "on standard output or into FILE. Its header lists one lesson per 8 boards, or "
               "one per\n"
               "Event when the file has several; each board is a page with the four hand tags "
               "(four\n"
               "rows each, led by the suit letters), the vulnerability, the auction when the "
               "file has\n"
               "one, and its text: the line \"Board 7, dealer West\" with the board and the "
               "dealer as\n"
               "the file gives them (lmc pbn reads them back), a line with the contract, the "
               "declarer\n"
               "and the result when the file gives them, and a line for each note (\"Note 1: "
               "...\", at\n"
               "most 16 a board); the course ends with \"%1\". The statistics the hand "
               "generator dealer\n"
               "writes after its games are passed over. The skeleton passes lmc check, and lmc "
               "pbn\n"
               "gives back its deals. The course's title is the first Event, whole (lmc check "
               "warns when\n"
               "the index window's course box cuts it), else the file's name. A course shows at "
               "most 2000\n"
               "lines, which hold about 65 boards.\n"
               "  -o FILE   writes the course into FILE, replacing it only once the whole "
               "course is\n"
               "            written: a failure leaves no FILE, or the old one as it was (\"-o -\":\n"
               "            standard output)\n"
               "\n"
               "Exit status: 0 when written, 1 when a deal does not hold four equal hands of "
               "distinct\n"
               "cards, 2 when the file cannot be read as PBN, its boards do not fit one course, "
               "or FILE\n"
               "cannot be written. Nothing is written unless the whole file reads.\n")
        .arg(EndLine);
}

struct Options {
    // Empty until an argument has filled it: parseArguments uses that both to refuse a second
    // input and to notice that none was given.
    QString input;
    QString output; // empty: standard output
};

// Counts only where the file has a single event; otherwise the events divide the boards, however
// many each has.
constexpr int BoardsPerLesson = 8;
// The fewest lines a board takes: its separator and spacer, "[Erase]", four hand blocks of
// six lines and its text; no more boards than this can fit the lines the player shows.
constexpr int LeastLinesPerBoard = 2 + 1 + 4 * 6 + 1;
// With a limit of 2000 lines this is 2000 / 28 = 71, rounded down. It only bounds what the reader
// is asked for: vulnerability, auction and notes take further lines, so courseLines still measures
// the real length.
constexpr int MaxBoards = ProgramState::LastPlayedLine / LeastLinesPerBoard;

// Text from a PBN tag that goes into a course line: no control characters, and no brackets,
// which would make the line markup.
QString courseText(const QString& text) {
    QString clean;
    for (const QChar c : text) {
        if (c.category() == QChar::Other_Control) continue;
        clean += c == u'[' ? u'(' : c == u']' ? u')' : c;
    }
    // Trims the ends and makes one blank of each inner run, so a value of blanks alone comes out
    // empty and known() takes it as not given.
    return clean.simplified();
}

// A tag's value that says something: given, and not "?".
bool known(const QString& value) {
    return !value.isEmpty() && value != QLatin1String("?");
}

struct Lesson {
    QString title;
    // Points into the vector of games, which must outlive the lessons and must not grow or move
    // its elements meanwhile.
    std::vector<const PbnGame*> boards;
};

// `running` is the board's place in the whole course, from 1, and stands in where the file gives
// no board or "?".
QString boardName(const PbnGame& game, int running) {
    const QString board = courseText(game.board);
    return known(board) ? board : QString::number(running);
}

// A file of several events gets a lesson for each.
bool severalEvents(const std::vector<PbnGame>& games) {
    std::set<QString> events;
    // A game without an event adds the empty text to the set, so a file that names one event for
    // some games and none for others counts as having several.
    for (const PbnGame& game : games) events.insert(courseText(game.event));
    return events.size() > 1;
}

std::vector<Lesson> groupIntoLessons(const std::vector<PbnGame>& games, bool byEvent) {
    std::vector<Lesson> lessons;
    for (std::size_t n = 0; n < games.size(); ++n) {
        // Events are compared only with the game before: the order A, A, B, A gives three lessons,
        // the last again for A. Without events, 20 boards make lessons of 8, 8 and 4. Both ways
        // the first game starts a lesson, so back() below has one to return.
        const bool starts =
            byEvent ? n == 0 || courseText(games[n].event) != courseText(games[n - 1].event)
                    : n % BoardsPerLesson == 0;
        if (starts) lessons.emplace_back();
        lessons.back().boards.push_back(&games[n]);
    }
    return lessons;
}

void nameLessons(std::vector<Lesson>& lessons, bool byEvent) {
    int running = 0;
    for (std::size_t l = 0; l < lessons.size(); ++l) {
        Lesson& lesson = lessons[l];
        const QString first = boardName(*lesson.boards.front(), running + 1);
        running += int(lesson.boards.size());
        const QString last = boardName(*lesson.boards.back(), running);
        const QString event = courseText(lesson.boards.front()->event);
        // "Lesson N: " keeps every title from beginning another line of the course.
        QString title = QStringLiteral("Lesson %1: ").arg(l + 1);
        // A lesson whose event is empty falls through to the names of its boards, so its title
        // still says something.
        if (byEvent && !event.isEmpty())
            title += event;
        else if (lesson.boards.size() == 1)
            title += QStringLiteral("Board %1").arg(first);
        else
            title += QStringLiteral("Boards %1 to %2").arg(first, last);
        lesson.title = title;
    }
}

std::vector<Lesson> lessonsOf(const std::vector<PbnGame>& games) {
    // Decided once and handed to both steps: grouping by event but naming by count, or the
    // reverse, would give titles that do not fit their boards.
    const bool byEvent = severalEvents(games);
    std::vector<Lesson> lessons = groupIntoLessons(games, byEvent);
    nameLessons(lessons, byEvent);
    return lessons;
}

// "Contract 4S, declarer South, result 10", with the parts the file gives; none without any.
std::optional<QString> playLine(const PbnGame& game) {
    QStringList parts;
    if (known(game.contract)) parts << QStringLiteral("Contract ") + courseText(game.contract);
    if (known(game.declarer)) {
        // Only a single character is tried as a seat: "S" becomes "South", while a longer value,
        // or a letter that is no seat, is kept as the file has it.
        const std::optional<Seat> seat =
            game.declarer.size() == 1 ? SeatOfLetter(game.declarer[0]) : std::nullopt;
        parts << QStringLiteral("declarer ") + (seat ? SeatName(*seat) : courseText(game.declarer));
    }
    if (known(game.result)) parts << QStringLiteral("result ") + courseText(game.result);
    if (parts.isEmpty()) return std::nullopt;
    // Whichever part comes first begins the line, so without a contract "declarer South, result
    // 10" becomes "Declarer South, result 10". The list is not empty here, as the line above has
    // returned for that.
    parts[0][0] = parts[0][0].toUpper();
    return parts.join(QStringLiteral(", "));
}

// "Note 1: to play" for the note "1:to play".
QString noteLine(const QString& note) {
    const qsizetype colon = note.indexOf(u':');
    bool numbered = false;
    // A note with no colon, or with nothing before it, skips the conversion. Text that is no
    // number fails it, so "lead: low" is kept whole as "Note: lead: low".
    if (colon > 0) note.left(colon).toInt(&numbered);
    return numbered ? QStringLiteral("Note %1: %2")
                          .arg(note.left(colon), courseText(note.mid(colon + 1)))
                    : QStringLiteral("Note: ") + courseText(note);
}

void addTable(QStringList& body, const PbnGame& game) {
    using namespace CourseMarkup;
    // Each hand takes its tag, its rows and an empty line: the six lines that LeastLinesPerBoard
    // reckons with. A change to this layout must be carried over there.
    for (const Seat seat : {Seat::North, Seat::West, Seat::East, Seat::South})
        body << HandTag(seat) << HandBlock(game.deal.hands[seat]) << QString();
    // An unknown vulnerability is left out rather than shown as none, which would state something
    // the file does not say.
    if (game.vulnerable != Vulnerability::Unknown)
        body << VulnerabilityTag << VulnerabilityText(game.vulnerable);
    // Both are needed: the tag names the seat the calls start from, and a seat without calls would
    // leave an auction with nothing in it.
    if (game.auctionSeat && !game.calls.isEmpty()) {
        body << AuctionTag(*game.auctionSeat);
        for (const QString& call : game.calls) body << CourseBid(call);
        body << QString();
    }
}

// Adds one page. The name comes from the caller, since only it knows the board's place in the
// course when the file gives no number.
void addBoard(QStringList& body, const PbnGame& game, const QString& name, bool firstOfLesson) {
    using namespace CourseMarkup;
    // A lesson's title clears the table; another page clears it below its spacer.
    if (!firstOfLesson) body << QString() << EraseLine;
    // The table must come after the erase line above, which would otherwise clear the hands just
    // shown.
    addTable(body, game);
    body << BoardLineText({name, game.dealer});
    if (const std::optional<QString> play = playLine(game)) body << *play;
    for (const QString& note : game.notes) body << noteLine(note);
    body << Separator;
}

void report(const QString& name, const PbnProblem& problem, const char* kind, std::ostream& err) {
    err << name.toStdString() << ':' << problem.line << ": " << kind << ": "
        << problem.message.toStdString() << '\n';
}

// The course's lines, or nothing when its boards run past the lines the player shows.
std::optional<QStringList> courseLines(const std::vector<PbnGame>& games, const QString& input,
                                       std::ostream& err) {
    using namespace CourseMarkup;
    // Needs at least one game, as front() is called below; readGames returns no empty list.
    const std::vector<Lesson> lessons = lessonsOf(games);
    // The event is the course's title, however long (lmc check tells when the index window's
    // course box cuts it); without one, the file's name.
    QString title = courseText(games.front().event);
    const bool standardInput = IsStandardInput(input);
    if (!known(title))
        title = standardInput ? QStringLiteral("Deals") : QFileInfo(input).completeBaseName();
    // The header's order is fixed: title, a second line, the lesson titles from the third line on,
    // then the separator that closes it.
    QStringList course{title, QStringLiteral("Deals from ") +
                                  (standardInput ? QStringLiteral("standard input")
                                                 : QFileInfo(input).fileName())};
    for (const Lesson& lesson : lessons) course << lesson.title;
    course << Separator;

    const qsizetype header = course.size(); // the player counts the lines below it
    int running = 0;
    for (const Lesson& lesson : lessons) {
        // The same title stands in the header and here, both taken from the lesson, so that the
        // two cannot differ.
        course << QString() << TitleLine(lesson.title) << QString();
        for (const PbnGame* game : lesson.boards) {
            addBoard(course, *game, boardName(*game, ++running), game == lesson.boards.front());
            // The 2 is for the empty line and the end line added after the loop. With a limit of
            // 2000, 1998 lines below the header still pass and 1999 do not. Testing after each
            // board lets the message name the first one that does not fit.
            if (course.size() - header + 2 > ProgramState::LastPlayedLine) {
                report(InputName(input),
                       {game->line, QStringLiteral("the course would run past line 2000 at this "
                                                   "board, and the player never shows what lies "
                                                   "beyond: split the file")},
                       "error", err);
                return std::nullopt;
            }
        }
    }
    return course << QString() << EndLine;
}

// The games of the input, every problem told; nothing when no course can be made of them,
// with the exit status in `status`.
std::optional<std::vector<PbnGame>> readGames(const QString& input, int& status,
                                              std::ostream& err) {
    const QString name = InputName(input);
    QByteArray bytes;
    QString why;
    // The status is set ahead of each test, so that an early return carries the right one: 2 for
    // input that cannot be read, 1 for faulty deals, 2 again for no games, and 0 only at the end.
    status = 2;
    if (!ReadInput(input, bytes, why)) {
        err << "lmc new: cannot read " << name.toStdString() << ": " << why.toStdString() << '\n';
        return std::nullopt;
    }
    PbnReading pbn = ReadPbn(bytes, MaxBoards);
    std::vector<PbnProblem> problems = pbn.faultyDeals;
    if (pbn.unreadable) problems.push_back(*pbn.unreadable);
    // The faulty deals and the one unreadable place come from separate members; sorting lets the
    // user read them in file order, and problems on the same line keep their order.
    std::stable_sort(problems.begin(), problems.end(),
                     [](const PbnProblem& a, const PbnProblem& b) { return a.line < b.line; });
    for (const PbnProblem& problem : problems) report(name, problem, "error", err);
    // Tested before the status turns to 1, so a file with both kinds of problem ends with 2.
    if (pbn.unreadable) return std::nullopt;
    status = 1;
    // One faulty deal refuses the whole file, though all the faults have been told by now, so they
    // can be mended in one go.
    if (!problems.empty()) return std::nullopt;
    status = 2;
    if (pbn.games.empty()) {
        err << name.toStdString() << ": error: no game with a Deal tag: this is not a PBN file "
            << "of deals\n";
        return std::nullopt;
    }
    // Dropped parts are told only once the file is accepted, and as warnings: they leave the
    // status at 0.
    for (const PbnProblem& dropped : pbn.dropped) report(name, dropped, "warning", err);
    status = 0;
    // The move is needed because `games` is a member: returning it plainly would copy the vector.
    return std::move(pbn.games);
}

bool parseArguments(const QStringList& arguments, Options& options, std::ostream& err) {
    // Kept apart from options.output, which stays empty after "-o -"; a second -o is refused even
    // then.
    bool outputGiven = false;
    for (int a = 0; a < arguments.size(); ++a) {
        const QString& argument = arguments[a];
        // An -o that comes last, or a second one, fails this test and, as it begins with "-", ends
        // up as an unexpected argument below.
        if (argument == QLatin1String("-o") && a + 1 < arguments.size() && !outputGiven) {
            outputGiven = true;
            // "-o -" is standard output, as for lmc print.
            if (const QString& output = arguments[++a]; output != QLatin1String("-"))
                options.output = output;
        } else if (options.input.isEmpty() &&
                   (IsStandardInput(argument) || !argument.startsWith(u'-'))) {
            options.input = argument;
        } else {
            err << "lmc new: unexpected argument " << argument.toStdString()
                << " (see lmc new --help)\n";
            return false;
        }
    }
    if (options.input.isEmpty()) {
        err << "lmc new: give one PBN file (see lmc new --help)\n";
        return false;
    }
    return true;
}
} // namespace

int NewCommand(const QStringList& arguments, std::ostream& out, std::ostream& err) {
    // Looked for before any parsing, so help is given even when the other arguments are wrong.
    if (arguments.contains(QLatin1String("--help")) || arguments.contains(QLatin1String("-h"))) {
        out << usage().toStdString();
        return 0;
    }
    Options options;
    if (!parseArguments(arguments, options, err)) return 2;
    Output output("new", out, err);
    // Opened before the input is read, so an output that cannot be opened ends the command before
    // any deal is looked at. The returns below leave without a commit.
    if (!output.open(options.output.isEmpty() ? QStringLiteral("-") : options.output)) return 2;
    int status = 0;
    const std::optional<std::vector<PbnGame>> games = readGames(options.input, status, err);
    if (!games) return status;
    const std::optional<QStringList> course = courseLines(*games, options.input, err);
    if (!course) return 2;
    // join() puts line ends only between the lines, so the last one gets its own here.
    const QByteArray text = course->join(QStringLiteral("\r\n")).toUtf8() + "\r\n";
    output.device().write(text); // a failure is told by the commit, with its reason
    return output.commit() ? 0 : 2;
}
