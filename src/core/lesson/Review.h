// A review puts the player on a question's page (the lesson it belongs to and its page's start)
// and asks its questions in turn, a missed one once more at the end.
#pragma once

#include <QString>
#include <set>
#include <vector>

struct ProgramState;

// The lesson's place and score while a review borrows the player.
struct PlaceBeforeReview {
    int lessonNumber = 0, currentLine = 0, lessonTop = 0;
    QString lessonCaption;
    bool answerPending = false;
    int questionCount = 0, rightCount = 0;
};

// Keeps the lesson's place and score, and clears the counts: no score message comes between
// the pages of a review, and a review's answers count in no lesson.
PlaceBeforeReview BeginReview(ProgramState& state);
// Gives the lesson its score back and, with `restorePlace`, its place too (a new course loaded
// during a review has no use for the old place).
void EndReview(ProgramState& state, const PlaceBeforeReview& before, bool restorePlace);

// Puts the player on the page holding the answer line `answerLine`, from the page's start,
// with nothing pending; the caption comes from that question's lesson.
void GoToReviewPage(ProgramState& state, int answerLine);

// The questions of one review in the order they are asked: those due when it began, in course
// order, then once more each one it missed, in the order they were missed.
// What ends a review: a question missed in it stays due, whatever its second answer, so the
// review can be over while work is left.
QString ReviewEndMessage(int stillDue);

class ReviewRound {
public:
    ReviewRound() = default;
    explicit ReviewRound(std::vector<int> dueLines);

    // The answer line asked now; 0 when the round is over (or was never begun).
    int current() const;
    // The question asked now is a second asking: its answer does not move it in the schedule.
    bool isRepeat() const;
    // The answer to the question asked now; a first miss adds it once more at the end.
    void judged(bool right);
    // Goes on to the next question: its answer line, 0 when none is left.
    int next();
    // "Review: question 2 of 6"; the total grows with each question missed.
    QString progress() const;

private:
    std::vector<int> lines;
    std::size_t firstAskings = 0; // the lines due at the start; repeats come after them
    std::size_t at = 0;
    std::set<int> missed;
};
