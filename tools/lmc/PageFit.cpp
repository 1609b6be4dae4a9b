// Page measuring: the player's text in the panel's font, width and height.
#include "PageFit.h"

#include "lesson/LessonHost.h"
#include "lesson/LessonPlayer.h"
#include "lesson/LessonScreen.h"
#include "shared/LegacyFont.h"
#include "shared/ProgramState.h"

#include <QFontMetrics>
#include <cmath>
#include <memory>

namespace {
// L_Text as the lesson window shows it: 6345 twips wide, visible down to the panel's inside.
constexpr int PanelWidth = 423;
constexpr int VisibleHeight = 382;

class SilentHost : public LessonHost {
public:
    void flashCaption(const QString&) override {}
    std::optional<QSize> loadPicture(const QString&) override { return std::nullopt; }
    void showMessage(const QString&) override {}
    void redrawNow() override {}
};

// The feedback that takes the most room: a wrong answer shows the whole long line, a right
// one adds "Right - " to a short one.
QString longestAnswer(const QString& answerLine) {
    if (answerLine.size() > 40) return QStringLiteral("\x01");
    const int dot = answerLine.indexOf(u'.');
    return answerLine.mid(3, (dot < 0 ? answerLine.size() : dot) - 3);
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
        if (s.CurrentLine == before || s.line(s.CurrentLine - 1) != QLatin1String("[Pause]")) break;
    }
    return screen.text;
}
// A page without a page end runs through empty lines to line 2000; a missing "[End]" is
// reported for that, not its length.
bool endsBeforeLimit(const ProgramState& s, int start) {
    for (int p = start; p <= ProgramState::LastPlayedLine; ++p)
        if (s.line(p).startsWith(QLatin1String("//")) || s.line(p) == QLatin1String("[End]"))
            return true;
    return false;
}
} // namespace

std::vector<PageOverflow> FindPageOverflows(const ProgramState& course) {
    auto s = std::make_unique<ProgramState>(course);
    s->CourseLines[0] = QStringLiteral("//");
    const QFontMetrics metrics(LegacyFont(12));
    std::vector<PageOverflow> overflows;
    for (int sep = 0; sep + 2 <= qMin(course.LineCount, ProgramState::LastPlayedLine); ++sep) {
        if (!s->line(sep).startsWith(QLatin1String("//")) || !endsBeforeLimit(*s, sep + 2))
            continue;
        const QString text = playPage(*s, sep + 2).replace(u'\r', u'\n');
        const QRect used =
            metrics.boundingRect(QRect(0, 0, PanelWidth, 1 << 20),
                                 Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, text);
        if (used.height() > VisibleHeight)
            overflows.push_back({sep + 2, int(std::ceil(double(used.height() - VisibleHeight) /
                                                        metrics.lineSpacing()))});
    }
    return overflows;
}
