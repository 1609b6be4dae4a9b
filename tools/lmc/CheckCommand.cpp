// `lmc check`: its command line, and the findings of each course as lines an editor can follow.
#include "CheckCommand.h"

#include "AnswerGroupCheck.h"
#include "CourseCheck.h"
#include "Dds.h"
#include "Input.h"
#include "core/course/CourseLine.h"
#include "core/lesson/LessonLayout.h"
#include "core/lesson/ProgramState.h"

#include <ostream>

// The values named in the text come from the constants and the layout, so the help follows them
// when they change. The last section is the list of warnings, and CheckCommand appends the answer
// group's entries to it; a new section at the end would take those entries over.
QString CheckUsage() {
    using namespace CourseMarkup;
    // The largest picture size is asked from the lesson layout and fills %7 and %8.
    const QSize picture = LessonLayout::PictureRoom();
    // Each arg call fills the lowest numbers still open, wherever they stand in the text, so the
    // order of the calls must match the numbering: %1 to %8 one by one, %9 to %14 from the
    // shortcut keys and their first letters, %15 alone, %16 to %22 together, and %23 last,
    // although it appears in the text well before the others. A new value is easiest added as %24
    // at the end; one put in between shifts all that follow.
    return QStringLiteral(
               "usage: lmc check [--werror] [--dd] COURSE...\n"
               "\n"
               "Checks each course and reports FILE:LINE: error|warning|note: message, then a\n"
               "summary line. A course that does not load is reported as FILE: reason (or\n"
               "FILE:LINE: reason) and counts in no summary. Exit status: 0 without errors,\n"
               "1 with errors, 2 when a file cannot be read or does not load.\n"
               "  --werror   count warnings as errors\n"
               "  --dd       add a note per full deal: its double-dummy par contract and score,\n"
               "             and the tricks each declarer takes in each strain (notes are not\n"
               "             counted)\n"
               "\n"
               "A hand block reads as a hand when its first four rows are the spades, hearts,\n"
               "diamonds and clubs, each led or not by a suit mark (S, \u2660 or Spades:), then\n"
               "the cards A K Q J T (or 10) 9 ... 2, or -, void or nothing for a void; other\n"
               "blocks are text. The hands on the table at each step of a lesson, as the player\n"
               "keeps them across pages, are checked together; deal findings stand at the line\n"
               "of the hand tag.\n"
               "\n"
               "A course does not load when the file is empty, no \"%1\" closes the titles, it\n"
               "has more than %2 titles or %3 body lines, it starts a lesson past the %4th,\n"
               "its file name has no \".\", it is UTF-16 text, or its lines end with CR alone.\n"
               "A UTF-8 file with a few bytes of another encoding loads as UTF-8 (the bytes as\n"
               "Windows-1252 characters); other files that are not UTF-8 are Windows-1252.\n"
               "Errors:\n"
               "  a header title that never begins a body line (it and every later lesson\n"
               "    open at line 2)\n"
               "  a picture file that is not in the course folder\n"
               "  a hand of more than 13 cards, or a card written twice in one hand\n"
               "  a card in two hands of the same table\n"
               "  four hands on the table that do not hold the same number of cards\n"
               "  a header whose \"%1\" is missing (told where it belongs)\n"
               "  a call that the laws of bridge do not allow: a bid no higher than the one\n"
               "    before it, a double of no bid, of the own side's bid or of a doubled one,\n"
               "    a redouble of no opponent's double, a call after the auction has ended\n"
               "  a continuation auction under another seat than the one holding \"%23\", or\n"
               "    than the seat that calls next\n"
               "  a seat tagged twice on a page while another seat has no hand (lmc pbn and\n"
               "    lmc print leave that board out)\n"
               "Warnings:\n"
               "  an auction without \"%23\" that stops one or two passes short of its end\n"
               "    and that no later page goes on with\n"
               "  two lessons with the same title\n"
               "  a vulnerability whose words name no side (lmc pbn writes \"?\")\n"
               "  a line of bytes that are not UTF-8 in a file that is UTF-8 elsewhere\n"
               "  a lesson's start line that is not a lesson title line (no title flash, no\n"
               "    caption)\n"
               "  a lesson title line in the body that the header does not list\n"
               "  body lines past line %5, which are never shown\n"
               "  no \"%6\" line\n"
               "  a course title longer than the index window's course box shows\n"
               "  a picture found only in another letter case or through \"\\\"\n"
               "  a picture named with a folder outside the course's (\"..\", an absolute path)\n"
               "  a malformed picture line\n"
               "  a picture larger than its place below South's hand: at most %7 by %8 pixels\n"
               "  answer keys that no student types as they are meant:\n"
               "    an answer line whose third character is not a blank (it is not part of\n"
               "      the key)\n"
               "    \"%9\", \"%10\" or \"%11\" in another letter case (the letters %12, %13 and "
               "%14\n"
               "      are taken only for these keys written exactly so)\n"
               "    an answer line without \".\" whose key holds a blank or one of , ; : ! ?\n"
               "      (the whole clause is the key)\n"
               "    a key holding one of , ; : ! ? before its \".\"\n"
               "    a key holding a suit symbol (a student types the suit's letter)\n"
               "    an empty key\n"
               "    a key that a \".\" cuts short, as in a decimal number\n"
               "    an answer line longer than %15 characters without \".\" (a right answer\n"
               "      gets no feedback)\n"
               "    a key one letter from \"%9\", \"%10\" or \"%11\" (missing, doubled or "
               "swapped)\n"
               "    a call, card or number written as words (\"9 points\") or with a blank\n"
               "  a question (a text line ending \"?\") with no answer line below it on its\n"
               "    page, and an answer line with no text before it on its page\n"
               "  a line beginning with \"%16\" that no rule reads, as \"%17\" or \"%18\" (it\n"
               "    shows nothing), with the markup it comes close to\n"
               "  \"%19\", \"%20\" or \"%21\" with a blank inside, without its \"]\" or\n"
               "    followed by other characters (\"%19\" and \"%20\" so are read as East's\n"
               "    hand tag)\n"
               "  a line right after \"%1\" or after a lesson title line that is not empty (it\n"
               "    is never shown); \"%22\" may stand there\n"
               "  a hand row with a slip in its cards (\"1O\", a lone \"1\", small letters),\n"
               "    which makes the block text, neither checked nor written by lmc pbn\n"
               "  a hand's rows that run into markup or a \"%1\" before their closing empty\n"
               "    line\n"
               "  an auction's calls that run into markup before their closing empty line\n"
               "  an auction tag shorter than six characters, or not naming S, W, N or E\n"
               "  a continuation auction with no auction before it in its lesson\n"
               "  a hand block of more than four rows (the label cuts off the rest)\n"
               "  a hand whose suit rows are marked in another order than spades, hearts,\n"
               "    diamonds, clubs\n"
               "  a line beginning with \"%1\" that has more characters\n"
               "  a \"%22\" in the last three lines of its page, where Go Back does not look\n"
               "    (unless the page is so short that Go Back passes over it anyway)\n"
               "  a vulnerability tag with no line after it or with markup there, or a\n"
               "    vulnerability too wide for its line\n"
               "  a page that does not fit the lesson text panel at the designed 12 pt font\n")
        .arg(Separator)
        .arg(ProgramState::MaxTitles)
        .arg(ProgramState::MaxLines)
        .arg(ProgramState::MaxLessons)
        .arg(ProgramState::LastPlayedLine)
        .arg(EndLine)
        .arg(picture.width())
        .arg(picture.height())
        .arg(ShortcutKeys[0], ShortcutKeys[1], ShortcutKeys[2], ShortcutKeys[0].left(1),
             ShortcutKeys[1].left(1), ShortcutKeys[2].left(1))
        .arg(CourseMarkup::LongAnswerLine)
        .arg(QString(TagOpening), PauseLine.toLower(), QStringLiteral("[Pasue]"), EndLine,
             EraseLine, PauseLine, PlusLine)
        .arg(Placeholder);
}

namespace {
// What the command line asks for. parseArguments fills it, and it is only read from then on.
struct CheckOptions {
    // Lifts the demand for a course: `--help` alone is a valid command line.
    bool help = false;
    // Changes only how report labels and counts a finding; CheckCourse is not told of it.
    bool warningsAreErrors = false;
    // Handed on to CheckCourse for every file, and makes CheckCommand ask for the solver before
    // the first one.
    bool doubleDummy = false;
    // Kept in the order given, which is also the order of the output. A file named twice is
    // checked and counted twice.
    QStringList files;
};

// Reads the command line into `options`; what is wrong with it, or nothing.
QString parseArguments(const QStringList& arguments, CheckOptions& options) {
    // Options and files may be mixed in any order, since each argument is judged by itself. The
    // first unknown option ends the reading, even when `--help` was given too.
    for (const QString& argument : arguments) {
        // The known options must be compared before the general test for "--", which would turn
        // them away as unknown. An argument with a single dash, such as "-x", passes that test and
        // is taken as a file name.
        if (argument == QLatin1String("--help"))
            options.help = true;
        else if (argument == QLatin1String("--werror"))
            options.warningsAreErrors = true;
        else if (argument == QLatin1String("--dd"))
            options.doubleDummy = true;
        else if (argument.startsWith(QLatin1String("--")))
            return QStringLiteral("unknown option ") + argument;
        else
            options.files << argument;
    }
    // Tested after the loop, because `--help` may come last.
    if (options.files.isEmpty() && !options.help)
        return QStringLiteral("no course given (see lmc check --help)");
    // An empty string means success; the caller tests it with isEmpty.
    return {};
}

// One object is carried through all files, so the summary and the exit status cover the whole run.
struct Totals {
    // Counted after `--werror` has been applied, so warnings raised by it are in here and not in
    // `warnings`.
    int errors = 0;
    int warnings = 0;
    int checked = 0;     // courses that loaded
    bool failed = false; // a file that cannot be read or does not load
};

// Writes one finding and counts it under the same kind as it is printed, so the summary agrees
// with the lines above it.
void report(const QString& name, const CheckFinding& f, bool warningsAreErrors, std::ostream& out,
            Totals& totals) {
    // A note stays a note under `--werror`. A warning becomes an error there: it prints as
    // "error", adds to `errors`, and so leads to exit status 1.
    const bool isError = !f.note && (f.error || warningsAreErrors);
    // The conditional picks the counter itself, not a copy, so the increment lands in `totals`.
    // Notes add to neither.
    if (!f.note) (isError ? totals.errors : totals.warnings)++;
    const char* const kind = f.note ? "note" : isError ? "error" : "warning";
    out << name.toStdString() << ':' << f.line << ": " << kind << ": " << f.message.toStdString()
        << '\n';
}

// Checks one file and returns normally even when it fails, so that the files after it still get
// their turn; the failure is kept in `totals.failed` until the exit status is chosen.
void checkFile(const QString& file, const CheckOptions& options, std::ostream& out,
               std::ostream& err, Totals& totals) {
    // The name used in messages; reading the file and finding its course path go by the argument
    // itself.
    const QString name = InputName(file);
    QByteArray bytes;
    QString problem;
    // A file that cannot be read is reported on `err`, apart from the findings, which go to `out`.
    if (!ReadInput(file, bytes, problem)) {
        err << "lmc check: cannot read " << name.toStdString() << ": " << problem.toStdString()
            << '\n';
        totals.failed = true;
        return;
    }
    // The bytes are moved into the check, so `bytes` must not be used below this call.
    const CourseCheck check =
        CheckCourse(std::move(bytes), CoursePathOf(file), options.doubleDummy);
    if (!check.loaded) {
        // A reason line of 0 or less means that the reason belongs to no single line, and the file
        // name stands alone: "FILE: reason" instead of "FILE:12: reason".
        const QString where =
            check.reasonLine > 0 ? QStringLiteral("%1:%2").arg(name).arg(check.reasonLine) : name;
        // Unlike a read failure, this goes to `out`, among the findings, since it tells something
        // about the course's content.
        out << where.toStdString() << ": " << check.reason.toStdString() << '\n';
        totals.failed = true;
        return;
    }
    // Reached only by courses that loaded; the summary line depends on this count.
    ++totals.checked;
    for (const CheckFinding& f : check.findings)
        report(name, f, options.warningsAreErrors, out, totals);
}
} // namespace

// Settles the command line, the help and the solver in that order before any course is read. Each
// of these steps can end the run early, without a summary.
int CheckCommand(const QStringList& arguments, std::ostream& out, std::ostream& err) {
    CheckOptions options;
    if (const QString wrong = parseArguments(arguments, options); !wrong.isEmpty()) {
        err << "lmc check: " << wrong.toStdString() << '\n';
        return 2;
    }
    // Comes before the solver test, so the help is shown even where the solver is not ready. Files
    // named along with `--help` are not read.
    if (options.help) {
        out << (CheckUsage() + AnswerGroupFindingsHelp()).toStdString();
        return 0;
    }
    // Asked once for the whole run, and only with `--dd`; without a ready solver no file is
    // checked at all.
    if (options.doubleDummy && !DoubleDummySolverReady(err)) return 2;
    Totals totals;
    for (const QString& file : options.files) checkFile(file, options, out, err, totals);
    // Left out when no course loaded, where "0 errors, 0 warnings" would read like a good result.
    if (totals.checked > 0) out << totals.errors << " errors, " << totals.warnings << " warnings\n";
    // A failed file outranks errors found: with one course holding 3 errors and another that does
    // not load, the summary says 3 errors and the status is 2, not 1.
    if (totals.failed) return 2;
    // Warnings alone give 0; under `--werror` they are already among the errors.
    return totals.errors > 0 ? 1 : 0;
}
