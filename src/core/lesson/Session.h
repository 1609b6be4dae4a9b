// The student's session: where the student is — the lesson shown and its name, the page, the
// waiting question, each lesson's judgements, a review — and every way the student moves. The
// windows send it the student's actions and render what it decided; the record hears of each
// judgement from it as the step ends.
#pragma once

#include "core/lesson/AnswerLog.h"
#include "core/lesson/LessonHost.h"
#include "core/lesson/LessonPlayer.h"
#include "core/lesson/LessonScreen.h"
#include "core/lesson/Review.h"

#include <functional>
#include <vector>

struct IndexScreen;
struct ProgramState;

// What the page says at a Continue while a question waits with an empty answer box.
QString EmptyAnswerNotice();

class Session : private LessonHost {
public:
    explicit Session(ProgramState& state);
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    ProgramState& state() { return s; }
    const LessonScreen& screen() const { return shown; }
    // The answer box's text, however it got there.
    void setAnswer(const QString& typed) { shown.answer = typed; }
    // The lesson window takes the focus where the step asked for it: once.
    LessonScreen::Focus takeFocusRequest();

    // The window that shows the session: it flashes, loads pictures, shows messages. With none
    // the steps run alone: the flash at once, no picture, no message.
    void setHost(LessonHost* host) { window = host; }
    // Where the judgements go, at the end of the step that made each.
    void setAnswerLog(AnswerLog* log) { answerLog = log; }
    // Called after the page of a step has been shown (the window has painted it).
    void onPageShown(std::function<void()> call) { pageShownCalls.push_back(std::move(call)); }
    // Called at the end of every step that may have moved the student: the lesson shown, the
    // page or the waiting question.
    void onPlaceChanged(std::function<void()> call) { placeCalls.push_back(std::move(call)); }
    // Called when a review ends by itself, its last question answered and continued.
    void onReviewEnded(std::function<void()> call) { reviewEndedCall = std::move(call); }

    // The student's actions. Each is one step at most; none starts while a lesson title
    // flashes (the step of the flash ends when the flash is over).

    // A lesson started from the list (`row` from 0; -1 when none is selected): the lesson
    // begins anew, on an empty table, and its score counts from here.
    void startLesson(int row);
    // Resume in the index: the page the saved place lies on, from its start, with its table.
    void resume(IndexScreen& index);
    // The lesson window opened again where the closed one was (the glossary's Resume): the
    // page holding CurrentLine from its start; a question waiting there is asked again.
    void reopen();
    // Continue, by any control: the next step; in a review, the next question due once this
    // one is judged, or the review's end. At a waiting question with an empty answer box the
    // first Continue judges nothing and says so on the page (EmptyAnswerNotice); the next one
    // judges.
    void continueLesson();
    // Go Back: back one page, then a step. A review has no page before.
    void goBack();
    // A review of the questions that `next` gives one by one (0: none is left): false when
    // there is none to ask. The place is kept and given back at the review's end.
    using NextQuestion = std::function<int()>;
    bool beginReview(NextQuestion next);
    // Ends a review: with `restorePlace`, the student is back where the review began.
    void endReview(bool restorePlace = true);
    // The lesson window shows the latest step's page.
    void pageShown();

    bool isFlashing() const { return player.isFlashing(); }
    bool isReviewing() const { return reviewing; }

private:
    void freshScreen();
    bool tellEmptyAnswer();
    void showReviewQuestion(int answerLine);
    // After each action, once its step is over (a flash's step when the flash ends).
    void act(const std::function<void()>& step);
    void stepEnded();
    void tellPlaceChanged();

    // LessonHost, for the player: passed on to the window, if any.
    void flashCaption(const QString& title, std::function<void()> over) override;
    std::optional<QSize> loadPicture(const QString& path) override;
    void showMessage(const QString& text) override;
    void redrawNow() override;

    // The player's judgements, held until the step's end.
    class Held : public AnswerLog {
    public:
        void judged(const Judgement& judgement) override { list.push_back(judgement); }
        std::vector<Judgement> list;
    };

    ProgramState& s;
    LessonScreen shown;
    LessonPlayer player{s, shown, *this};
    LessonHost* window = nullptr;
    AnswerLog* answerLog = nullptr;
    Held held;
    std::vector<std::function<void()>> pageShownCalls;
    std::vector<std::function<void()>> placeCalls;
    std::function<void()> reviewEndedCall;
    bool acting = false;          // an action's step is running
    bool emptyAnswerTold = false; // the page shows the notice of an empty answer box
    QString pageBeforeNotice;
    bool reviewing = false;
    NextQuestion nextQuestion;
    PlaceBeforeReview beforeReview;
};
