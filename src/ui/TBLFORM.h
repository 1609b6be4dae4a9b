// The lesson window: the table with its four hands, the bidding box, the lesson text, the
// answer box and the buttons. It sends the student's actions to the session and renders the
// screen the session leaves.
#pragma once

#include "core/lesson/LessonHost.h"
#include "core/lesson/SpokenText.h"

#include <QPixmap>
#include <QWidget>
#include <array>
#include <functional>
#include <vector>

class Dialogs;
class LessonPage;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;
class Session;
struct ProgramState;

class TblForm : public QWidget, public LessonHost {
    Q_OBJECT
public:
    TblForm(Session& session, Dialogs& dialogs, QWidget* parent = nullptr);
    ~TblForm() override;

    // The opening: the saved font size; the window then shows the session's steps.
    void open();
    // Runs `action`, one of the session's, as a step of this window: the focus taken off the
    // table's readings first, the screen rendered once the step is over.
    void run(const std::function<void()>& action);
    // While a lesson title flashes; the rest of its step runs when the flash is over.
    bool isFlashing() const;
    // While a question waits, the answer box takes the focus: the window was brought back to
    // the front from another one, whose last click left the focus on a button here.
    void focusPendingAnswer();
    // How far a review is ("Review: question 2 of 6"), shown after the caption from the next
    // render on; empty when no review runs.
    void showReviewProgress(const QString& progress) { reviewProgress = progress; }
    // Runs `action` as soon as no flash is running: at once, or when the flash's step has
    // ended.
    void afterFlash(std::function<void()> action);
    // Tells a screen reader that a key pressed during the title flash is not taken.
    void tellFlashing();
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

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void buildTable();
    void buildTextColumn();
    void render(const StepNews& news = {});
    void endStep();
    void tellPageShown();
    StepNews stepNews();
    void nextFlashChange();
    void btn_Continue_Click();
    void btn_Index_Click();
    void Command1_Click();
    void btn_Quit_Click();
    void p_Fontsize_Click(int index);
    void runPendingActions();
    void moveFocusUnlessAsking();
    bool readingHasFocus() const;
    bool readingOrMarkKey(QObject* watched, QKeyEvent* key);
    QWidget* focusTarget() const;
    void askQuestion(const QString& asked);
    QString captionShown() const;
    void forgetQuestion();

    Session& session;
    ProgramState& state;
    Dialogs& dialogs;
    std::vector<std::function<void()>> pendingActions;
    static int flashBlankMs;
    static int flashTitleMs;
    // The flash under way: its title, the caption changes made, the rest of its step.
    QTimer* flashTimer = nullptr;
    QString flashTitle;
    int flashChanges = 0;
    std::function<void()> flashOver;
    // For a screen reader: the screen as the running step began, the lesson title it was last
    // told, the latest change on the table (read again by Alt+T), whether the course's end
    // was shown.
    LessonScreen stepStart;
    QString toldCaption;
    QString tableNews;
    bool endShown = false;

    std::array<QLabel*, 4> L_Hands{};
    std::array<QLabel*, 4> L_Bids{};
    std::array<QLabel*, 2> p_Fontsize{}; // the "-" and "+" of the text's font size
    QLabel* L_Vul = nullptr;
    QLabel* L_TableNews = nullptr;       // draws nothing: a screen reader reads the latest change
    std::vector<QWidget*> tableReadings; // the hands, the vulnerability, the auction
    QLabel* L_Text = nullptr;            // the label of p_LessonText
    LessonPage* p_LessonText = nullptr;
    bool pageHadFocus = false; // when the running step began
    bool pageToTell = false;   // a step's page is rendered and not yet painted
    bool pageShownDue = false; // painted, and not yet told: the event loop tells it next
    QString reviewProgress;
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
