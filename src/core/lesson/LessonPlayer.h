// The lesson player: walks the course text one step at a time, builds the page, acts on the
// table markup, asks and judges questions and reports the score.
#pragma once

#include <QString>
#include <array>

struct ProgramState;
struct LessonScreen;
struct CourseLine;
class LessonHost;
class AnswerLog;

class LessonPlayer {
public:
    LessonPlayer(ProgramState& state, LessonScreen& screen, LessonHost& host);

    // The lesson window's opening: the caption from the lesson list, shown, then one step.
    void OpenLesson();
    // One step: from CurrentLine to the next stop (page end, pause, question, lesson end). A
    // step that passes a lesson title goes on when the title's flash is over.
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
    void walkPage(int i);
    Walk walkLine(int& i, QString& pageText, BidColumns& columns);
    Walk tableMarkup(int& i, const CourseLine& markup, QString& pageText, BidColumns& columns);
    void showPicture(const QString& name);
    void readHand(int& i, int seat);
    Walk readAuction(int& i, const CourseLine& tag, const QString& pageText, BidColumns& columns);
    void ask(int i, const QString& pageText);
    void judge(int i, const QString& answerLine, const CourseLine& answer, QString& pageText);
    void endPage(int i, QString& pageText);
    void findCaptionAbove(int i);
    void stopAt(int nextLine, const QString& pageText);

    ProgramState& s;
    LessonScreen& screen;
    LessonHost& host;
    bool flashing = false;
    AnswerLog* answerLog = nullptr;
    int reviewLine = 0;
    bool reviewJudged = false;
};

// The score messages shown when a lesson is left forward and at the end of the course.
QString ScoreAtLessonEnd(int right, int questions, const QString& courseName);
QString ScoreAtCourseEnd(int right, int questions, const QString& courseName);
