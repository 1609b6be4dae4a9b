// The student's actions on the session, and what each step's end tells.
#include "core/lesson/Session.h"

#include "core/lesson/IndexScreen.h"
#include "core/lesson/ProgramState.h"
#include "core/lesson/Resume.h"

#include <utility>

QString EmptyAnswerNotice() {
    return QStringLiteral("Type your answer, or press Enter again to see it.");
}

Session::Session(ProgramState& state) : s(state) {
    player.setAnswerLog(&held);
}

LessonScreen::Focus Session::takeFocusRequest() {
    return std::exchange(shown.focus, LessonScreen::Focus::Unchanged);
}

// A window shown anew: empty labels, no picture.
void Session::freshScreen() {
    shown = LessonScreen{};
    emptyAnswerTold = false;
}

void Session::startLesson(int row) {
    if (isFlashing()) return;
    if (reviewing) endReview(false);
    StartLesson(s, row);
    freshScreen();
    act([this] { player.StartLessonAt(s.CurrentLine); });
}

void Session::resume(IndexScreen& index) {
    if (isFlashing() || reviewing) return;
    Resume(s, index);
    freshScreen();
    act([this] { player.ShowPage(s.CurrentLine); });
}

void Session::reopen() {
    if (isFlashing() || reviewing) return;
    freshScreen();
    act([this] { player.ShowPageFromStart(s.CurrentLine); });
}

void Session::continueLesson() {
    if (isFlashing() || tellEmptyAnswer()) return;
    if (reviewing && player.reviewAnswered()) {
        if (const int line = nextQuestion()) {
            showReviewQuestion(line);
            return;
        }
        endReview();
        if (reviewEndedCall) reviewEndedCall();
        return;
    }
    act([this] { player.RunLessonStep(); });
}

// An Enter that came by accident, after a page turn, judges nothing: the page says how to go
// on, and the next Continue judges the box as it stands.
bool Session::tellEmptyAnswer() {
    if (!s.AnswerPending || emptyAnswerTold || !shown.answer.trimmed().isEmpty()) return false;
    emptyAnswerTold = true;
    pageBeforeNotice = shown.text;
    if (!shown.text.endsWith(u'\r')) shown.text += u'\r';
    shown.text += u'\r' + EmptyAnswerNotice();
    shown.focus = LessonScreen::Focus::Answer;
    tellPlaceChanged();
    return true;
}

void Session::goBack() {
    if (isFlashing() || reviewing) return; // a review shows one page: there is no page before
    act([this] { player.GoBack(); });
}

bool Session::beginReview(NextQuestion next) {
    if (isFlashing() || reviewing) return false;
    const int first = next();
    if (first == 0) return false;
    beforeReview = BeginReview(s);
    reviewing = true;
    nextQuestion = std::move(next);
    showReviewQuestion(first);
    return true;
}

void Session::showReviewQuestion(int answerLine) {
    GoToReviewPage(s, answerLine);
    player.reviewQuestion(answerLine);
    freshScreen();
    act([this] { player.ShowPage(s.CurrentLine); });
}

void Session::endReview(bool restorePlace) {
    if (!reviewing) return;
    reviewing = false;
    nextQuestion = nullptr;
    player.reviewQuestion(0);
    EndReview(s, beforeReview, restorePlace);
    tellPlaceChanged();
}

void Session::act(const std::function<void()>& step) {
    if (std::exchange(emptyAnswerTold, false)) shown.text = pageBeforeNotice;
    acting = true;
    step();
    acting = false;
    if (!isFlashing()) {
        stepEnded();
        return;
    }
    tellPlaceChanged(); // the step goes on when the flash is over; the lesson chosen is told now
}

void Session::stepEnded() {
    if (answerLog) {
        for (const Judgement& judgement : held.list) answerLog->judged(judgement);
    }
    held.list.clear();
    tellPlaceChanged();
}

void Session::tellPlaceChanged() {
    for (const auto& call : placeCalls) call();
}

void Session::pageShown() {
    for (const auto& call : pageShownCalls) call();
}

void Session::flashCaption(const QString& title, std::function<void()> over) {
    if (!window) {
        over(); // at once: the action's own end ends the step
        return;
    }
    window->flashCaption(title, [this, over = std::move(over)] {
        over();
        if (!acting) stepEnded(); // a flash that took its time ends the step
    });
}

std::optional<QSize> Session::loadPicture(const QString& path) {
    return window ? window->loadPicture(path) : std::nullopt;
}

void Session::showMessage(const QString& text) {
    if (window) window->showMessage(text);
}

void Session::redrawNow() {
    if (window) window->redrawNow();
}
