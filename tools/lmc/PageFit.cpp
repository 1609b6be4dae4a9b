// Page measuring: the player's text in the panel's font, width and height.
#include "PageFit.h"

#include "core/lesson/SilentHost.h"

#include "core/course/CourseLine.h"
#include "core/lesson/LessonLayout.h"
#include "core/lesson/LessonPlayer.h"
#include "core/lesson/LessonScreen.h"
#include "core/settings/ProgramState.h"
#include "gui/LegacyFont.h"

#include <QFontMetrics>
#include <cmath>
#include <memory>

namespace {
constexpr QSize Visible = LessonLayout::LessonTextVisible();

// The feedback that takes the most room: a wrong answer shows the whole long line, a right
// one adds "Right - " to a short one.
QString longestAnswer(const QString& answerLine) {
    const CourseLine answer = CourseLine::read(answerLine);
    return answer.isLongAnswer() ? QStringLiteral("\x01") : answer.key;
}

// The text of the page at `start` once every pause and question on it has been passed.
QString playPage(ProgramState& s, int start) {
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
            screen.answer = longestAnswer(s.line(s.CurrentLine));
            continue;
        }
        if (s.CurrentLine == before ||
            CourseLine::read(s.line(s.CurrentLine - 1)).kind != CourseLine::Kind::Pause)
            break;
    }
    return screen.text;
}
// A page without a page end runs through empty lines to line 2000; a missing "[End]" is
// reported for that, not its length.
bool endsBeforeLimit(const ProgramState& s, int start) {
    for (int p = start; p <= ProgramState::LastPlayedLine; ++p)
        if (const CourseLine::Kind kind = CourseLine::read(s.line(p)).kind;
            kind == CourseLine::Kind::PageEnd || kind == CourseLine::Kind::End)
            return true;
    return false;
}
} // namespace

bool VulnerabilityFits(const QString& text) {
    const QFontMetrics metrics(LegacyFont(8));
    return metrics.horizontalAdvance(VulnerabilityCaption(text)) <=
           Twips::toPixels(LessonLayout::Vulnerability).width();
}

std::vector<PageOverflow> FindPageOverflows(const ProgramState& course) {
    auto s = std::make_unique<ProgramState>(course);
    s->CourseLines[0] = CourseMarkup::Separator;
    const QFontMetrics metrics(LegacyFont(12));
    std::vector<PageOverflow> overflows;
    for (int sep = 0; sep + 2 <= qMin(course.LineCount, ProgramState::LastPlayedLine); ++sep) {
        if (CourseLine::read(s->line(sep)).kind != CourseLine::Kind::PageEnd ||
            !endsBeforeLimit(*s, sep + 2))
            continue;
        const QString text = playPage(*s, sep + 2).replace(u'\r', u'\n');
        const QRect used =
            metrics.boundingRect(QRect(0, 0, Visible.width(), 1 << 20),
                                 Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, text);
        if (used.height() > Visible.height())
            overflows.push_back({sep + 2, int(std::ceil(double(used.height() - Visible.height()) /
                                                        metrics.lineSpacing()))});
    }
    return overflows;
}
