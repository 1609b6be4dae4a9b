// Where the lesson player reports each judgement. The student's record implements it; the
// player runs without one (`lmc play`, the tests).
#pragma once

#include <QString>

// How a typed answer was judged: an acceptable answer counts as right in the score but is
// not the best one, so a review asks it again sooner than a right one.
enum class Grade { Wrong, Acceptable, Right };
inline bool CountsAsRight(Grade grade) { return grade != Grade::Wrong; }

struct Judgement {
    int answerLine = 0; // the answer line's position in the course text
    QString typed;      // the answer box's text
    Grade grade = Grade::Wrong;
    bool hinted = false; // the student asked for the question's hint before answering
    bool review = false; // asked in a review
    // Asked once more at the end of the review that missed it: kept in the record, but the
    // question's schedule stays as the miss left it.
    bool repeat = false;
};

class AnswerLog {
public:
    virtual ~AnswerLog() = default;

    virtual void judged(const Judgement& judgement) = 0;
};
