// The review schedule of one question, from its judgements: a Leitner schedule in calendar days.
#pragma once

#include <QDate>
#include <vector>

struct Answer {
    QDate day; // the calendar day, in local time, it was judged
    bool right = false;
    bool review = false; // answered in a review, not in a lesson
    // Right, but not the best answer: it counts as right, and the question comes back, later
    // than after a wrong answer.
    bool acceptable = false;
};

struct Schedule {
    // 0: not under review (never missed, or mended in a lesson at once); 1: missed, due the day
    // it was missed (answered acceptably: the day after); 2 to 5: answered right in 1 to 4 reviews;
    // 6: learnt.
    int box = 0;
    QDate due; // while box is 1 to 5
    // The box was reached by a wrong answer in a lesson, with no review since.
    bool missedInLesson = false;

    static constexpr int Learnt = 6;
    bool underReview() const { return box >= 1 && box < Learnt; }
    bool isDue(const QDate& today) const { return underReview() && due <= today; }
};

// The schedule after `answers`, in the order they were given.
Schedule ScheduleOf(const std::vector<Answer>& answers);
// The schedule after one more answer.
Schedule Next(Schedule schedule, const Answer& answer);
