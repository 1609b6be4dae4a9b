// Matching the loaded course's questions to the record, and the progress shown in the index.
#include "record/CourseRecord.h"

#include "core/course/CourseLine.h"
#include "core/lesson/IndexScreen.h"
#include "core/lesson/ProgramState.h"

#include <QDir>
#include <map>

namespace {
QString questionsWord(int count) {
    return count == 1 ? QStringLiteral("question") : QStringLiteral("questions");
}
} // namespace

// Lists the answer lines in course order, each with a key made of its content and not its line
// number, so that a question can still be found after lines are added or removed elsewhere in the
// course.
std::vector<CourseQuestion> CourseQuestions(const ProgramState& state) {
    std::vector<CourseQuestion> found;
    std::map<std::pair<QString, QString>, int> seen; // (lesson title, line) -> lines so far
    const int last = qMin(state.LineCount, ProgramState::LastPlayedLine);
    for (int line = 1; line <= last; ++line) {
        if (CourseLine::read(state.line(line)).kind != CourseLine::Kind::Answer) continue;
        const int lesson = state.lessonOfLine(line);
        const QString& title = state.title(lesson);
        // The same answer line met twice under one title gets occurrences 1 and 2, which keeps the
        // two keys apart.
        const int occurrence = ++seen[{title, state.line(line)}];
        CourseQuestion question;
        question.line = line;
        question.lesson = lesson;
        question.key = {title, state.line(line), occurrence};
        found.push_back(std::move(question));
    }
    return found;
}

CourseId CourseIdOf(const ProgramState& state, const IndexScreen& index) {
    // The course label is the file's base name, " - " and the title line.
    const int base = state.CourseName.indexOf(u'.');
    // For "ABC.LMC" the dot is at 3, so the title is taken from position 6, just past "ABC" and
    // the three characters of " - ".
    return {state.CourseName, index.LessonDirCaption.mid(qMax(base, 0) + 3)};
}

// With 3 of 5 right and 2 due the mark is "3/5" followed by the arrow and 2; the tick appears when
// all are right. A lesson with nothing judged has no mark, which also covers one without
// questions.
QString ProgressMark(const LessonProgress& p) {
    if (!p.started) return {};
    QString mark = QStringLiteral("%1/%2").arg(p.right).arg(p.questions);
    if (p.right == p.questions) mark.prepend(QStringLiteral("\u2713 "));
    if (p.due > 0) mark += QStringLiteral(" \u21bb%1").arg(p.due);
    return mark;
}

QString ProgressDescription(const LessonProgress& p) {
    if (!p.started) return {};
    QString words = QStringLiteral("%1 of %2 %3 right")
                        .arg(p.right)
                        .arg(p.questions)
                        .arg(questionsWord(p.questions));
    if (p.due > 0) words += QStringLiteral(", %1 to review").arg(p.due);
    return words;
}

std::vector<QuestionSummary> ReadSummaries(const Record& record, const CourseId& course) {
    std::vector<QuestionSummary> found;
    // The callback may have run before the reading failed, so what it gathered is dropped and not
    // passed on as if complete.
    if (!record.summaries(course, [&found](const QuestionSummary& q) { found.push_back(q); }))
        return {};
    return found;
}

CourseRecord::CourseRecord(Record& record, const ProgramState& state, const CourseId& course,
                           const std::vector<QuestionSummary>& stored)
    : record(record), course(course), asked(CourseQuestions(state)) {
    // Both maps hold positions in `asked`, so its order must not change once they are filled.
    // `byKey` is needed here to match the stored summaries, while `byLine` serves judgedAt later.
    QHash<QString, int> byKey;
    const auto keyText = [](const QuestionKey& key) {
        // The line breaks keep the end of one part from running into the start of the next, which
        // could make two different keys look alike.
        return key.lessonTitle + u'\n' + key.answerLine + u'\n' + QString::number(key.occurrence);
    };
    for (int q = 0; q < int(asked.size()); ++q) {
        byLine.insert(asked[q].line, q);
        byKey.insert(keyText(asked[q].key), q);
    }
    // Questions the edited course no longer has stay in the record, unshown.
    for (const QuestionSummary& summary : stored) {
        const auto found = byKey.constFind(keyText(summary.key));
        if (found == byKey.constEnd()) continue;
        asked[*found].take(summary);
        // Counted for matched questions alone, as the loop has already passed over the others.
        unreadable += summary.unreadableTimes;
    }
}

// Answers stored for questions that the course no longer has do not count here, since they were
// never taken into `asked`.
bool CourseRecord::hasRecord() const {
    for (const CourseQuestion& q : asked)
        if (q.judged()) return true;
    return false;
}

LessonProgress CourseRecord::progress(int lesson, const QDate& today) const {
    LessonProgress p;
    for (const CourseQuestion& q : asked) {
        if (q.lesson != lesson) continue;
        ++p.questions;
        // One judged question is enough to start the lesson; the unjudged ones still count towards
        // its total.
        p.started = p.started || q.judged();
        if (q.rightAtLatest) ++p.right;
        if (q.schedule.isDue(today)) ++p.due;
    }
    return p;
}

std::vector<int> CourseRecord::dueLines(const QDate& today) const {
    std::vector<int> due;
    for (const CourseQuestion& q : asked)
        if (q.schedule.isDue(today)) due.push_back(q.line);
    // The lines come out in course order, because `asked` was built in that order.
    return due;
}

void CourseRecord::judged(const Judgement& judgement) {
    judgedAt(clock(), judgement);
}

void CourseRecord::judgedAt(const QDateTime& now, const Judgement& j) {
    const auto found = byLine.constFind(j.answerLine);
    // A line that is not one of the questions is passed over: nothing is recorded and no callback
    // runs.
    if (found == byLine.constEnd()) return;
    CourseQuestion& q = asked[*found];
    // The question in memory is updated before the record is written, so progress and due lines
    // take in the answer even when the write fails.
    q.add(AnswerOf(DayOf(now), j.grade, j.review, j.repeat));
    // The add comes first in the condition, so the answer goes to the record whether or not a
    // failure callback is set.
    if (!record.add(course, q.key, q.lesson,
                    {now, j.typed, j.grade, j.hinted, j.review, j.repeat}) &&
        writeFailed)
        writeFailed(QStringLiteral("Your answers could not be written to your record, %1 (%2). "
                                   "They are kept while the program runs and written as soon as "
                                   "the record takes them.")
                        .arg(QDir::toNativeSeparators(record.path()), record.error()));
    // Runs after a failed write too, because the lesson's progress in memory has changed either
    // way.
    if (changed) changed(q.lesson);
}
