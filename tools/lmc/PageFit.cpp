// Page measuring: the player's text in the panel's font, width and height.
#include "PageFit.h"

#include "core/lesson/SilentHost.h"

#include "core/course/CourseLine.h"
#include "core/lesson/AnswerJudging.h"
#include "core/lesson/IndexLayout.h"
#include "core/lesson/LessonLayout.h"
#include "core/lesson/LessonPlayer.h"
#include "core/lesson/LessonScreen.h"
#include "core/lesson/ProgramState.h"
#include "gui/LegacyFont.h"

#include <QFontMetrics>
#include <cmath>
#include <memory>
#include <optional>
#include <tuple>

namespace {
constexpr QSize Visible = LessonLayout::LessonTextVisible();

// The answer whose feedback takes the most room: one that no line of the answer's group
// foresees (told what was typed, one character here, then the answer line), or one that a line
// of the group gives its own words.
QString longestAnswer(const ProgramState& s, int answerLine) {
    const QString& line = s.line(answerLine);
    const CourseLine answer = CourseLine::read(line);
    const AnswerGroup group =
        ReadAnswerGroup(answerLine, [&](int n) -> const QString& { return s.line(n); });
    QString longest = QStringLiteral("\x01");
    qsizetype room = JudgeAnswer(line, answer, group, longest).feedback.size();
    for (const AnswerChoice& choice : group.choices) {
        if (!choice.answers()) continue;
        const qsizetype size = JudgeAnswer(line, answer, group, choice.key).feedback.size();
        if (size > room) std::tie(longest, room) = std::tie(choice.key, size);
    }
    return longest;
}

// The text of the page at `start` once every pause and question on it has been passed; nothing
// when the page never ends, running on through empty lines to line 2000. Its cause (a missing
// "[End]", a hand or an auction that swallows the page end) is reported, not its length.
std::optional<QString> playPage(ProgramState& s, int start) {
    LessonScreen screen;
    SilentHost host;
    LessonPlayer player(s, screen, host);
    s.CurrentLine = start;
    s.AnswerPending = false;
    s.QuestionCount = 0;
    s.CameBack = false;
    for (int steps = 0; steps < ProgramState::LastPlayedLine; ++steps) {
        const int before = s.CurrentLine;
        player.RunLessonStep();
        if (s.AnswerPending) {
            screen.answer = longestAnswer(s, s.CurrentLine);
            continue;
        }
        // Only the course's end and the walk's limit leave the position in place here.
        if (s.CurrentLine == before && !host.ended) return std::nullopt;
        if (s.CurrentLine == before ||
            CourseLine::read(s.line(s.CurrentLine - 1)).kind != CourseLine::Kind::Pause)
            break;
    }
    return screen.text;
}
} // namespace

bool VulnerabilityFits(const QString& text) {
    const QFontMetrics metrics(LegacyFont(8));
    return metrics.horizontalAdvance(VulnerabilityCaption(text)) <=
           Twips::toPixels(LessonLayout::Vulnerability).width();
}

QString ShownInCourseBox(const QString& caption) {
    const QFontMetrics metrics(LegacyFont(8));
    constexpr int side = LessonLayout::LabelBorder + LessonLayout::LabelSideMargin;
    const QRect inside =
        Twips::toPixels(IndexLayout::CourseBox)
            .adjusted(side, LessonLayout::LabelBorder, -side, -LessonLayout::LabelBorder);
    const auto shows = [&](qsizetype characters) {
        const QRect used =
            metrics.boundingRect(QRect(0, 0, inside.width(), 1 << 20),
                                 Qt::TextWordWrap | Qt::AlignHCenter, caption.left(characters));
        return used.width() <= inside.width() && used.height() <= inside.height();
    };
    // The longest beginning that shows: a binary search over its length, then back to the end
    // of a word, as the label wraps whole words onto the line that does not show. No box shows
    // more than a few lines' worth: a longer caption is not measured past that.
    constexpr qsizetype Measured = 400;
    qsizetype whole = 0, cut = qMin(caption.size(), Measured) + 1;
    while (cut - whole > 1) {
        const qsizetype middle = (whole + cut) / 2;
        (shows(middle) ? whole : cut) = middle;
    }
    if (whole == caption.size()) return caption;
    if (!caption[whole].isSpace()) {
        const qsizetype blank = caption.lastIndexOf(u' ', whole);
        if (blank > 0) whole = blank;
    }
    return caption.left(whole).trimmed();
}

std::vector<PageOverflow> FindPageOverflows(const ProgramState& course) {
    auto s = std::make_unique<ProgramState>(course);
    s->CourseLines[0] = CourseMarkup::Separator;
    const QFontMetrics metrics(LegacyFont(12));
    std::vector<PageOverflow> overflows;
    for (int sep = 0; sep + 2 <= qMin(course.LineCount, ProgramState::LastPlayedLine); ++sep) {
        if (CourseLine::read(s->line(sep)).kind != CourseLine::Kind::PageEnd) continue;
        const std::optional<QString> page = playPage(*s, sep + 2);
        if (!page) continue;
        const QString text = QString(*page).replace(u'\r', u'\n');
        const QRect used =
            metrics.boundingRect(QRect(0, 0, Visible.width(), 1 << 20),
                                 Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, text);
        if (used.height() > Visible.height())
            overflows.push_back({sep + 2, int(std::ceil(double(used.height() - Visible.height()) /
                                                        metrics.lineSpacing()))});
    }
    return overflows;
}
