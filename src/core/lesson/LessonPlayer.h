// The lesson player: walks the course text one step at a time, builds the page, acts on the
// table markup, asks and judges questions and reports the score.
#pragma once

#include <QString>
#include <array>

struct ProgramState;
struct LessonScreen;
struct CourseLine;
struct AnswerGroup;
class LessonHost;
class AnswerLog;

class LessonPlayer {
public:
    LessonPlayer(ProgramState& state, LessonScreen& screen, LessonHost& host);

    // A lesson started from the list, with CurrentLine on its first line: the caption from
    // the lesson list, the lesson's score counted anew, and one step from there as a forward
    // step runs it, on the table as it stands (a new window's is empty).
    void StartLessonAt(int line);
    // Shows the page holding course line `line` from its first line, with its table: the
    // table rebuilt (RebuildTable), then one step. Nothing is judged on the way: a question
    // on the page is asked again.
    void ShowPageFromStart(int line);
    // The same for the page that begins at `pageStart`.
    void ShowPage(int pageStart);
    // The table as the steps of its lesson leave it on arrival at the page beginning at
    // `pageStart`: from an empty table and no picture, the table lines from the lesson's title
    // page to the line before the page are applied as successive steps apply them. Nothing
    // else comes of it: no text, stop, question, flash, count or message.
    void RebuildTable(int pageStart);
    // One step: from CurrentLine to the next stop (page end, pause, question, lesson end). A
    // step that passes a lesson title goes on when the title's flash is over. Every step ends
    // with the lesson shown named: LessonNumber, LessonCaption and the caption are those of
    // the lesson holding the page, and the counts are its score.
    void RunLessonStep();
    // Back one page, then a step.
    void GoBack();
    // Empties the hands, the bidding columns and the vulnerability.
    void ClearTable();
    // While a lesson title flashes, before the rest of its step: no other step starts then.
    bool isFlashing() const;
    // Where each judgement is reported; none by default.
    void setAnswerLog(AnswerLog* log) { answerLog = log; }
    // A review of the question at `answerLine` (0: no review): the steps from its page's start
    // ask it alone, count nothing, and stop once it is judged.
    void reviewQuestion(int answerLine);
    bool isReviewing() const { return reviewLine > 0; }
    bool reviewAnswered() const { return reviewJudged; }

private:
    // Columns 1..4 are South, West, North, East; column 0 takes a bid that names no seat.
    using BidColumns = std::array<QString, 5>;
    enum class Walk { Goes, Ends };

    bool isLessonTitleLine(int i) const;
    // The step from line `i`, past any title, to its stop.
    void walkPage(int i);
    int lessonTitlePageAbove(int pageStart) const;
    Walk walkLine(int& i, QString& pageText, BidColumns& columns);
    bool applyTableLine(int& i, const CourseLine& markup, BidColumns& columns);
    void showPicture(const CourseLine& line);
    void readHand(int& i, int seat);
    bool readAuction(int& i, const CourseLine& tag, BidColumns& columns);
    void ask(int i, const QString& pageText);
    void count(int answerLine, bool right);
    void nameLessonShown();
    void showScore();
    void passTitle(int i, bool start);
    void showHint(const AnswerGroup& group, QString& pageText);
    void judge(int i, const QString& answerLine, const CourseLine& answer, const AnswerGroup& group,
               QString& pageText);
    void endPage(int i, QString& pageText);
    void stopAt(int nextLine, const QString& pageText);

    ProgramState& s;
    LessonScreen& screen;
    LessonHost& host;
    bool flashing = false;
    AnswerLog* answerLog = nullptr;
    int reviewLine = 0;
    bool reviewJudged = false;
    bool rebuildPending = false;
    int scoreShownAt = 0;        // where the step began that showed a lesson's score
    bool scoreShownHere = false; // the running step began there
    int hintsGiven = 0;          // of the question asked
    bool hinted = false;         // a hint of the question asked was shown
};

// The score messages shown when a lesson is left forward and at the end of the course.
QString ScoreAtLessonEnd(int right, int questions, const QString& courseName);
QString ScoreAtCourseEnd(int right, int questions, const QString& courseName);
