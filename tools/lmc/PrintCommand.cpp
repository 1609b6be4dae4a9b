// `lmc print`: hand records and lesson handouts as a PDF file, for a teacher to hand out.
#include "PrintCommand.h"

#include "CourseInput.h"
#include "Dds.h"
#include "Input.h"
#include "Output.h"
#include "core/course/CourseLine.h"
#include "core/lesson/Handout.h"
#include "gui/HandRecordPages.h"
#include "gui/HandoutPages.h"
#include "gui/PdfPages.h"

#include <QFileInfo>
#include <ostream>

// Prints a course to PDF, either its deals as diagrams or its lessons as handouts. The argument
// list is first turned into an Options value, which the later steps read and do not change. The
// course is then read, its deals are collected and checked, and only a course without deal errors
// reaches the drawing step. Drawing goes into the device of an Output opened before the course was
// read, and that output is committed last, after the pages are finished.
const char* const PrintUsage =
    "usage: lmc print COURSE [--lesson N] -o FILE.pdf [--deals [--per-page 1|2|4|6]\n"
    "                 [--seat N|E|S|W] [--dd]] [--four-colour] [--paper a4|letter]\n"
    "\n"
    "Writes a PDF file for a teacher to print: hand records of the course's deals, or the\n"
    "handouts of its lessons. COURSE \"-\" is read from standard input.\n"
    "  --deals        hand records: every full deal the course shows (the deals of lmc pbn),\n"
    "                 in course order, as a diagram with the board's number (its board line's,\n"
    "                 \"Board 7, dealer West\", else its place), lesson and page, dealer and\n"
    "                 vulnerability where the course shows them, and the auction\n"
    "  --per-page N   deals to a page: 1, 2, 4 (the default) or 6 (the default with --seat)\n"
    "  --seat S       only seat S's hand of each deal (N, E, S or W): a sheet for practice\n"
    "  --dd           adds the double-dummy tricks of each declarer in each strain and the par\n"
    "                 contract and score, as lmc pbn --dd computes them\n"
    "  --lesson N     lesson N alone; without --deals, its handout: the lesson's title, its\n"
    "                 pages' text with each deal and picture where a page shows it, a line for\n"
    "                 the answer under each question, and the answers on a last page\n"
    "                 Without --deals or --lesson: every lesson's handout in turn.\n"
    "  --four-colour  each suit in its own colour (hearts and diamonds alone are red otherwise)\n"
    "  --paper P      a4 (the default) or letter\n"
    "  -o FILE.pdf    the file to write, made whole or not at all; \"-\": standard output (a\n"
    "                 pipe, a device or a folder is refused)\n"
    "\n"
    "Deal faults and calls that the laws of bridge do not allow (as lmc check finds them)\n"
    "are reported on standard error as FILE:LINE: error|warning: message. A page that tags a\n"
    "seat twice while another has no hand is left out of the hand record, with a warning.\n"
    "Exit status: 0 when written, 1 when a deal does not check or --deals finds no full deal\n"
    "(nothing is written), 2 when the course cannot be read or the file cannot be written.\n";

namespace {
// Holds the choices of one run. While parsing, 0 in perPage means that no number was given; once
// parseArguments has returned true it is 1, 2, 4 or 6.
struct Options {
    QString course;
    QString output;
    int lesson = 0; // 0: all
    bool deals = false;
    int perPage = 0; // 0: the default, 4 deals a page, 6 one-seat sheets
    std::optional<Seat> seat;
    bool doubleDummy = false;
    bool fourColours = false;
    Paper paper = Paper::A4;
};

// Reads from left to right and returns false after one message for the first problem met. An
// option that needs a value matches only when another argument follows it, so a closing "--lesson"
// falls through to the last branch and is refused as unexpected.
bool parseArguments(const QStringList& arguments, Options& options, std::ostream& err) {
    const auto fail = [&err](const std::string& message) {
        err << "lmc print: " << message << " (see lmc print --help)\n";
        return false;
    };
    // Remembers --dd, --per-page and --seat until the loop is over, because --deals may come after
    // them: "--seat N --deals" is accepted, "--seat N" alone is not.
    bool dealOptions = false;
    for (int a = 0; a < arguments.size(); ++a) {
        const QString& argument = arguments[a];
        const bool valued = a + 1 < arguments.size();
        if (argument == QLatin1String("--deals")) {
            options.deals = true;
        } else if (argument == QLatin1String("--dd")) {
            options.doubleDummy = dealOptions = true;
        } else if (argument == QLatin1String("--four-colour")) {
            options.fourColours = true;
        } else if (argument == QLatin1String("--lesson") && valued) {
            bool number = false;
            // Stepping a here uses up the value, so the loop does not look at it again. A 0 is
            // refused because it stands for all lessons in Options.
            options.lesson = arguments[++a].toInt(&number);
            if (!number || options.lesson < 1) return fail("--lesson takes a lesson number from 1");
        } else if (argument == QLatin1String("--per-page") && valued) {
            // Text that is no number reads as 0, which is not among the four numbers allowed, so
            // no separate flag is needed.
            options.perPage = arguments[++a].toInt();
            dealOptions = true;
            if (options.perPage != 1 && options.perPage != 2 && options.perPage != 4 &&
                options.perPage != 6)
                return fail("--per-page takes 1, 2, 4 or 6");
        } else if (argument == QLatin1String("--seat") && valued) {
            const QString letter = arguments[++a];
            // The length is tested first, so an empty value is not indexed and "North" is not
            // taken for its first letter.
            if (letter.size() == 1) options.seat = SeatOfLetter(letter[0]);
            dealOptions = true;
            if (!options.seat) return fail("--seat takes N, E, S or W");
        } else if (argument == QLatin1String("--paper") && valued) {
            const QString paper = arguments[++a].toLower();
            if (paper != QLatin1String("a4") && paper != QLatin1String("letter"))
                return fail("--paper takes a4 or letter");
            options.paper = paper == QLatin1String("letter") ? Paper::Letter : Paper::A4;
        } else if (argument == QLatin1String("-o") && valued) {
            options.output = arguments[++a];
        } else if (options.course.isEmpty() &&
                   (!argument.startsWith(u'-') || IsStandardInput(argument))) {
            options.course = argument;
        } else {
            return fail("unexpected argument " + argument.toStdString());
        }
    }
    if (options.course.isEmpty()) return fail("no course given");
    if (options.output.isEmpty()) return fail("no output given: -o FILE.pdf, or -o - for standard output");
    if (dealOptions && !options.deals) return fail("--per-page, --seat and --dd go with --deals");
    // Settled after the loop because the default depends on --seat, which may stand anywhere. A
    // number given by the user is kept, so "--per-page 2 --seat N" stays at 2.
    if (options.perPage == 0) options.perPage = options.seat ? 6 : 4;
    // Canonical paths have links and ".." resolved, so another spelling of the course's path is
    // caught too. A file that does not exist has an empty one: such a course skips the test, and
    // an output still to be created cannot equal an existing course.
    const QString course = QFileInfo(options.course).canonicalFilePath();
    if (!course.isEmpty() && QFileInfo(options.output).canonicalFilePath() == course)
        return fail("the output " + options.output.toStdString() + " is the course itself");
    return true;
}

// The course's page, from 1 in its lesson, on which `position` stands.
int pageInLesson(const ProgramState& course, int lesson, int position) {
    // Counts the page ends after the lesson's start and before position. With a start at 10, page
    // ends at 14 and 20 and a position of 25, the result is 3.
    int page = 1;
    for (int i = course.lessonStart(lesson) + 1; i < position; ++i)
        if (CourseLine::read(course.line(i)).kind == CourseLine::Kind::PageEnd) ++page;
    return page;
}

// The auction as the lesson completes it, without the "???" of a call still to come.
std::array<QString, SeatCount> withoutPlaceholders(std::array<QString, SeatCount> columns) {
    for (QString& column : columns) {
        QStringList cells = column.split(u'\r');
        for (QString& cell : cells)
            if (cell == CourseMarkup::Placeholder) cell.clear();
        column = cells.join(u'\r');
    }
    return columns;
}

// Makes one diagram for each shown deal, in the same order and with none skipped. The analysis at
// the end relies on this, since it pairs diagrams, questions, answers and deals by index alone.
std::vector<DealDiagram> handRecords(const CourseInput& course, const CourseDeals& deals,
                                     const Options& options, std::ostream& err) {
    std::vector<DealDiagram> diagrams;
    for (const ShownDeal& shown : deals.deals) {
        DealDiagram diagram;
        for (const Seat seat : Seats)
            if (!options.seat || *options.seat == seat) diagram.hands[seat] = shown.deal.hands[seat];
        // The board as the course names it, else its place in the course, as lmc pbn numbers it.
        const std::optional<BoardLine> board = ReadBoardLine(shown.pageText);
        diagram.label << QStringLiteral("Board ") +
                             (board ? board->board : QString::number(diagrams.size() + 1))
                      << QStringLiteral("Lesson %1, page %2")
                             .arg(shown.lesson)
                             .arg(pageInLesson(*course.state, shown.lesson, shown.position));
        diagram.dealer = ShownDealer(shown.pageText, shown.bids);
        if (!shown.vulnerability.trimmed().isEmpty())
            diagram.vulnerable = ReadVulnerability(shown.vulnerability);
        if (!options.seat) diagram.auction = AuctionGrid(withoutPlaceholders(shown.completedBids));
        diagrams.push_back(std::move(diagram));
    }
    // Sheets for one seat get no analysis, even with --dd.
    if (options.doubleDummy && !options.seat) {
        std::vector<DoubleDummyQuestion> questions;
        for (const ShownDeal& shown : deals.deals) questions.push_back(QuestionAbout(shown));
        std::vector<std::optional<DoubleDummy>> answers = SolveDoubleDummy(questions);
        for (std::size_t n = 0; n < diagrams.size(); ++n) {
            // A deal without an answer costs only a warning at its line in the course file. Its
            // diagram is still returned, with an empty analysis.
            if (!answers[n])
                err << course.file.toStdString() << ':'
                    << course.map.fileLine(deals.deals[n].position)
                    << ": warning: the double-dummy solver gave no result for this deal\n";
            diagrams[n].analysis = std::move(answers[n]);
        }
    }
    return diagrams;
}

// The pages, written to `device` as they are drawn.
void print(const CourseInput& course, const CourseDeals& deals, const Options& options,
           QIODevice& device, std::ostream& err) {
    PdfPages pages(device, options.paper, course.event);
    if (options.deals) {
        PrintHandRecords(pages, handRecords(course, deals, options, err), options.perPage,
                         options.fourColours);
    } else {
        // For one lesson, first and last are the same: with 3 the loop runs from 3 to 3. With 0 it
        // runs from 1 to the lesson count, held to MaxLessons.
        const int last =
            options.lesson > 0 ? options.lesson
                               : qMin(course.state->LessonCount, ProgramState::MaxLessons);
        for (int lesson = qMax(options.lesson, 1); lesson <= last; ++lesson) {
            if (lesson > qMax(options.lesson, 1)) pages.newPage();
            for (const QString& problem :
                 PrintHandout(pages, ReadHandout(*course.state, lesson), options.fourColours))
                err << course.file.toStdString() << ':' << course.map.titleLine(lesson)
                    << ": warning: lesson " << lesson << ": " << problem.toStdString() << '\n';
        }
    }
    pages.finish();
}
} // namespace

// Returns 2 when the arguments, the solver, the output or the reading of the course fails, and 1
// when the course was read but its deals rule out a print. Apart from a failed commit, these
// returns come before any page is drawn.
int PrintCommand(const QStringList& arguments, std::ostream& out, std::ostream& err) {
    // Looked for before parsing, so --help works beside arguments that would be refused.
    if (arguments.contains(QLatin1String("--help"))) {
        out << PrintUsage;
        return 0;
    }
    Options options;
    if (!parseArguments(arguments, options, err)) return 2;
    // Tested before the output is opened and the course is read, so a solver that is not ready
    // stops the run early.
    if (options.doubleDummy && !DoubleDummySolverReady(err)) return 2;
    Output output("print", out, err);
    if (!output.open(options.output)) return 2;
    const std::optional<CourseInput> course =
        ReadCourseInput("print", options.course, options.lesson, err);
    if (!course) return 2;

    const CourseDeals deals = ReadCourseDeals(*course->state, course->map, options.lesson);
    const QString leftOutOf = options.deals ? QStringLiteral("the hand record") : QString();
    if (const int errors = ReportDealFaults(*course, deals, err, leftOutOf); errors > 0) {
        err << "lmc print: nothing printed: " << errors
            << (errors == 1 ? " deal fault\n" : " deal faults\n");
        return 1;
    }
    if (options.deals && deals.deals.empty()) {
        err << "lmc print: " << options.course.toStdString() << ": no page"
            << (options.lesson > 0 ? " of lesson " + std::to_string(options.lesson)
                                   : std::string())
            << " shows four complete hands: the hand record is empty\n";
        return 1;
    }
    print(*course, deals, options, output.device(), err);
    // The early returns above never get to this commit. If it fails the status is 2, although the
    // pages were drawn.
    return output.commit() ? 0 : 2;
}
