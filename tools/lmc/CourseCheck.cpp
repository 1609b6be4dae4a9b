// The course checker: loads a course as the program does, then walks its lines as the player
// does (passing over the spacers, taking a hand's rows, an auction's calls and a vulnerability's
// line with their tag), and reports what the player would do wrong, at the line of the file to
// fix.
#include "CourseCheck.h"

#include "AnswerGroupCheck.h"
#include "Dds.h"
#include "LineCheck.h"
#include "PageFit.h"
#include "PictureCheck.h"
#include "Quoted.h"
#include "core/bridge/Deal.h"
#include "core/course/CourseLine.h"
#include "core/course/CourseMap.h"
#include "core/course/FileLookup.h"
#include "core/course/TextFile.h"
#include "core/lesson/CourseDeals.h"
#include "core/lesson/CourseInstall.h"
#include "core/lesson/LessonLayout.h"
#include "core/lesson/ProgramState.h"
#include "gui/LessonPicture.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <algorithm>
#include <map>
#include <memory>
#include <set>

namespace {
using namespace CourseMarkup;
using Kind = CourseLine::Kind;
using Finding = CheckFinding;

// A name with ".." among its folders, or one from the root of a file system (or a drive).
bool reachesOutside(QString name) {
    // Works on its own copy of the name. Turning the backslashes first lets the tests below look
    // for one separator only, so "..\A.BMP" is caught like "../A.BMP".
    name.replace(u'\\', u'/');
    // Matches a drive letter even without a slash after it, as in "C:A.BMP".
    static const QRegularExpression drive(QStringLiteral("^[A-Za-z]:"));
    // The split compares whole folder names: "A..B.BMP" passes, but "X/../A.BMP" is reported
    // although it leads back to where it began.
    return name.startsWith(u'/') || name.contains(drive) ||
           name.split(u'/').contains(QLatin1String(".."));
}

class Checker {
public:
    Checker(const CourseMap& map, const ProgramState& state, const QString& courseCaption,
            bool doubleDummy)
        : map(map), s(state), caption(courseCaption), doubleDummy(doubleDummy) {}

    // checkLessonStarts must come before checkBody, which reads the listedStarts and firstMissing
    // it leaves behind. The other passes only append findings, and their order shows just among
    // findings of the same line.
    std::vector<Finding> run() {
        checkCourseTitle();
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
    // Takes a position in the course text and turns it into a line of the file. Findings whose
    // file line is already known are pushed directly instead, as a second translation would give a
    // wrong line.
    void add(int position, bool isError, const QString& message) {
        findings.push_back({map.fileLine(position), isError, message});
    }

    void checkCourseTitle() {
        const QString shown = ShownInCourseBox(caption);
        if (shown != caption)
            findings.push_back({1, false,
                                QStringLiteral("the course title is too long for the index "
                                               "window's course box, which shows only %1: "
                                               "shorten the title")
                                    .arg(Quoted(shown))});
    }

    void checkDeals() {
        const CourseDeals deals = ReadCourseDeals(s, map);
        for (const DealFinding& fault : deals.faults)
            add(fault.position, fault.error, fault.message);
        // The faults above are reported in every run; only the solver's part depends on the
        // option.
        if (!doubleDummy) return;
        std::vector<DoubleDummyQuestion> questions;
        for (const ShownDeal& shown : deals.deals) questions.push_back(QuestionAbout(shown));
        // All deals go to the solver in one call. Questions, answers and deals.deals run parallel
        // by index, so skipping a deal in one of them would attach notes to the wrong hand.
        const std::vector<std::optional<DoubleDummy>> answers = SolveDoubleDummy(questions);
        for (std::size_t n = 0; n < answers.size(); ++n) {
            const QString note = answers[n] ? DoubleDummyNote(*answers[n], questions[n])
                                            : QStringLiteral("the double-dummy solver gave no "
                                                             "result for this deal");
            // The last value marks the finding as a note, which keeps it out of both counts.
            findings.push_back({map.fileLine(deals.deals[n].position), false, note, true});
        }
    }

    bool isTitleLine(int p) const {
        const QString& before = p == 2 ? Separator : s.line(p - 2); // the header's "//"
        return p >= 2 && IsLessonTitle(before, s.line(p));
    }

    // Resume and the student's record find a lesson by its title.
    void checkTitlesDiffer() {
        std::map<QString, int> first;
        for (int n = 1; n <= s.LessonCount; ++n) {
            const auto [before, isNew] = first.try_emplace(s.title(n), n);
            if (!isNew)
                findings.push_back(
                    {map.titleLine(n), false,
                     QStringLiteral("lessons %1 and %2 have the same title %3: Resume and the "
                                    "student's record find a lesson by its title and take the "
                                    "first; give each lesson a title of its own")
                         .arg(before->second)
                         .arg(n)
                         .arg(Quoted(s.title(n)))});
        }
    }

    // A header whose "//" is missing runs on to the first page's separator and takes the lines
    // of the first page as titles: the first that cannot be one (an empty line, markup, or an
    // earlier title's title line) is where it should have ended.
    int headerRunOn() const {
        QSet<QString> earlier;
        for (int n = 1; n <= s.LessonCount; ++n) {
            const QString& title = s.title(n);
            if (title.isEmpty() || title.startsWith(TagOpening)) return n;
            if (IsTitleText(title) && earlier.contains(TitleOf(title))) return n;
            earlier.insert(title);
        }
        return 0;
    }

    // Why title `n` begins no body line, when a blank at its end is the cause.
    QString trailingBlank(int n) const {
        const QString& title = s.title(n);
        const QString bare = title.trimmed();
        if (bare == title || bare.isEmpty()) return {};
        for (int p = 1; p <= s.LineCount; ++p)
            if (s.line(p).startsWith(bare))
                return QStringLiteral("; it ends with a blank, which the line %1 at line %2 does "
                                      "not have: remove the blank")
                    .arg(Quoted(s.line(p)))
                    .arg(map.fileLine(p));
        return QStringLiteral("; it ends with a blank: remove it");
    }

    // The header's missing "//", reported where it belongs, in place of the titles that the
    // body then lacks.
    bool reportRunOn(int located) {
        const int* const starts = s.LessonStarts.data();
        const int* const missing = std::find(starts + 1, starts + located + 1, 0);
        if (missing == starts + located + 1) return false;
        const int runOn = headerRunOn();
        if (runOn == 0) return false;
        firstMissing = int(missing - starts);
        findings.push_back(
            {map.titleLine(runOn), true,
             QStringLiteral("the lesson titles end here, but no %1 line ends them: they run on "
                            "to the %1 at line %2 and take the lines between for titles; insert "
                            "a %1 line before this one")
                 .arg(Quoted(Separator))
                 .arg(map.fileLine(0))});
        return true;
    }

    void checkLessonStarts() {
        const int located = qMin(s.LessonCount, ProgramState::MaxLessons);
        if (reportRunOn(located)) return;
        checkTitlesDiffer();
        for (int n = 1; n <= located; ++n) {
            const int start = s.LessonStarts[n];
            if (start == 0) {
                firstMissing = n;
                const QString blank = trailingBlank(n);
                findings.push_back(
                    {map.titleLine(n), true,
                     QStringLiteral("title %1 never begins a body line: lesson %2 and every lesson "
                                    "after it open at line 2%3")
                         .arg(Quoted(s.title(n)), QString::number(n),
                              blank.isEmpty()
                                  ? QStringLiteral("; begin its title line with this text")
                                  : blank)});
                return;
            }
            listedStarts.insert(start);
            if (!isTitleLine(start))
                warn(start,
                     QStringLiteral("lesson %1 starts here, but this is not a lesson title line "
                                    "(it must end with \":\" and stand two lines below %2): the "
                                    "lesson opens without its title")
                         .arg(n)
                         .arg(Quoted(Separator)));
        }
    }

    // A title line that the header lists, in a lesson that the loader did not find for a title
    // before it (reported there).
    bool listedAfterMissing(const QString& line) const {
        for (int n = firstMissing; n > 0 && n <= s.LessonCount; ++n)
            if (line.startsWith(s.title(n)) || line.startsWith(s.title(n).trimmed())) return true;
        return false;
    }

    void checkLimits() {
        // One warning at the first line that is not shown, instead of one for each line after it.
        if (s.LineCount > ProgramState::LastPlayedLine)
            warn(ProgramState::LastPlayedLine + 1,
                 QStringLiteral("lines from here on lie past line %1 of the course text and are "
                                "never shown")
                     .arg(ProgramState::LastPlayedLine));
        bool ends = false;
        // Looks no further than the last played line, so an end line beyond it does not count as
        // the end of the course.
        for (int p = 1; p <= qMin(s.LineCount, ProgramState::LastPlayedLine); ++p)
            ends = ends || s.line(p) == EndLine;
        // The position is raised to 1 for a body without lines.
        if (!ends)
            warn(qMax(s.LineCount, 1), QStringLiteral("the course has no %1 line: its last page "
                                                      "runs on through empty lines")
                                           .arg(Quoted(EndLine)));
    }

    // The walk: each line the player meets, with the lines that its markup takes along.
    void checkBody() {
        bool auctionInLesson = false;
        bool passedOver = true; // the line after the header's "//" is a spacer
        for (int p = 1; p <= s.LineCount; ++p) {
            const QString& line = s.line(p);
            if (passedOver) {
                passedOver = false;
                checkSpacer(p);
                continue;
            }
            if (isTitleLine(p)) {
                auctionInLesson = false;
                if (!listedStarts.count(p) && !listedAfterMissing(line))
                    warn(p, QStringLiteral("lesson title line that the header does not list: the "
                                           "index has no entry for this lesson"));
                passedOver = true; // the title's own spacer
                continue;
            }
            const CourseLine read = CourseLine::read(line);
            if (const QString misread = MisreadMarkupFinding(line, read); !misread.isEmpty())
                warn(p, misread);
            trackQuestions(p, line, read);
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
                checkVulnerability(p);
                ++p; // the vulnerability's line
                break;
            case Kind::Auction:
                checkAuction(p, read, auctionInLesson);
                auctionInLesson = true;
                p = checkCalls(p);
                break;
            case Kind::Hand:
                p = checkHand(p, read);
                break;
            case Kind::Answer:
                for (const QString& message : AnswerFindings(line, read)) warn(p, message);
                p = CheckAnswerGroup(s, p, [this](int at, const QString& m) { warn(at, m); });
                break;
            case Kind::PageEnd:
                if (line != Separator)
                    warn(p, QStringLiteral("this line ends the page going forward, but Go Back "
                                           "and lesson titles do not see it as a separator: "
                                           "write %1 alone")
                                .arg(Quoted(Separator)));
                passedOver = true;
                break;
            default:
                if (const QString stray = StrayGroupLineFinding(line); !stray.isEmpty())
                    warn(p, stray);
                break;
            }
        }
        closeQuestions();
    }

    // A question on a page asks for an answer line below it on the page, and an answer line
    // answers what the page's text asks.
    void trackQuestions(int p, const QString& line, const CourseLine& read) {
        if (read.kind == Kind::Text && !ReadAnswerChoice(line)) {
            textOnPage = true;
            const QString text = line.trimmed();
            if (!openQuestion && text.endsWith(u'?') && !text.endsWith(Placeholder.right(2)))
                openQuestion = p;
        } else if (read.kind == Kind::Answer) {
            if (!textOnPage)
                warn(p, QStringLiteral("this answer line has no text before it on its page: the "
                                       "student is asked for an answer to no question; put the "
                                       "question above it"));
            openQuestion = 0;
        } else if (read.kind == Kind::PageEnd) {
            closeQuestions();
        }
    }

    void closeQuestions() {
        if (openQuestion)
            warn(openQuestion,
                 QStringLiteral("this question has no answer line below it on its page, so no "
                                "answer is asked for and Continue goes on; put an answer line "
                                "%1 below it, or end the sentence with \".\" if it asks "
                                "nothing")
                     .arg(Quoted(AnswerLine(QStringLiteral("...")))));
        openQuestion = 0;
        textOnPage = false;
    }

    // The line after a page end or a lesson title, which the player passes over. Go Back reads
    // a "[+]" there, and a lesson start there is reported as such.
    void checkSpacer(int p) {
        const QString& line = s.line(p);
        // A lesson start counts as allowed here because checkLessonStarts has already warned about
        // it if it is no title line.
        if (line.isEmpty() || line == PlusLine || listedStarts.count(p)) return;
        if (p > 1 && isTitleLine(p - 1))
            warn(p, QStringLiteral("the line right after a lesson title line is never shown: "
                                   "leave it empty and begin the page below it"));
        else if (line == EndLine)
            warn(p, QStringLiteral("%1 right after %2 is never read, so the course does not end "
                                   "here: put an empty line between them")
                        .arg(Quoted(EndLine), Quoted(Separator)));
        else
            warn(p, QStringLiteral("the line right after %1 is never shown: a page begins on the "
                                   "second line after it; leave this line empty")
                        .arg(Quoted(Separator)));
    }

    void checkVulnerability(int p) {
        const QString& text = s.line(p + 1);
        if (text.isEmpty())
            warn(p, QStringLiteral("vulnerability tag with no line after it"));
        else if (CourseLine::read(text).isMarkup())
            warn(p, QStringLiteral("vulnerability tag with no line after it: %1 on the next line "
                                   "is shown as the vulnerability and not read as markup")
                        .arg(Quoted(text)));
        else if (const QString unknown = UnknownVulnerabilityFault(text); !unknown.isEmpty())
            warn(p + 1, unknown);
        else if (!VulnerabilityFits(text))
            warn(p + 1, QStringLiteral("the vulnerability %1 is too wide for its line in the "
                                       "lesson window: its end is cut off; write \"None\", "
                                       "\"North-South\", \"East-West\" or \"Both\"")
                            .arg(Quoted(text)));
    }

    void checkPicture(int p, const QString& line, const CourseLine& picture) {
        const QString& name = picture.name;
        if (const QString unsaid = PictureWordsFinding(picture); !unsaid.isEmpty())
            warn(p, unsaid);
        else if (name.isEmpty() || line != PictureLine(name, picture.words)) {
            warn(p, QStringLiteral("malformed picture line: write it %1")
                        .arg(Quoted(PictureLine(QStringLiteral("NAME.BMP")))));
            return;
        }
        if (reachesOutside(name))
            warn(p, QStringLiteral("picture %1 names a place outside the course folder: keep "
                                   "pictures beside the course, named without a folder")
                        .arg(Quoted(name)));
        if (QFileInfo(s.CoursePath + name).isFile()) {
            checkPictureSize(p, name, s.CoursePath + name);
            return;
        }
        const QString found = FindFile(s.CoursePath, name);
        if (QFileInfo(found).isFile()) {
            warn(p, QStringLiteral("picture %1 is found only as %2, in another letter case or "
                                   "with \"\\\" between folders: Lumetrix finds it, other "
                                   "programs may not; name the file as the course does")
                        .arg(Quoted(name), Quoted(found.mid(s.CoursePath.size()))));
            checkPictureSize(p, name, found);
        } else {
            error(p, QStringLiteral("picture file %1 is not in the course folder: the picture "
                                    "box shows the previous picture")
                         .arg(Quoted(name)));
        }
    }

    void checkPictureSize(int p, const QString& name, const QString& path) {
        // Inserts an empty size only if the path is new, and `read` tells whether it did. A
        // picture used on several pages is loaded once, yet each of its lines gets its own
        // warning.
        auto [known, read] = pictureSizes.try_emplace(path);
        if (read) known->second = LoadLessonPicture(path).size(); // once a file
        const QSize size = known->second;
        const QSize room = LessonLayout::PictureRoom();
        // An empty size has nothing to measure, and a picture exactly as large as the room still
        // fits.
        if (size.isEmpty() || (size.width() <= room.width() && size.height() <= room.height()))
            return;
        // Holds one or two effects, depending on which side is too long; with both, the message
        // joins them by "and".
        QStringList harm;
        if (size.width() > room.width())
            harm << QStringLiteral("is cut off at the window's left edge");
        if (size.height() > room.height()) harm << QStringLiteral("covers \"Enter Answers:\"");
        warn(p, QStringLiteral("picture %1 is %2 by %3 pixels, larger than its place below South's "
                               "hand, and %4: a picture there may be at most %5 by %6 pixels; "
                               "scale it down")
                    .arg(Quoted(name))
                    .arg(size.width())
                    .arg(size.height())
                    .arg(harm.join(QStringLiteral(" and ")))
                    .arg(room.width())
                    .arg(room.height()));
    }

    // Go Back from the page below looks for "[+]" from the fourth line above that page's
    // separator up to the separator above; a mark lower down is not seen, and the page is
    // shown again.
    void checkPlus(int p) {
        int end = p + 1;
        while (end <= s.LineCount && s.line(end) != Separator) ++end;
        if (end > s.LineCount) return;
        int above = p - 1; // the page's separator
        while (above > 0 && !IsSeparator(s.line(above))) --above;
        if (end > 3 && end - 3 < above) return; // Go Back passes over so short a page anyway
        if (goBackFinds(end) > above) return;   // this mark or another of the page
        warn(p, QStringLiteral("%1 lies in the last three lines of its page, where Go Back "
                               "does not look for it, so going back from the next page shows "
                               "this page again: put it near the top of the page")
                    .arg(Quoted(PlusLine)));
    }

    // The first "[+]" that Go Back from the page below the separator at `end` meets, as its
    // walk goes: from three lines above the separator, up to the separator above; 0 for none.
    int goBackFinds(int end) const {
        int i = end > 3 ? end - 3 : end;
        while (!IsSeparator(s.line(i)) && i > 1) {
            --i;
            if (s.line(i) == PlusLine) return i;
        }
        return 0;
    }

    void checkAuction(int p, const CourseLine& tag, bool auctionBefore) {
        // The two tests are independent, so one tag can get both warnings.
        if (tag.length < 6 || tag.seat == 0)
            warn(p, QStringLiteral("auction tag without a seat in its sixth character: write "
                                   "%1, %2, %3 or %4 (%5 for a continuation)")
                        .arg(Quoted(AuctionTag(Seat::South)), Quoted(AuctionTag(Seat::West)),
                             Quoted(AuctionTag(Seat::North)), Quoted(AuctionTag(Seat::East)),
                             Quoted(AuctionTag(Seat::South, true))));
        if (tag.continuation && !auctionBefore)
            warn(p,
                 QStringLiteral("continuation auction with no auction before it in this lesson"));
    }

    // The first markup line among the rows or calls from `first` up to `end`, or 0.
    int markupAmong(int first, int end) const {
        for (int row = first; row < end; ++row)
            if (CourseLine::read(s.line(row)).isMarkup()) return row;
        // 0 can stand for "none" because the rows begin after a tag and so never at position 0.
        return 0;
    }

    // Takes the calls of the auction at `p` as the player does, up to an empty line or a
    // separator; the line the walk goes on from (a separator ends the page there).
    int checkCalls(int p) {
        int end = p + 1;
        while (end <= s.LineCount && !s.line(end).isEmpty() && s.line(end) != Separator) ++end;
        if (const int markup = markupAmong(p + 1, end))
            warn(p, QStringLiteral("the auction's calls run into %1 at line %2: it is shown as a "
                                   "call, as are the lines after it up to an empty line; end the "
                                   "calls with an empty line")
                        .arg(Quoted(s.line(markup)))
                        .arg(map.fileLine(markup)));
        // A separator must still be met by the walk, so p stays on the line before it. With the
        // tag at 20 and calls at 21 and 22, a separator at 23 returns 22 and is read next as a
        // page end; an empty line at 23 returns 23 and the walk goes on at 24.
        return s.line(end) == Separator ? end - 1 : end;
    }

    // Takes the rows of the hand at `p` as the player does, up to an empty line; the empty line.
    int checkHand(int p, const CourseLine& tag) {
        // Unlike the calls of an auction, the rows do not stop at a separator; only an empty line
        // or the end of the text closes them.
        int end = p + 1;
        while (end <= s.LineCount && !s.line(end).isEmpty()) ++end;
        const int markup = markupAmong(p + 1, end);
        // A separator gets its own wording because the hand then takes the page break with it, and
        // not just a line of markup.
        if (markup > 0 && s.line(markup).startsWith(Separator))
            warn(p, QStringLiteral("the hand's rows reach the %1 at line %2 before their closing "
                                   "empty line: the hand swallows the page break; end the hand "
                                   "with an empty line")
                        .arg(Quoted(s.line(markup)))
                        .arg(map.fileLine(markup)));
        else if (markup > 0)
            warn(p, QStringLiteral("the hand's rows run into %1 at line %2: it is shown as a row "
                                   "of the hand, as are the lines after it up to an empty line; "
                                   "end the hand with an empty line after its last row")
                        .arg(Quoted(s.line(markup)))
                        .arg(map.fileLine(markup)));
        QStringList rows;
        // Stops before the first markup line, so that markup which ran into the hand is not
        // mistaken for a badly written row.
        for (int row = p + 1; row < (markup > 0 ? markup : end); ++row) rows << s.line(row);
        // The row counts from 0: with the tag at 30, a slip in row 2 is reported at 30 + 1 + 2 =
        // 33, the third row.
        if (const std::optional<MiswrittenRow> slip = FindMiswrittenRow(rows))
            warn(p + 1 + slip->row,
                 QStringLiteral("%1's hand row %2 holds %3, which is not a card, so the block is "
                                "taken as text: its deal is not checked and lmc pbn leaves it "
                                "out; write the cards A K Q J 10 (or T) 9 ... 2 in capitals")
                     .arg(SeatName(Seat(tag.seat)), Quoted(rows[slip->row]), Quoted(slip->fault)));
        return end;
    }

    const CourseMap& map;
    const ProgramState& s;
    const QString caption; // the index window's course box
    const bool doubleDummy;
    std::set<int> listedStarts;
    int firstMissing = 0;                  // the first header title that begins no body line
    bool textOnPage = false;               // the page's text so far holds a line
    int openQuestion = 0;                  // a question on the page with no answer line yet
    std::map<QString, QSize> pictureSizes; // by file: empty when it is no picture
    std::vector<Finding> findings;
};
} // namespace

CourseCheck CheckCourse(QByteArray bytes, const QString& file, bool doubleDummy) {
    auto state = std::make_unique<ProgramState>();
    IndexScreen index;
    SetCourseFromPath(*state, QFileInfo(file).absoluteFilePath());
    std::vector<int> fileLines;
    const LoadResult loaded = LoadCourseText(*state, index, bytes, &fileLines);
    std::vector<Finding> strays;
    if (loaded.ok && loaded.encoding == TextFile::Encoding::Utf8WithStrays)
        for (const TextFile::StrayLine& stray : TextFile::strayLines(bytes))
            strays.push_back(
                {stray.line, false,
                 QStringLiteral("this line holds bytes that are not UTF-8, in a file that is "
                                "UTF-8 elsewhere: they are shown as %1; type the characters "
                                "again and save the file as UTF-8")
                     .arg(Quoted(stray.characters))});
    bytes.clear(); // the course text is all the checks read

    CourseCheck check;
    if (!loaded.ok) {
        check.loaded = false;
        check.reason = loaded.reason;
        // A file name is no line of the file.
        check.reasonLine = loaded.failure == LoadFailure::NoDotInName ? 0 : loaded.fileLine;
        return check;
    }
    check.findings =
        Checker(CourseMap(std::move(fileLines)), *state, index.LessonDirCaption, doubleDummy).run();
    check.findings.insert(check.findings.end(), strays.begin(), strays.end());
    std::stable_sort(check.findings.begin(), check.findings.end(),
                     [](const Finding& a, const Finding& b) { return a.line < b.line; });
    // The core's readers put course text into their messages as it stands; nothing a course
    // holds may reach the terminal as a control character. (Quoted text has none left, so
    // this changes only what no one quoted.)
    for (Finding& finding : check.findings) finding.message = Escaped(finding.message);
    return check;
}
