// The loaded course in the student's record: its questions matched to what the record holds,
// each lesson's progress, the questions due for review, and the judgements the player reports.
#pragma once

#include "core/lesson/AnswerLog.h"
#include "record/Record.h"
#include "record/Schedule.h"

#include <QHash>
#include <functional>
#include <vector>

struct ProgramState;
struct IndexScreen;

// One answer line of the loaded course.
struct CourseQuestion {
    int line = 0;   // its position in the course text
    int lesson = 0; // the lesson it belongs to, from 1 (0: before the first lesson found)
    QuestionKey key;
    // What its judgements in the record add up to, kept up to date as answers come.
    int judgements = 0;
    bool rightAtLatest = false;
    Schedule schedule;

    bool judged() const { return judgements > 0; }
    void add(const Answer& answer) {
        ++judgements;
        rightAtLatest = answer.right;
        schedule = Next(schedule, answer);
    }
    // What the record held for it when the course was read.
    void take(const QuestionSummary& stored) {
        judgements = stored.judgements;
        rightAtLatest = CountsAsRight(stored.latest);
        schedule = stored.schedule;
    }
};

// The answer lines of the course in `state`, in course order, with the keys that match them.
std::vector<CourseQuestion> CourseQuestions(const ProgramState& state);
// The loaded course's name in the record: its file name and its title line.
CourseId CourseIdOf(const ProgramState& state, const IndexScreen& index);

struct LessonProgress {
    int questions = 0;    // answer lines in the lesson
    int right = 0;        // right at their latest judgement
    int due = 0;          // due for review
    bool started = false; // any of them judged
};
// The mark at the right of a lesson's entry ("4/5", with a tick when all are right), and the
// same in words for a screen reader; both empty for a lesson not started.
QString ProgressMark(const LessonProgress& progress);
QString ProgressDescription(const LessonProgress& progress);

// What the record holds for `course`, question by question; nothing when it cannot be read.
std::vector<QuestionSummary> ReadSummaries(const Record& record, const CourseId& course);

class CourseRecord : public AnswerLog {
public:
    // The course loaded in `state`, with what `record` held for it (ReadSummaries).
    CourseRecord(Record& record, const ProgramState& state, const CourseId& course,
                 const std::vector<QuestionSummary>& stored);
    // The same, read now.
    CourseRecord(Record& record, const ProgramState& state, const CourseId& course)
        : CourseRecord(record, state, course, ReadSummaries(record, course)) {}

    // Some question of the course was judged: the index shows marks and the Review button.
    bool hasRecord() const;
    LessonProgress progress(int lesson, const QDate& today) const;
    // The answer lines due for review on `today`, in course order.
    std::vector<int> dueLines(const QDate& today) const;
    const std::vector<CourseQuestion>& questions() const { return asked; }
    // How many judgements of the course's questions have a time that does not read; their
    // questions are due at once.
    int unreadableTimes() const { return unreadable; }

    // AnswerLog: keeps the judgement in the record, with the time `clock` gives.
    void judged(const Judgement& judgement) override;
    std::function<QDateTime()> clock = [] { return QDateTime::currentDateTime(); };
    // The same, judged at `time`.
    void judgedAt(const QDateTime& time, const Judgement& judgement);
    // Called after each judgement kept, with the lesson it belongs to.
    std::function<void(int lesson)> changed;
    // Called when a judgement could not be written (it is held and tried again with the next).
    std::function<void(const QString& message)> writeFailed;

private:
    Record& record;
    CourseId course;
    std::vector<CourseQuestion> asked;
    QHash<int, int> byLine; // answer line -> index in `asked`
    int unreadable = 0;
};
