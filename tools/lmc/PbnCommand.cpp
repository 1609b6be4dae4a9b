// `lmc pbn`: the deals a course shows, as a PBN file for other bridge programs.
#include "PbnCommand.h"

#include "CourseInput.h"
#include "Dds.h"
#include "Input.h"
#include "core/bridge/Pbn.h"
#include "core/course/CourseLine.h"
#include "core/lesson/CourseDeals.h"

#include <ostream>

namespace {
// Writes the deals of a course to standard output as PBN text. PbnCommand parses the arguments,
// reads the course and its deals, and stops before any output if a deal has a fault; otherwise a
// GameMaker turns each ShownDeal into a PbnGame and WritePbn makes the bytes. With --dd, analyse
// adds the solver's answers in between, matching deals, questions, answers and games by index, so
// those lists must keep one order. Warnings go to the error stream and leave the exit status
// alone.
QString usage() {
    return QStringLiteral(
               "usage: lmc pbn [--dd] COURSE [--lesson N]\n"
               "\n"
               "Writes on standard output a PBN 2.1 file with one game for every page at which "
               "the table\n"
               "first shows a new full deal (four hands of 13 cards that hold the pack), in the "
               "order of\n"
               "the course (\"-\": read from standard input), or of lesson N alone:\n"
               "  Event        the course's first line\n"
               "  Board        the board of the page's first line \"Board 7, dealer West\" "
               "(as lmc new\n"
               "               writes it), else 1, 2, ... in that order\n"
               "  Dealer       the dealer of that line, else the seat of the first call on the "
               "table,\n"
               "               else South\n"
               "  Vulnerable   from the vulnerability line: None, NS, EW or All (\"Neither "
               "side\",\n"
               "               \"North-South\", \"Both\", \"Love all\" ...); \"?\" when there is "
               "none or its\n"
               "               words name no side (with a warning)\n"
               "  Deal         the four hands, North's first\n"
               "  Auction      the calls on the table, empty cells left out, \"%1\" written "
               "{%1}\n"
               "and a {comment} with the lesson and the first line of the page's text. The other "
               "tags of\n"
               "the mandatory set are \"?\". Lines end with CR LF.\n"
               "  --dd         adds DoubleDummyTricks, OptimumResultTable, OptimumScore "
               "(North-South's par\n"
               "               score) and ParContract, from the double-dummy solver\n"
               "\n"
               "Deal faults and calls that the laws of bridge do not allow (as lmc check finds "
               "them) and\n"
               "words that cannot be written as PBN are reported on standard error as\n"
               "FILE:LINE: error|warning: message. A page that tags a seat twice while another "
               "has no\n"
               "hand is left out of the file, with a warning that says so.\n"
               "Exit status: 0 when written, 1 when a deal does not check (nothing is written), "
               "2 when the\n"
               "course cannot be read or the double-dummy solver cannot be loaded.\n")
        .arg(CourseMarkup::Placeholder);
}

struct Options {
    QString course;
    int lesson = 0; // 0: all
    bool doubleDummy = false;
};

// Holds references only, so the course, the map, the file name and the error stream must outlive
// it.
class GameMaker {
public:
    GameMaker(const ProgramState& course, const CourseMap& map, const QString& file,
              std::ostream& err)
        : course(course), map(map), file(file), err(err) {}

    // `board` is the fallback for a page whose text has no board line. The caller counts all games
    // for it, also those that name their own board: after two games, a page without a board line
    // becomes board 3.
    PbnGame make(const ShownDeal& shown, const QString& event, int board) {
        PbnGame game;
        game.event = event;
        const std::optional<BoardLine> boardLine = ReadBoardLine(shown.pageText);
        game.board = boardLine ? boardLine->board : QString::number(board);
        game.deal = shown.deal;
        for (const TableCall& call : AuctionOnTable(shown.bids)) {
            // Only the first call sets the seat; a table without calls leaves it unset.
            if (!game.auctionSeat) game.auctionSeat = call.seat;
            game.calls << callText(shown, call.bid);
        }
        game.dealer = DealerOf(shown);
        game.vulnerable = ReadVulnerability(shown.vulnerability);
        // Words that name no side cost a warning, not the game.
        if (const QString fault = UnknownVulnerabilityFault(shown.vulnerability); !fault.isEmpty())
            warn(shown, fault);
        const QString about = FirstTextLine(shown.pageText);
        // For lesson 3, "Finesse", with a page that begins "Board 7, dealer West", this gives:
        // Lesson 3 "Finesse": Board 7, dealer West. The page's text is joined on after the arg
        // calls, so a "%1" in it stays as written.
        game.commentary =
            QStringLiteral("Lesson %1 \"%2\"").arg(shown.lesson).arg(course.title(shown.lesson)) +
            (about.isEmpty() ? QString() : QStringLiteral(": ") + about);
        return game;
    }

    // shown.position counts in the course as loaded; the map turns it into the line of the file,
    // which is what the message must name.
    void warn(const ShownDeal& shown, const QString& message) {
        err << file.toStdString() << ':' << map.fileLine(shown.position)
            << ": warning: " << message.toStdString() << '\n';
    }

private:
    // The placeholder is tested first, so that it becomes a comment without a warning. Other text
    // that PbnCall does not take becomes a comment too, but is reported, since it leaves a gap in
    // the order of the seats.
    QString callText(const ShownDeal& shown, const QString& bid) {
        if (bid == CourseMarkup::Placeholder) return PbnComment(bid);
        if (const std::optional<QString> call = PbnCall(bid)) return *call;
        warn(shown, QStringLiteral("the bid \"%1\" on the table is not a call: written as a "
                                   "comment, so the calls after it stand at the wrong seats")
                        .arg(bid));
        return PbnComment(bid);
    }

    const ProgramState& course;
    const CourseMap& map;
    const QString& file;
    std::ostream& err;
};

// One pass, with the options in any order. A second course name ends in the last branch, and so
// does a --lesson with nothing after it: both are told as unexpected arguments.
bool parseArguments(const QStringList& arguments, Options& options, std::ostream& err) {
    for (int a = 0; a < arguments.size(); ++a) {
        const QString& argument = arguments[a];
        if (argument == QLatin1String("--dd")) {
            options.doubleDummy = true;
        } else if (argument == QLatin1String("--lesson") && a + 1 < arguments.size()) {
            bool number = false;
            // Moving `a` on here keeps the number from being read as the course on the next turn.
            options.lesson = arguments[++a].toInt(&number);
            // 0 is refused because Options uses it for the whole course.
            if (!number || options.lesson < 1) {
                err << "lmc pbn: --lesson takes a lesson number from 1\n";
                return false;
            }
        } else if (options.course.isEmpty() &&
                   (IsStandardInput(argument) || !argument.startsWith(u'-'))) {
            options.course = argument;
        } else {
            err << "lmc pbn: unexpected argument " << argument.toStdString() << '\n';
            return false;
        }
    }
    if (options.course.isEmpty()) {
        err << "lmc pbn: no course given (see lmc pbn --help)\n";
        return false;
    }
    return true;
}

// Needs games[n] to have been made from deals.deals[n]; PbnCommand makes them in one loop over the
// same list, one game for each deal.
void analyse(std::vector<PbnGame>& games, const CourseDeals& deals, GameMaker& maker) {
    std::vector<DoubleDummyQuestion> questions;
    // All questions are gathered first and go to the solver in a single call.
    for (const ShownDeal& shown : deals.deals) questions.push_back(QuestionAbout(shown));
    std::vector<std::optional<DoubleDummy>> answers = SolveDoubleDummy(questions);
    for (std::size_t n = 0; n < games.size(); ++n) {
        // A deal without a result keeps its game: the warning is given and the analysis stays
        // empty.
        if (!answers[n])
            maker.warn(deals.deals[n], QStringLiteral("the double-dummy solver gave no result "
                                                      "for this deal"));
        games[n].analysis = std::move(answers[n]);
    }
}
} // namespace

int PbnCommand(const QStringList& arguments, std::ostream& out, std::ostream& err) {
    // Help is looked for among all arguments before they are parsed, so it is given even beside a
    // faulty one.
    if (arguments.contains(QLatin1String("--help")) || arguments.contains(QLatin1String("-h"))) {
        out << usage().toStdString();
        return 0;
    }
    Options options;
    if (!parseArguments(arguments, options, err)) return 2;
    // The solver is tried before the course is read, so that its absence ends the command before
    // standard input is consumed.
    if (options.doubleDummy && !DoubleDummySolverReady(err)) return 2;
    const std::optional<CourseInput> course =
        ReadCourseInput("pbn", options.course, options.lesson, err);
    if (!course) return 2;
    const QString& name = course->file;

    const CourseDeals deals = ReadCourseDeals(*course->state, course->map, options.lesson);
    // This comes before anything goes to `out`, so a course with faults leaves the output empty
    // rather than cut short.
    if (const int errors = ReportDealFaults(*course, deals, err, QStringLiteral("the PBN file"));
        errors > 0) {
        err << "lmc pbn: no PBN written: " << errors
            << (errors == 1 ? " deal fault\n" : " deal faults\n");
        return 1;
    }
    // A course without deals is no failure: after this message an empty list of games is written
    // and the status is still 0.
    if (deals.deals.empty())
        err << "lmc pbn: " << name.toStdString() << ": no page"
            << (options.lesson > 0 ? " of lesson " + std::to_string(options.lesson) : std::string())
            << " shows four complete hands: the PBN file holds no game\n";
    GameMaker maker(*course->state, course->map, name, err);
    std::vector<PbnGame> games;
    // The size is read before the new game is added, so the first game gets fallback number 1.
    for (const ShownDeal& shown : deals.deals)
        games.push_back(maker.make(shown, course->event, int(games.size()) + 1));
    if (options.doubleDummy) analyse(games, deals, maker);
    const QByteArray pbn = WritePbn(games);
    // Written by length, as bytes: WritePbn has already set the line ends.
    out.write(pbn.constData(), pbn.size());
    out.flush();
    return 0;
}
