// Where a review question's page begins, and the order of a review's questions.
#include "core/lesson/Review.h"

#include "core/course/CourseLine.h"
#include "core/lesson/ProgramState.h"
#include "core/lesson/Resume.h"

void GoToReviewPage(ProgramState& state, int answerLine) {
    const int lesson = state.lessonOfLine(answerLine);
    // An answer line above every recorded start yields lesson 0; the player is then put on lesson
    // 1.
    state.LessonNumber = qMax(lesson, 1);
    const int start = PageStart(state, answerLine);
    // The course's first page has no separator above it: it begins below its lesson's title,
    // as a lesson started from the list does.
    const bool firstPage = !CourseMarkup::IsSeparator(state.line(start - 2));
    state.CurrentLine = firstPage ? qMax(start, state.lessonStart(lesson) + 2) : start;
    state.AnswerPending = false;
}

PlaceBeforeReview BeginReview(ProgramState& state) {
    const PlaceBeforeReview before{state.LessonNumber,  state.CurrentLine,   state.LessonTop,
                                   state.LessonCaption, state.AnswerPending, state.QuestionCount,
                                   state.RightCount};
    // Cleared only after the copy above has taken the counts.
    state.QuestionCount = state.RightCount = 0;
    return before;
}

void EndReview(ProgramState& state, const PlaceBeforeReview& before, bool restorePlace) {
    state.QuestionCount = before.questionCount;
    state.RightCount = before.rightCount;
    // The score is given back in either case; only the place depends on the flag.
    if (!restorePlace) return;
    state.LessonNumber = before.lessonNumber;
    state.CurrentLine = before.currentLine;
    state.LessonTop = before.lessonTop;
    state.LessonCaption = before.lessonCaption;
    state.AnswerPending = before.answerPending;
}

ReviewRound::ReviewRound(std::vector<int> dueLines)
    : lines(std::move(dueLines)), firstAskings(lines.size()) {}

// Reads by position, so it stays right when judged() makes the list grow.
int ReviewRound::current() const {
    return at < lines.size() ? lines[at] : 0;
}

bool ReviewRound::isRepeat() const {
    return at >= firstAskings && at < lines.size();
}

// A question joins the end at most once: a repeat is never added, nor is a line already in
// `missed`. With 12 and 30 due, missing 12 makes the list 12, 30, 12, and position 2 is a repeat
// because two lines were due at first.
void ReviewRound::judged(bool right) {
    if (!right && !isRepeat() && current() > 0 && missed.insert(current()).second)
        lines.push_back(current());
}

int ReviewRound::next() {
    // The position stops one past the last line, so further calls keep answering 0.
    if (at < lines.size()) ++at;
    return current();
}

// With two due, missing the first turns "1 of 2" into "1 of 3".
QString ReviewRound::progress() const {
    if (current() == 0) return {};
    return QStringLiteral("Review: question %1 of %2").arg(at + 1).arg(lines.size());
}

QString ReviewEndMessage(int stillDue) {
    if (stillDue == 0) return QStringLiteral("No more questions to review.");
    if (stillDue == 1)
        return QStringLiteral("This review is over. 1 question is still due for review.");
    return QStringLiteral("This review is over. %1 questions are still due for review.")
        .arg(stillDue);
}
