// Judging a typed answer against a question's answer line and its group: the grade, and the
// words the page is told.
#pragma once

#include "core/lesson/AnswerLog.h"

#include <QString>

struct AnswerGroup;
struct CourseLine;

struct Verdict {
    Grade grade = Grade::Wrong;
    QString feedback; // appended to the page; it ends with a blank (empty: nothing is added)
};

// The best answer (the answer line's key) is tried first, then the group's lines in the order
// written: the first that the typed answer matches decides.
Verdict JudgeAnswer(const QString& answerLine, const CourseLine& answer, const AnswerGroup& group,
                    const QString& typed);

// The hint the student asked for after `given` hints of the group were shown: the next one,
// the words that there is none (for a group without hints, once), or nothing once all are shown.
QString NextHint(const AnswerGroup& group, int given);
// Whether the group holds a hint.
bool HasHint(const AnswerGroup& group);
