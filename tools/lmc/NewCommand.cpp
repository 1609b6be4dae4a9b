// `lmc new`: a course skeleton holding the deals of a PBN file, one page a board.
#include "NewCommand.h"

#include "core/bridge/Pbn.h"
#include "core/course/TextFile.h"
#include "core/settings/ProgramState.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <ostream>
#include <set>

const char* const NewUsage =
    "usage: lmc new DEALS.pbn\n"
    "\n"
    "Writes on standard output a course skeleton with the deals of a PBN file (UTF-8). Its\n"
    "header lists one lesson per 8 boards, or one per Event when the file has several; each\n"
    "board is a page with the four hand tags (four rows each, led by the suit letters), the\n"
    "vulnerability, the auction when the file has one, and the line \"Board N\"; the course\n"
    "ends with \"[End]\". The skeleton passes lmc check, and lmc pbn gives back its deals.\n"
    "A course shows at most 2000 lines, which hold about 65 boards.\n"
    "\n"
    "Exit status: 0 when written, 1 when a deal does not hold four equal hands of distinct\n"
    "cards, 2 when the file cannot be read as PBN or its boards do not fit one course. Nothing\n"
    "is written unless the whole file reads.\n";

namespace {
constexpr int BoardsPerLesson = 8;
// The fewest lines a board takes: its separator and spacer, "[Erase]", four hand blocks of
// six lines and its text; no more boards than this can fit the lines the player shows.
constexpr int LeastLinesPerBoard = 2 + 1 + 4 * 6 + 1;
constexpr int MaxBoards = ProgramState::LastPlayedLine / LeastLinesPerBoard;

// Text from a PBN tag that goes into a course line: no control characters, and no brackets,
// which would make the line markup.
QString courseText(const QString& text) {
    QString clean;
    for (const QChar c : text) {
        if (c.category() == QChar::Other_Control) continue;
        clean += c == u'[' ? u'(' : c == u']' ? u')' : c;
    }
    return clean.simplified();
}

struct Lesson {
    QString title;
    std::vector<const PbnGame*> boards;
};

QString boardName(const PbnGame& game, int running) {
    const QString board = courseText(game.board);
    return board.isEmpty() || board == QLatin1String("?") ? QString::number(running) : board;
}

std::vector<Lesson> lessonsOf(const std::vector<PbnGame>& games) {
    std::set<QString> events;
    for (const PbnGame& game : games) events.insert(courseText(game.event));
    const bool byEvent = events.size() > 1;
    std::vector<Lesson> lessons;
    for (std::size_t n = 0; n < games.size(); ++n) {
        const bool starts =
            byEvent ? n == 0 || courseText(games[n].event) != courseText(games[n - 1].event)
                    : n % BoardsPerLesson == 0;
        if (starts) lessons.emplace_back();
        lessons.back().boards.push_back(&games[n]);
    }
    int running = 0;
    for (std::size_t l = 0; l < lessons.size(); ++l) {
        Lesson& lesson = lessons[l];
        const QString first = boardName(*lesson.boards.front(), running + 1);
        running += int(lesson.boards.size());
        const QString last = boardName(*lesson.boards.back(), running);
        const QString event = courseText(lesson.boards.front()->event);
        // "Lesson N: " keeps every title from beginning another line of the course.
        QString title = QStringLiteral("Lesson %1: ").arg(l + 1);
        if (byEvent && !event.isEmpty())
            title += event;
        else if (lesson.boards.size() == 1)
            title += QStringLiteral("Board %1").arg(first);
        else
            title += QStringLiteral("Boards %1 to %2").arg(first, last);
        lesson.title = title;
    }
    return lessons;
}

void addBoard(QStringList& body, const PbnGame& game, const QString& name, bool firstOfLesson) {
    // A lesson's title clears the table; another page clears it below its spacer.
    if (!firstOfLesson) body << QString() << QStringLiteral("[Erase]");
    for (const Seat seat : {Seat::North, Seat::West, Seat::East, Seat::South}) {
        body << QStringLiteral("[") + SeatLetter(seat);
        body << HandBlock(game.deal.hands[seat]) << QString();
    }
    if (game.vulnerable != Vulnerability::Unknown)
        body << QStringLiteral("[V") << VulnerabilityText(game.vulnerable);
    if (game.auctionSeat && !game.calls.isEmpty()) {
        body << QStringLiteral("[Bid ") + SeatLetter(*game.auctionSeat);
        for (const QString& call : game.calls) body << CourseBid(call);
        body << QString();
    }
    body << QStringLiteral("Board ") + name << QStringLiteral("//");
}

void report(const QString& file, const PbnProblem& problem, std::ostream& err) {
    err << file.toStdString() << ':' << problem.line << ": error: " << problem.message.toStdString()
        << '\n';
}
} // namespace

int NewCommand(const QStringList& arguments, std::ostream& out, std::ostream& err) {
    if (arguments.contains(QLatin1String("--help"))) {
        out << NewUsage;
        return 0;
    }
    if (arguments.size() != 1 || arguments[0].startsWith(QLatin1String("--"))) {
        err << "lmc new: give one PBN file (see lmc new --help)\n";
        return 2;
    }
    const QString& path = arguments[0];
    QFile file;
    QString why;
    if (!TextFile::openRegular(file, path, why)) {
        err << "lmc new: cannot read " << path.toStdString() << ": " << why.toStdString() << '\n';
        return 2;
    }
    const QFileInfo info(path);
    const PbnReading pbn = ReadPbn(file, MaxBoards);
    std::vector<PbnProblem> problems = pbn.faultyDeals;
    if (pbn.unreadable) problems.push_back(*pbn.unreadable);
    std::stable_sort(problems.begin(), problems.end(),
                     [](const PbnProblem& a, const PbnProblem& b) { return a.line < b.line; });
    for (const PbnProblem& problem : problems) report(path, problem, err);
    if (pbn.unreadable) return 2;
    if (!problems.empty()) return 1;
    if (pbn.games.empty()) {
        err << path.toStdString() << ": error: no game with a Deal tag: this is not a PBN file "
            << "of deals\n";
        return 2;
    }

    const std::vector<Lesson> lessons = lessonsOf(pbn.games);
    QString title = courseText(pbn.games.front().event);
    if (title.isEmpty() || title == QLatin1String("?")) title = info.completeBaseName();
    QStringList course{title, QStringLiteral("Deals from ") + info.fileName()};
    for (const Lesson& lesson : lessons) course << lesson.title;
    course << QStringLiteral("//");

    QStringList body;
    int running = 0;
    for (const Lesson& lesson : lessons) {
        body << QString() << lesson.title + u':' << QString();
        for (const PbnGame* game : lesson.boards) {
            addBoard(body, *game, boardName(*game, ++running), game == lesson.boards.front());
            if (body.size() + 2 > ProgramState::LastPlayedLine) {
                report(path,
                       {game->line, QStringLiteral("the course would run past line 2000 at this "
                                                   "board, and the player never shows what lies "
                                                   "beyond: split the file")},
                       err);
                return 2;
            }
        }
    }
    body << QString() << QStringLiteral("[End]");
    const QByteArray text = (course + body).join(QStringLiteral("\r\n")).toUtf8() + "\r\n";
    out.write(text.constData(), text.size());
    out.flush();
    return 0;
}
