// The lesson window: the table with its four hands, the bidding box, the lesson text, the
// answer box and the buttons. It forwards every event to the lesson player and renders the
// screen the player leaves.
#pragma once

#include "core/lesson/LessonHost.h"
#include "core/lesson/LessonPlayer.h"
#include "core/lesson/LessonScreen.h"

#include <QPixmap>
#include <QWidget>
#include <array>
#include <functional>
#include <vector>

class Dialogs;
class LessonPage;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;
struct ProgramState;

class TblForm : public QWidget, public LessonHost {
    Q_OBJECT
public:
    TblForm(ProgramState& state, Dialogs& dialogs, QWidget* parent = nullptr);

    // The opening steps: the saved font size, the caption from the lesson list, the page at
    // CurrentLine with its table (LessonPlayer::OpenLesson).
    void open();
    // The same for a window opened again where the closed one was: the page holding
    // CurrentLine from its start, with its table; a question waiting there is asked again.
    void reopen();
    // The next step first rebuilds the table: Resume moved this open window to another page.
    void rebuildAtNextStep() { player.RebuildAtNextStep(); }
    // While a lesson title flashes; the rest of its step runs when the flash is over.
    bool isFlashing() const { return player.isFlashing(); }
    // Where the player reports its judgements.
    void setAnswerLog(AnswerLog* log) { player.setAnswerLog(log); }
    // Shows the page of the question at `answerLine` from its start and asks that question
    // alone, the caption saying how far the review is (`progress`); 0 ends the review.
    void review(int answerLine, const QString& progress = {});
    // While a question waits, the answer box takes the focus: the window was brought back to
    // the front from another one, whose last click left the focus on a button here.
    void focusPendingAnswer();
    // Runs `action` as soon as no flash is running: at once, or when the flash's step has
    // ended.
    void afterFlash(std::function<void()> action);
    // The two pauses of each of the ten title flashes, for every lesson window; tests shorten
    // them.
    static void setFlashPauses(int blankMs, int titleMs);

    // LessonHost
    void flashCaption(const QString& title, std::function<void()> over) override;
    std::optional<QSize> loadPicture(const QString& path) override;
    void showMessage(const QString& text) override;
    void redrawNow() override;

signals:
    // Index: the window closes and the index window comes to the front.
    void indexRequested();
    // The hidden corner spot: the same, and the course is read again.
    void reloadRequested();
    void glossaryRequested();
    // Quit: the lesson's settings are to be written, then the program quits.
    void quitRequested();
    // The window is closing (never during a flash).
    void closing();
    // Continue after a review's question was judged: the next question is to be shown.
    void reviewContinued();
    // A step has ended and its page is rendered; it is painted next.
    void pageShown();
    // A step begins: what the page before it left is complete.
    void stepBegins();

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void buildTable();
    void buildTextColumn();
    void prepareOpening();
    void render();
    void step(void (LessonPlayer::*operation)());
    void endStep();
    void nextFlashChange();
    void btn_Continue_Click();
    void btn_Index_Click();
    void Command1_Click();
    void btn_Quit_Click();
    void p_Fontsize_Click(int index);
    void runPendingActions();
    void moveFocusUnlessAsking();
    bool readingHasFocus() const;
    QWidget* focusTarget() const;
    void askQuestion(const QString& asked);
    QString captionShown() const;
    void forgetQuestion();

    ProgramState& state;
    Dialogs& dialogs;
    LessonScreen screen;
    LessonPlayer player{state, screen, *this};
    std::vector<std::function<void()>> pendingActions;
    QString reviewProgress; // "Review: question 2 of 6" while a review runs
    static int flashBlankMs;
    static int flashTitleMs;
    // The flash under way: its title, the caption changes made, the rest of its step.
    QTimer* flashTimer = nullptr;
    QString flashTitle;
    int flashChanges = 0;
    std::function<void()> flashOver;

    std::array<QLabel*, 4> L_Hands{};
    std::array<QLabel*, 4> L_Bids{};
    std::array<QLabel*, 2> p_Fontsize{}; // the "-" and "+" of the text's font size
    QLabel* L_Vul = nullptr;
    std::vector<QWidget*> tableReadings; // the hands, the vulnerability, the auction
    QLabel* L_Text = nullptr;            // the label of p_LessonText
    LessonPage* p_LessonText = nullptr;
    bool pageHadFocus = false; // when the running step began
    QLineEdit* t_Answer = nullptr;
    QWidget* p_BidBox = nullptr; // the bidding grid's panel
    QWidget* p_LessonFrame = nullptr;
    QWidget* p_ButtonBox = nullptr;
    QWidget* Picture2 = nullptr; // the picture box, over the bidding grid
    QPixmap picture;
    QPushButton* btn_Continue = nullptr;
    QPushButton* btn_Back = nullptr;
    QPushButton* btn_Index = nullptr;
    QPushButton* btn_Quit = nullptr;
    QPushButton* btn_Glossary = nullptr;
};
