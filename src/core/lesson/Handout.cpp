// Reading a lesson for paper: the player's steps, each taken as the screen shows it after the
// step, and the text each adds to the page.
#include "core/lesson/Handout.h"

#include "core/course/CourseLine.h"
#include "core/course/FileLookup.h"
#include "core/lesson/CourseDeals.h"
#include "core/lesson/LessonPlayer.h"
#include "core/lesson/LessonScreen.h"
#include "core/lesson/Resume.h"
#include "core/lesson/SilentHost.h"
#include "core/lesson/ProgramState.h"

#include <algorithm>
#include <memory>
#include <tuple>

namespace {
constexpr QChar CR = u'\r';
using Kind = CourseLine::Kind;

// The text without its empty lines at the ends.
QString trimmedLines(QString text) {
    while (text.startsWith(CR) || text.startsWith(u' ')) text.remove(0, 1);
    while (text.endsWith(CR) || text.endsWith(u' ')) text.chop(1);
    return text;
}

class StepReader {
public:
    StepReader(Handout& handout, const ProgramState& s, const LessonScreen& screen)
        : handout(handout), s(s), screen(screen) {}

    void read() {
        readPicture();
        readTable();
        const Kind stop = CourseLine::read(s.line(s.CurrentLine - 1)).kind;
        QString text = screen.text;
        QString fresh = !shown.isEmpty() && text.startsWith(shown) ? text.mid(shown.size())
                        : !before.isEmpty() && text.startsWith(before) ? text.mid(before.size())
                                                                        : text;
        const bool pageEnds = !s.AnswerPending && stop != Kind::Pause;
        if (pageEnds) dropPageMark(fresh);
        addText(fresh);
        before = shown = QString();
        if (s.AnswerPending) {
            ask();
            before = text;
            // Unanswered, the judging step adds the answer line itself to the page.
            shown = text + s.line(s.CurrentLine) + u' ';
        } else if (stop == Kind::Pause) {
            before = shown = text;
        } else {
            add(HandoutBlock::Kind::PageEnd);
        }
    }

private:
    HandoutBlock& add(HandoutBlock::Kind kind) {
        handout.blocks.emplace_back();
        handout.blocks.back().kind = kind;
        return handout.blocks.back();
    }

    void addText(const QString& text) {
        const QString lines = trimmedLines(text);
        if (!lines.isEmpty()) add(HandoutBlock::Kind::Text).text = lines;
    }

    // A page that ends says where the student goes on (its last line, after an empty one,
    // in angle brackets); on paper the next page follows.
    static void dropPageMark(QString& text) {
        const qsizetype cut = text.lastIndexOf(QStringLiteral("\r\r<"));
        if (cut >= 0 && text.endsWith(u'>') && text.indexOf(CR, cut + 2) < 0) text.truncate(cut);
    }

    void ask() {
        const QString& line = s.line(s.CurrentLine);
        const CourseLine answer = CourseLine::read(line);
        HandoutAnswer kept;
        kept.key = answer.key.trimmed();
        if (answer.dot >= 0) kept.comment = line.mid(answer.dot + 1).trimmed();
        const AnswerGroup group =
            ReadAnswerGroup(s.CurrentLine, [this](int n) -> const QString& { return s.line(n); });
        for (const AnswerChoice& choice : group.choices) {
            const bool acceptable = choice.kind == AnswerChoice::Kind::Acceptable;
            if (choice.kind == AnswerChoice::Kind::Right || acceptable)
                kept.alternatives.push_back({choice.key.trimmed(), choice.comment, acceptable});
        }
        handout.answers.push_back(kept);
        add(HandoutBlock::Kind::Question).question = int(handout.answers.size());
    }

    void readPicture() {
        const bool fresh = screen.pictureVisible &&
                           (!pictureShown || screen.pictureName != pictureName);
        pictureShown = screen.pictureVisible;
        pictureName = screen.pictureName;
        if (!fresh) return;
        HandoutBlock& shown = add(HandoutBlock::Kind::Picture);
        shown.picture = FindFile(s.CoursePath, pictureName);
        shown.caption = screen.pictureWords;
    }

    // The table is drawn again whenever a step changes what it shows and something is on it.
    void readTable() {
        const auto table = std::tie(screen.hands, screen.bids, screen.vulnerability);
        if (table == std::tie(hands, bids, vulnerability)) return;
        hands = screen.hands;
        bids = screen.bids;
        vulnerability = screen.vulnerability;
        HandoutBlock drawn;
        drawn.kind = HandoutBlock::Kind::Table;
        bool any = false;
        for (const Seat seat : Seats) {
            const QStringList rows = HandLabelRows(hands[std::size_t(Index(seat))]);
            drawn.hands[seat] = ReadHand(rows);
            if (!drawn.hands[seat]) drawn.words[seat] = rows;
            any = any || drawn.hands[seat] || !rows.isEmpty();
        }
        if (!any && AuctionOnTable(bids).empty()) return;
        drawn.bids = bids;
        drawn.dealer = ShownDealer(screen.text, bids);
        drawn.vulnerability = VulnerabilityInCaption(screen.vulnerability);
        handout.blocks.push_back(std::move(drawn));
    }

    Handout& handout;
    const ProgramState& s;
    const LessonScreen& screen;
    QString before, shown; // the page's text already kept, when the page goes on
    bool pictureShown = false;
    QString pictureName;
    std::array<QString, SeatCount> hands, bids; // the table last seen
    QString vulnerability;
};
} // namespace

Handout ReadHandout(const ProgramState& course, int lesson) {
    Handout handout;
    handout.title = course.title(lesson);
    auto s = std::make_unique<ProgramState>(course);
    LessonScreen screen;
    SilentHost host;
    LessonPlayer player(*s, screen, host);
    StepReader reader(handout, *s, screen);
    StartLesson(*s, lesson - 1);
    // As the course's deal reader walks: to the next lesson's title, the end, or a stop.
    int inPlace = 0;
    for (int step = 0; step < 4 * ProgramState::LastPlayedLine && inPlace < 2; ++step) {
        const int before = s->CurrentLine;
        if (step > 0 && IsLessonTitle(s->line(before - 2), s->line(before))) break;
        player.RunLessonStep();
        if (host.ended) break;
        reader.read();
        inPlace = s->CurrentLine == before ? inPlace + 1 : 0;
    }
    while (!handout.blocks.empty() && handout.blocks.back().kind == HandoutBlock::Kind::PageEnd)
        handout.blocks.pop_back();
    return handout;
}
