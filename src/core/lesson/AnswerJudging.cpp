// The feedback of each kind of answer.
#include "core/lesson/AnswerJudging.h"

#include "core/bridge/AnswerReading.h"
#include "core/course/CourseLine.h"

#include <algorithm>

namespace {
using Choice = AnswerChoice::Kind;

// The best answer's feedback: a long line shows only its explanation, and nothing without one.
QString rightFeedback(const QString& answerLine, const CourseLine& answer) {
    // Anything but a long answer shows the text AnswerText makes of the whole line; only a long
    // one is cut at its dot.
    if (!answer.isLongAnswer())
        return QStringLiteral("Right - ") + CourseMarkup::AnswerText(answerLine) + u' ';
    if (answer.dot < 0) return {};
    // The text is taken from position dot on, that character included, so it follows "Right"
    // without a blank.
    return QStringLiteral("Right") + answerLine.mid(answer.dot) + u' ';
}

// Any wrong answer shows the answer line, after what the student typed, when anything was.
QString wrongFeedback(const QString& answerLine, const QString& typed) {
    const QString shown = ReadAnswerAs(AnswerReading::Kind::Text, typed)->value;
    // With nothing readable typed there is nothing to quote, so the answer line stands alone.
    if (shown.isEmpty()) return answerLine + u' ';
    return QStringLiteral("Not right: you answered %1. ").arg(shown) + answerLine + u' ';
}

Verdict choiceVerdict(const AnswerChoice& choice, const QString& answerLine, const QString& typed) {
    switch (choice.kind) {
    case Choice::Right:
        return {Grade::Right, QStringLiteral("Right - ") + choice.shown + u' '};
    case Choice::Acceptable: {
        // An acceptable line without a comment of its own shows its key instead, so the dash is
        // followed by words.
        const QString words = choice.comment.isEmpty() ? choice.key.trimmed() : choice.comment;
        return {Grade::Acceptable,
                QStringLiteral("Acceptable - ") + words + u' ' + answerLine + u' '};
    }
    case Choice::Wrong:
        // A comment written for this wrong answer replaces the "Not right" words; without one the
        // feedback is the same as for an answer no line matches.
        if (choice.comment.isEmpty()) return {Grade::Wrong, wrongFeedback(answerLine, typed)};
        return {Grade::Wrong, choice.comment + u' ' + answerLine + u' '};
    case Choice::Hint:
        break;
    }
    return {};
}
} // namespace

Verdict JudgeAnswer(const QString& answerLine, const CourseLine& answer, const AnswerGroup& group,
                    const QString& typed) {
    if (CourseMarkup::Answers(typed, answer.key))
        return {Grade::Right, rightFeedback(answerLine, answer)};
    // A choice that repeats the best answer's key never decides, since that key has returned
    // already. Hints are passed over here, so their texts cannot be matched as answers.
    for (const AnswerChoice& choice : group.choices)
        if (choice.answers() && CourseMarkup::Answers(typed, choice.key))
            return choiceVerdict(choice, answerLine, typed);
    return {Grade::Wrong, wrongFeedback(answerLine, typed)};
}

bool HasHint(const AnswerGroup& group) {
    return std::any_of(group.choices.begin(), group.choices.end(),
                       [](const AnswerChoice& choice) { return !choice.answers(); });
}

QString NextHint(const AnswerGroup& group, int given) {
    if (!HasHint(group))
        return given == 0 ? QStringLiteral("No hint for this question.") : QString();
    // The count goes down only at hints, because the left side of && is tested first. With given =
    // 1 the first hint compares 1 and leaves 0, and the second compares 0 and is returned.
    for (const AnswerChoice& choice : group.choices)
        if (!choice.answers() && given-- == 0) return choice.comment;
    return {};
}
