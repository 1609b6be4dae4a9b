// A review puts the player on a question's page: the lesson it belongs to and its page's start.
#pragma once

struct ProgramState;

// The lesson, from 1, whose start is the nearest at or above `line`; 0 above the first one.
int LessonOfLine(const ProgramState& state, int line);

// Puts the player on the page holding the answer line `answerLine`, from the page's start,
// with nothing pending; the caption comes from that question's lesson.
void GoToReviewPage(ProgramState& state, int answerLine);
