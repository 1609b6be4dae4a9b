// Where the lesson player reports each judgement. The student's record implements it; the
// player runs without one (`lmc play`, the tests).
#pragma once

#include <QString>

class AnswerLog {
public:
    virtual ~AnswerLog() = default;

    // The answer line at `answerLine` was judged on `typed` (the answer box's text); `review`
    // when the question was asked in a review.
    virtual void judged(int answerLine, const QString& typed, bool right, bool review) = 0;
};
