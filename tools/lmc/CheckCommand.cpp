// The course checker: loads a course as the program does, then reads every line as the player
// would, and reports what the player would do wrong, at the line of the file to fix.
#include "CheckCommand.h"

#include "Dds.h"
#include "Input.h"
#include "PageFit.h"
#include "Quoted.h"
#include "core/course/CourseLine.h"
#include "core/course/CourseLoader.h"
#include "core/course/CourseMap.h"
#include "core/course/FileLookup.h"
#include "core/course/TextFile.h"
#include "core/lesson/CourseDeals.h"
#include "core/settings/ProgramState.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <ostream>
#include <set>

const char* const CheckUsage =
    "usage: lmc check [--werror] [--dd] COURSE...\n"
    "\n"
    "Checks each course and reports FILE:LINE: error|warning|note: message, then a summary\n"
    "line. Exit status: 0 without errors, 1 with errors, 2 when a file cannot be read.\n"
    "  --werror   count warnings as errors\n"
    "  --dd       add a note per full deal: its double-dummy par contract and score, and the\n"
    "             tricks each declarer takes in each strain (notes are not counted)\n"
    "\n"
    "A hand block reads as a hand when its first four rows are the spades, hearts, diamonds\n"
    "and clubs, each led or not by a suit mark (S, \u2660 or Spades:), then the cards\n"
    "A K Q J T (or 10) 9 ... 2, or -, void or nothing for a void; other blocks are text. The\n"
    "hands on the table at each step of a lesson, as the player keeps them across pages, are\n"
    "checked together; deal findings stand at the line of the hand tag.\n"
    "\n"
    "Errors:\n"
    "  the course does not load: no \"//\" closes the titles, more than 1000 titles, more than\n"
    "    2500 body lines, the start of a 101st lesson, or no \".\" in the file name\n"
    "  a header title that never begins a body line (it and every later lesson open at line 2)\n"
    "  a picture file that is not in the course folder\n"
    "  a hand of more than 13 cards, or a card written twice in one hand\n"
    "  a card in two hands of the same table\n"
    "  four hands on the table that do not hold the same number of cards\n"
    "Warnings:\n"
    "  a lesson's start line that is not a lesson title line (no title flash, no caption)\n"
    "  a lesson title line in the body that the header does not list\n"
    "  body lines past line 2000, which are never shown\n"
    "  no \"[End]\" line\n"
    "  a picture found only in another letter case or through \"\\\"\n"
    "  a picture named with a folder outside the course's (\"..\", an absolute path)\n"
    "  a malformed picture line\n"
    "  an answer line longer than 40 characters without \".\" (a right answer gets no feedback)\n"
    "  an empty answer key\n"
    "  an answer key that a \".\" cuts short, as in a decimal number\n"
    "  an auction tag shorter than six characters, or not naming S, W, N or E\n"
    "  a continuation auction with no auction before it in its lesson\n"
    "  a hand whose rows reach a \"//\" before their closing empty line\n"
    "  a hand block of more than four rows (the label cuts off the rest)\n"
    "  a hand whose suit rows are marked in another order than spades, hearts, diamonds, clubs\n"
    "  \"[End]\", \"[Erase]\" or \"[Pause]\" followed by other characters\n"
    "  a line beginning with \"//\" that has more characters\n"
    "  a \"[+]\" in the last three lines of its page, where Go Back does not look\n"
    "  a vulnerability tag with no line after it, or a vulnerability too wide for its line\n"
    "  a page that does not fit the lesson text panel at the designed 12 pt font\n";

namespace {
using CourseMarkup::Separator;
using Kind = CourseLine::Kind;

using Finding = CheckFinding;

// A name with ".." among its folders, or one from the root of a file system (or a drive).
bool reachesOutside(QString name) {
    name.replace(u'\\', u'/');
    static const QRegularExpression drive(QStringLiteral("^[A-Za-z]:"));
    return name.startsWith(u'/') || name.contains(drive) ||
           name.split(u'/').contains(QLatin1String(".."));
}

class Checker {
public:
    Checker(const CourseMap& map, const ProgramState& state, bool doubleDummy)
        : map(map), s(state), doubleDummy(doubleDummy) {}

    std::vector<Finding> run() {
        checkLessonStarts();
        checkBody();
        checkLimits();
        checkDeals();
        for (const PageOverflow& page : FindPageOverflows(s))
            warn(page.position,
                 QStringLiteral("page at line %1 is %2 lines too long for the text panel")
                     .arg(map.fileLine(page.position))
                     .arg(page.lines));
        return std::move(findings);
    }

private:
    void error(int position, const QString& message) { add(position, true, message); }
    void warn(int position, const QString& message) { add(position, false, message); }
    void add(int position, bool isError, const QString& message) {
        findings.push_back({map.fileLine(position), isError, message});
    }

    void checkDeals() {
        const CourseDeals deals = ReadCourseDeals(s, map);
        for (const DealFinding& fault : deals.faults)
            add(fault.position, fault.error, fault.message);
        if (!doubleDummy) return;
        std::vector<DoubleDummyQuestion> questions;
        for (const ShownDeal& shown : deals.deals) questions.push_back(QuestionAbout(shown));
        const std::vector<std::optional<DoubleDummy>> answers = SolveDoubleDummy(questions);
        for (std::size_t n = 0; n < answers.size(); ++n) {
            const QString note = answers[n] ? DoubleDummyNote(*answers[n], questions[n])
                                            : QStringLiteral("the double-dummy solver gave no "
                                                             "result for this deal");
            findings.push_back({map.fileLine(deals.deals[n].position), false, note, true});
        }
    }

    bool isTitleLine(int p) const {
        const QString& before = p == 2 ? Separator : s.line(p - 2); // the header's "//"
        return p >= 2 && IsLessonTitle(before, s.line(p));
    }

    void checkLessonStarts() {
        const int located = qMin(s.LessonCount, ProgramState::MaxLessons);
        for (int n = 1; n <= located; ++n) {
            const int start = s.LessonStarts[n];
            if (start == 0) {
                findings.push_back(
                    {map.titleLine(n), true,
                     QStringLiteral("title %1 never begins a body line: lesson %2 and every lesson "
                                    "after it open at line 2; begin its title line with this text")
                         .arg(Quoted(s.title(n)), QString::number(n))});
                return;
            }
            listedStarts.insert(start);
            if (!isTitleLine(start))
                warn(start,
                     QStringLiteral("lesson %1 starts here, but this is not a lesson title line "
                                    "(it must end with \":\" and stand two lines below "
                                    "\"//\"): the lesson opens without its title")
                         .arg(n));
        }
    }

    void checkLimits() {
        if (s.LineCount > ProgramState::LastPlayedLine)
            warn(ProgramState::LastPlayedLine + 1,
                 QStringLiteral("lines from here on lie past line 2000 of the course text and are "
                                "never shown"));
        bool ends = false;
        for (int p = 1; p <= qMin(s.LineCount, ProgramState::LastPlayedLine); ++p)
            ends = ends || s.line(p) == QLatin1String("[End]");
        if (!ends)
            warn(qMax(s.LineCount, 1), QStringLiteral("the course has no \"[End]\" line: its last "
                                                      "page runs on through empty lines"));
    }

    void checkBody() {
        bool auctionInLesson = false;
        for (int p = 1; p <= s.LineCount; ++p) {
            const QString& line = s.line(p);
            if (isTitleLine(p)) {
                auctionInLesson = false;
                if (!listedStarts.count(p))
                    warn(p, QStringLiteral("lesson title line that the header does not list: the "
                                           "index has no entry for this lesson"));
            }
            const CourseLine read = CourseLine::read(line);
            if (read.kind == Kind::Hand || read.kind == Kind::OtherMarkup)
                checkExtraCharacters(p, line); // "[End]x" reads as East's hand
            switch (read.kind) {
            case Kind::Picture:
                checkPicture(p, line, read);
                break;
            case Kind::Plus:
                checkPlus(p);
                break;
            case Kind::Erase:
                auctionInLesson = false;
                break;
            case Kind::Vulnerability:
                if (s.line(p + 1).isEmpty() || s.line(p + 1) == Separator)
                    warn(p, QStringLiteral("vulnerability tag with no line after it"));
                else if (!VulnerabilityFits(s.line(p + 1)))
                    warn(p + 1, QStringLiteral("the vulnerability %1 is too wide for its line in "
                                               "the lesson window: its end is cut off; write "
                                               "\"None\", \"North-South\", \"East-West\" or "
                                               "\"Both\"")
                                    .arg(Quoted(s.line(p + 1))));
                break;
            case Kind::Auction:
                checkAuction(p, read, auctionInLesson);
                auctionInLesson = true;
                break;
            case Kind::Hand:
                checkHand(p);
                break;
            case Kind::Answer:
                checkAnswer(p, line, read);
                break;
            case Kind::PageEnd:
                if (line != Separator)
                    warn(p, QStringLiteral("this line ends the page going forward, but Go Back "
                                           "and lesson titles do not see it as a separator: "
                                           "write \"//\" alone"));
                break;
            default:
                break;
            }
        }
    }

    void checkExtraCharacters(int p, const QString& line) {
        for (const char* exact : {"[End]", "[Erase]", "[Pause]"}) {
            const QLatin1String mark(exact);
            if (line.startsWith(mark) && line != mark)
                warn(p, QStringLiteral("\"%1\" followed by other characters is taken as other "
                                       "markup; write \"%1\" alone")
                            .arg(mark));
        }
    }

    void checkPicture(int p, const QString& line, const CourseLine& picture) {
        if (!line.startsWith(QLatin1String("[BMP:")) || !line.endsWith(u']') ||
            picture.name.isEmpty()) {
            warn(p, QStringLiteral("malformed picture line: write it [BMP:NAME.BMP]"));
            return;
        }
        const QString& name = picture.name;
        if (reachesOutside(name))
            warn(p, QStringLiteral("picture %1 names a place outside the course folder: keep "
                                   "pictures beside the course, named without a folder")
                        .arg(Quoted(name)));
        if (QFileInfo(s.CoursePath + name).isFile()) return;
        const QString found = FindFile(s.CoursePath, name);
        if (QFileInfo(found).isFile())
            warn(p, QStringLiteral("picture %1 is found only as %2, in another letter case or "
                                   "with \"\\\" between folders: Lumetrix finds it, other "
                                   "programs may not; name the file as the course does")
                        .arg(Quoted(name), Quoted(found.mid(s.CoursePath.size()))));
        else
            error(p, QStringLiteral("picture file %1 is not in the course folder: the picture "
                                    "box shows the previous picture")
                         .arg(Quoted(name)));
    }

    void checkPlus(int p) {
        int end = p + 1;
        while (end <= s.LineCount && s.line(end) != Separator) ++end;
        if (end <= s.LineCount && end - p <= 3)
            warn(p,
                 QStringLiteral("\"[+]\" lies in the last three lines of its page, where Go Back "
                                "does not look for it: put it near the top of the page"));
    }

    void checkAuction(int p, const CourseLine& tag, bool auctionBefore) {
        if (tag.length < 6 || tag.seat == 0)
            warn(p, QStringLiteral("auction tag without a seat in its sixth character: write "
                                   "\"[Bid S\", \"[Bid W\", \"[Bid N\" or \"[Bid E\" (\"[Bid+S\" "
                                   "for a continuation)"));
        if (tag.continuation && !auctionBefore)
            warn(p,
                 QStringLiteral("continuation auction with no auction before it in this lesson"));
    }

    void checkHand(int p) {
        for (int row = p + 1; row <= s.LineCount && !s.line(row).isEmpty(); ++row) {
            if (s.line(row).startsWith(Separator)) {
                warn(p, QStringLiteral("the hand's rows reach the \"//\" at line %1 before their "
                                       "closing empty line: the hand swallows the page break")
                            .arg(map.fileLine(row)));
                return;
            }
        }
    }

    void checkAnswer(int p, const QString& line, const CourseLine& answer) {
        const int dot = answer.dot;
        const QString& key = answer.key;
        if (answer.isLongAnswer() && dot < 0)
            warn(p, QStringLiteral("answer line longer than 40 characters without \".\": a right "
                                   "answer gets no feedback; put \".\" after the answer"));
        if (key.isEmpty())
            warn(p, QStringLiteral("empty answer key: only an empty answer is judged right"));
        static const QRegularExpression decimal(QStringLiteral(R"(\d$)"));
        if (dot >= 0 && key.contains(decimal) && dot + 1 < line.size() && line[dot + 1].isDigit())
            warn(p, QStringLiteral("the \".\" cuts the answer to %1: a number with a decimal "
                                   "point keeps only the digits before it")
                        .arg(Quoted(key)));
    }

    const CourseMap& map;
    const ProgramState& s;
    const bool doubleDummy;
    std::set<int> listedStarts;
    std::vector<Finding> findings;
};

struct Totals {
    int errors = 0;
    int warnings = 0;
    bool unreadable = false;
};

void checkFile(const QString& file, bool warningsAreErrors, bool doubleDummy, std::ostream& out,
               std::ostream& err, Totals& totals) {
    QByteArray bytes;
    QString problem;
    if (!ReadInput(file, bytes, problem)) {
        err << "lmc check: cannot read " << InputName(file).toStdString() << ": "
            << problem.toStdString() << '\n';
        totals.unreadable = true;
        return;
    }
    for (const Finding& f : CheckCourse(std::move(bytes), CoursePathOf(file), doubleDummy)) {
        const bool isError = !f.note && (f.error || warningsAreErrors);
        if (!f.note) (isError ? totals.errors : totals.warnings)++;
        const char* const kind = f.note ? "note" : isError ? "error" : "warning";
        out << InputName(file).toStdString() << ':' << f.line << ": " << kind << ": "
            << f.message.toStdString() << '\n';
    }
}
} // namespace

std::vector<CheckFinding> CheckCourse(QByteArray bytes, const QString& file, bool doubleDummy) {
    ProgramState state;
    IndexScreen index;
    SetCourseFromPath(state, QFileInfo(file).absoluteFilePath());
    std::vector<int> fileLines;
    const LoadResult loaded = LoadCourseText(state, index, bytes, &fileLines);
    bytes.clear(); // the course text is all the checks read

    std::vector<Finding> findings;
    if (!loaded.ok) {
        findings.push_back(
            {qMax(loaded.fileLine, 1), true,
             QStringLiteral("the course does not load: ") + loaded.reason});
    } else {
        findings = Checker(CourseMap(std::move(fileLines)), state, doubleDummy).run();
    }
    std::stable_sort(findings.begin(), findings.end(),
                     [](const Finding& a, const Finding& b) { return a.line < b.line; });
    return findings;
}

int CheckCommand(const QStringList& arguments, std::ostream& out, std::ostream& err) {
    bool warningsAreErrors = false;
    bool doubleDummy = false;
    QStringList files;
    for (const QString& argument : arguments) {
        if (argument == QLatin1String("--help")) {
            out << CheckUsage;
            return 0;
        }
        if (argument == QLatin1String("--werror"))
            warningsAreErrors = true;
        else if (argument == QLatin1String("--dd"))
            doubleDummy = true;
        else if (argument.startsWith(QLatin1String("--"))) {
            err << "lmc check: unknown option " << argument.toStdString() << '\n';
            return 2;
        } else
            files << argument;
    }
    if (files.isEmpty()) {
        err << "lmc check: no course given (see lmc check --help)\n";
        return 2;
    }
    if (doubleDummy && !DoubleDummySolverReady(err)) return 2;
    Totals totals;
    for (const QString& file : files)
        checkFile(file, warningsAreErrors, doubleDummy, out, err, totals);
    out << totals.errors << " errors, " << totals.warnings << " warnings\n";
    if (totals.unreadable) return 2;
    return totals.errors > 0 ? 1 : 0;
}
