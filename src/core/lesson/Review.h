// A review puts the player on a question's page: the lesson it belongs to and its page's start.
#pragma once

#include <QString>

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

// The lesson, from 1, whose start is the nearest at or above `line`; 0 above the first one.
int LessonOfLine(const ProgramState& state, int line);

// Puts the player on the page holding the answer line `answerLine`, from the page's start,
// with nothing pending; the caption comes from that question's lesson.
void GoToReviewPage(ProgramState& state, int answerLine);
