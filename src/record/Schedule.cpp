// A wrong answer puts a question in the first box, due at once, an acceptable one in the first
// box, due the next day; each review answered right moves it one box on and brings it back after
// 1, 3, 7 and 21 days; the review after 21 days answered right leaves it learnt.
#include "record/Schedule.h"

namespace {
constexpr int DaysAfterBox[] = {0, 1, 3, 7, 21}; // index: the box a right review leaves
}

Schedule Next(Schedule s, const Answer& answer) {
    if (answer.repeat) {
        // A second try in the review that missed it: not learnt yet, whatever it gives.
        s.latest = answer.day;
        return s;
    }
    if (StartsAfresh(answer)) { // the whole schedule is set here
        s.box = 1;
        s.due = answer.acceptable ? answer.day.addDays(DaysAfterBox[1]) : answer.day;
        s.missedInLesson = !answer.review;
    } else if (!answer.review) {
        // Only a miss in a lesson is mended in a lesson; a review's schedule is the review's.
        if (s.box == 1 && s.missedInLesson) s = Schedule();
    } else if (s.underReview()) {
        s.due = s.box + 1 < Schedule::Learnt ? answer.day.addDays(DaysAfterBox[s.box]) : QDate();
        ++s.box;
        s.missedInLesson = false;
    }
    s.latest = answer.day;
    return s;
}

Schedule ScheduleOf(const std::vector<Answer>& answers) {
    Schedule s;
    for (const Answer& answer : answers) s = Next(s, answer);
    return s;
}
