// The review schedule of one question, from its judgements: a Leitner schedule in calendar days.
#pragma once

#include "core/lesson/AnswerLog.h"

#include <QDate>
#include <vector>

struct Answer {
    QDate day; // the calendar day, in local time, it was judged; invalid when not known
    bool right = false;
    bool review = false; // answered in a review, not in a lesson
    // Right, but not the best answer: it counts as right, and the question comes back, later
    // than after a wrong answer.
    bool acceptable = false;
    bool repeat = false; // asked again in the review that missed it: the schedule stays
};

// One judgement as the schedule takes it.
inline Answer AnswerOf(const QDate& day, Grade grade, bool review, bool repeat = false) {
    return {day, CountsAsRight(grade), review, grade == Grade::Acceptable, repeat};
}

struct Schedule {
    // 0: not under review (never missed, or mended in a lesson at once); 1: missed, due the day
    // it was missed (answered acceptably: the day after); 2 to 5: answered right in 1 to 4
    // reviews; 6: learnt.
    int box = 0;
    QDate due; // while box is 1 to 5
    // The box was reached by a wrong answer in a lesson, with no review since.
    bool missedInLesson = false;
    // The day of the latest answer; invalid when its time was not known.
    QDate latest;

    static constexpr int Learnt = 6;
    bool underReview() const { return box >= 1 && box < Learnt; }
    // The day a question under review comes due: today when an answer's day is not known or
    // lies after today (the clock was set back), so that no question waits for ever.
    QDate dueOn(const QDate& today) const {
        if (!underReview()) return {};
        return !due.isValid() || !latest.isValid() || latest > today ? today : due;
    }
    bool isDue(const QDate& today) const { return underReview() && dueOn(today) <= today; }
};

// An answer that sets the schedule whatever came before it: a miss, or an acceptable answer,
// not asked again in the review that missed it. The record reads a question's judgements only
// from the latest of these on (its SQL says the same of the stored grade and review).
inline bool StartsAfresh(const Answer& answer) {
    return !answer.repeat && (!answer.right || answer.acceptable);
}

// The schedule after `answers`, in the order they were given.
Schedule ScheduleOf(const std::vector<Answer>& answers);
// The schedule after one more answer.
Schedule Next(Schedule schedule, const Answer& answer);
