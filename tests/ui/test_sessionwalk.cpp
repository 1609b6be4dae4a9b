// A random walk of a student through the real windows (offscreen): thousands of actions of
// every kind a student has, each followed by a check of what must always hold. The walk keeps
// its own account of the lessons, pages and answers, from the course it wrote, and compares the
// windows, the state, the settings file and the record with it.
//
// LUMETRIX_WALK_ACTIONS sets the actions of each seed, 4000 by default (the sanitizer build
// walks fewer);
// LUMETRIX_WALK_SEED walks that one seed alone (the long run of fuzz/run.sh).
#include "FakeDialogs.h"
#include "TestFiles.h"
#include "core/lesson/CourseInstall.h"
#include "core/lesson/ProgramState.h"
#include "core/lesson/Session.h"
#include "record/RecordLocation.h"
#include "ui/Appearance.h"
#include "ui/GLOSFRM.h"
#include "ui/INDEXFRM.h"
#include "ui/Program.h"
#include "ui/StudentRecord.h"
#include "ui/TBLFORM.h"

#include <QDir>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QScrollArea>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>
#include <map>
#include <memory>
#include <set>

namespace {
const QStringList Titles{"Opening", "Responding", "Rebids", "Play"};

// A question of the course: its name on the page ("Q2.3.1"), its key and its lesson.
struct Question {
    QString key;
    int lesson = 0;
};

// The course the walk plays: four lessons of three pages, each page starting with its name
// ("L2P3."), questions named on their pages ("Q2.3.1?"), a pause, hands, a vulnerability and a
// picture that is not there.
struct WalkCourse {
    QStringList file;
    std::map<QString, Question> questions;

    WalkCourse() {
        const QStringList keys{"Yes", "No", "2NT", "Pass", "3H", "13"};
        file << "Walk course"
             << "x" << Titles << "//"
             << "";
        int k = 0;
        for (int lesson = 1; lesson <= 4; ++lesson) {
            if (lesson > 1)
                file << "//"
                     << "";
            file << Titles[lesson - 1] + ":"
                 << "";
            for (int page = 1; page <= 3; ++page) {
                if (page > 1)
                    file << "//"
                         << "";
                const QString name = QString("L%1P%2").arg(lesson).arg(page);
                if (page == 1)
                    file << "[N" << QString("S AK%1").arg(lesson) << "H Q32"
                         << "";
                if (page == 2 && lesson % 2 == 0)
                    file << "[V"
                         << "Vulnerability: None";
                if (page == 3 && lesson == 3) file << "[BMP:GONE.BMP]";
                file << name + ". The text of this page.";
                if (page == 2)
                    file << "[Pause]"
                         << "After the pause.";
                for (int q = 1; q <= (page == 3 ? 0 : page); ++q) {
                    const QString id = QString("Q%1.%2.%3").arg(lesson).arg(page).arg(q);
                    const QString key = keys[k++ % keys.size()];
                    file << id + "?"
                         << "A: " + key + ". Because.";
                    questions[id] = {key, lesson};
                }
                if (page == 3 && lesson == 3) file << "[BMP:DONE]";
                file << "The page ends.";
            }
        }
        file << "//"
             << ""
             << "[End]";
    }
};

const QRegularExpression PageName(QStringLiteral("L(\\d)P(\\d)\\."));
const QRegularExpression QuestionName(QStringLiteral("(Q\\d\\.\\d\\.\\d)\\?"));
const QRegularExpression
    CountSentence(QStringLiteral("you answered (\\d+) out of (\\d+) questions correctly"));

struct Row {
    QString typed;
    bool right = false;
    bool review = false;
    QString question;   // the walk's own name for it; the record's rows leave it empty
    bool again = false; // asked once more in the review that missed it
    bool operator==(const Row& o) const {
        return typed == o.typed && right == o.right && review == o.review;
    }
};

int walkActions() {
    const int asked = qEnvironmentVariableIntValue("LUMETRIX_WALK_ACTIONS");
    return asked > 0 ? asked : 4000;
}

// The student, the program and the walk's own account of what must be.
class Walk {
public:
    Walk(const QString& folder, quint32 seed) : folder(folder), random(seed) {
        put(folder + "/WALK.LMC", crlf(course.file));
        put(folder + "/Lumetrix.INI", "[Parameters]\r\nCourse Path=" + QFile::encodeName(folder) +
                                          "/\r\nCurrent Course=WALK.LMC\r\n");
        put(folder + "/lmx-glos.txt", crlf({"Trick: four cards, one from each player.", ""}));
        start();
    }
    ~Walk() {
        closeRecord();
        program.reset();
    }

    void run(int actions) {
        act("start 0", [this] { startFromList(0); });
        for (int n = 1; n < actions && !failed(); ++n) step(n);
    }
    bool failed() const { return !fault.isEmpty(); }
    QString fault;
    std::map<QString, int> tally; // how often each action was taken

private:
    using Action = std::function<void()>;

    // ----- the program's life
    void start() {
        state = std::make_unique<ProgramState>();
        state->SettingsFile = folder + "/Lumetrix.INI";
        state->ProgramFolder = folder + '/';
        program = std::make_unique<Program>(*state, dialogs,
                                            RecordLocation{folder + "/record.sqlite", {}});
        program->startUp();
        QTest::qWaitForWindowExposed(program->indexWindow());
        QElapsedTimer waited;
        waited.start();
        while (!program->studentRecord()->isOpen() && waited.elapsed() < 30'000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        // A new run: no lesson has begun in it.
        lessonJudged.clear();
        emptyTold = false;
        reviewing = false;
        openRecord();
    }

    void openRecord() {
        record = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("walk"));
        record.setDatabaseName(folder + "/record.sqlite");
        record.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        record.open();
    }
    void closeRecord() {
        record.close();
        record = QSqlDatabase();
        QSqlDatabase::removeDatabase(QStringLiteral("walk"));
    }

    std::vector<Row> recordRows() {
        std::vector<Row> rows;
        QSqlQuery query(record);
        query.exec(QStringLiteral("SELECT typed, grade, review FROM judgement ORDER BY id"));
        while (query.next())
            rows.push_back({query.value(0).toString(),
                            query.value(1).toString() == QLatin1String("right"),
                            query.value(2).toInt() != 0}); // 2: asked again in a review
        return rows;
    }

    // ----- the windows
    TblForm* lesson() const { return program->lessonWindow(); }
    IndexForm* index() const { return program->indexWindow(); }
    template <typename T> T* inLesson(const char* name) const {
        return lesson() ? lesson()->findChild<T*>(QLatin1String(name)) : nullptr;
    }
    QString page() const {
        const auto* text = inLesson<QLabel>("L_Text");
        return text ? text->text() : QString();
    }
    QString box() const {
        const auto* answer = inLesson<QLineEdit>("t_Answer");
        return answer ? answer->text() : QString();
    }
    QListWidget* list() const { return index()->findChild<QListWidget*>("Lessons"); }

    // Lets every event of the action run: the flash, the paint, what comes after the paint.
    void settle() {
        for (int n = 0; n < 5 || (lesson() && lesson()->isFlashing()); ++n) {
            QCoreApplication::processEvents();
            if (n > 5000) break;
        }
    }

    // ----- one random action
    void step(int n) {
        struct Choice {
            int weight;
            QString name;
            Action action;
        };
        std::vector<Choice> choices;
        const auto add = [&](int weight, const QString& name, Action action) {
            choices.push_back({weight, name, std::move(action)});
        };
        const bool open = lesson() != nullptr;
        const bool asking = open && state->AnswerPending;
        if (open) {
            add(12, "Continue", [this] { continueBy("btn_Continue"); });
            add(6, "Enter in the answer box", [this] { continueBy("t_Answer"); });
            add(4, "Enter on the page", [this] { continueBy("p_LessonText"); });
            add(6, "Enter where the focus is", [this] { enterOnFocus(); });
            add(asking ? 14 : 2, "type the answer", [this] { typeAnswer(true); });
            add(asking ? 6 : 2, "type a wrong answer", [this] { typeAnswer(false); });
            add(asking ? 3 : 1, "empty the box",
                [this] { inLesson<QLineEdit>("t_Answer")->clear(); });
            add(4, "Go Back", [this] { goBack(); });
            add(2, "Index", [this] { closeLesson("btn_Index"); });
            add(2, "the close box", [this] { closeLesson(nullptr); });
            add(2, "Glossary", [this] { inLesson<QPushButton>("btn_Glossary")->click(); });
            add(3, "a size key", [this] { sizeKey(); });
            add(2, "a size mark", [this] { sizeMark(); });
            add(3, "a table reading", [this] { reading(); });
            add(1, "Quit in the lesson", [this] { quitAndStart(true); });
        }
        add(open ? 2 : 6, "a list start", [this] { startFromList(int(random.bounded(4))); });
        add(open ? 1 : 5, "Resume", [this] { resume(); });
        if (program->glossaryWindow())
            add(2, "the glossary's Resume", [this] { glossaryResume(); });
        const auto* review = index()->findChild<QPushButton*>("b_Review");
        if (review->isVisible() && review->isEnabled() && !reviewing)
            add(3, "Review", [this] { beginReview(); });
        add(1, "Quit in the index", [this] { quitAndStart(false); });
        add(1, "kill -9", [this] { killAndStart(false); });
        if (open) add(1, "Continue and kill -9 at once", [this] { killAndStart(true); });

        int total = 0;
        for (const Choice& c : choices) total += c.weight;
        int pick = int(random.bounded(total));
        for (const Choice& c : choices) {
            if ((pick -= c.weight) >= 0) continue;
            act(QString("%1: %2").arg(n).arg(c.name), c.action);
            return;
        }
    }

    void act(const QString& name, const Action& action) {
        ++tally[name.section(": ", -1)];
        history << name;
        if (history.size() > 12) history.removeFirst();
        action();
        settle();
        if (failed()) return;
        check();
    }

    void fail(const QString& what) {
        if (!failed())
            fault = what + "\n  after: " + history.join(" | ") +
                    "\n  page: " + QString(page()).replace('\n', '|');
    }

    // ----- the student's actions and what the walk expects of each

    // A Continue by `control` (a button click, Enter in the box or on the page).
    void continueBy(const char* control) {
        if (QString(control) == "btn_Continue") {
            expectContinue([this] { inLesson<QPushButton>("btn_Continue")->click(); });
            return;
        }
        QWidget* widget = inLesson<QWidget>(control);
        expectContinue([widget] { QTest::keyClick(widget, Qt::Key_Return); });
    }

    // Enter on the focused control does what the control does.
    void enterOnFocus() {
        QWidget* focus = lesson()->focusWidget();
        if (!focus) return;
        const QString name = focus->objectName();
        const auto press = [focus] { QTest::keyClick(focus, Qt::Key_Return); };
        if (name == "btn_Back") return goBack(press);
        if (name == "btn_Index") return closeLesson("btn_Index");
        if (name == "btn_Quit") return quitAndStart(true);
        if (name == "btn_Glossary") return press();
        if (name.startsWith("p_Fontsize")) return press(); // the size changes
        expectContinue(press);
    }

    // What a Continue must do: judge the typed answer, or tell of an empty one once; in a
    // review ask the next question due or end it; a lesson left forward is scored first.
    void expectContinue(const Action& press) {
        const bool asking = state->AnswerPending;
        const QString typed = box();
        const QString before = page();
        const int lessonBefore = shownLesson;
        const bool reviewAnswered = reviewing && !asking;
        const QRegularExpressionMatch asked = lastQuestion(before);
        const std::size_t judgedBefore = judged.size();
        press();
        if (killing && !asking) return; // a flash may still run: nothing is shown before the kill
        if (!killing) settle();
        if (asking && typed.trimmed().isEmpty() && !emptyTold) { // (g)
            if (!state->AnswerPending || recordRows().size() != judgedBefore)
                return fail("(g) a single Enter judged an empty answer box");
            if (!page().endsWith(EmptyAnswerNotice()))
                return fail("(g) the empty answer box is not told on the page");
            emptyTold = true;
            return;
        }
        emptyTold = false;
        if (asking) {
            // Judged: no question waits, or the page's next one.
            if (state->AnswerPending && lastQuestion(page()).captured(1) == asked.captured(1))
                return fail(QString("(d) Continue did not judge the waiting answer \"%1\"%2")
                                .arg(typed, emptyTold ? " (empty told)" : ""));
            const QString id = asked.captured(1);
            const Question& q = course.questions.at(id);
            const bool right = typed.trimmed() == q.key;
            // Asked again in the review that missed it: kept, the schedule left as it was.
            const bool again = reviewing && !judgedInReview.insert(id).second;
            judged.push_back({typed, right, reviewing, id, again});
            if (!again) schedule(id, right, reviewing);
            if (!reviewing) lessonJudged[q.lesson][id] = right;
            return;
        }
        if (reviewAnswered) return reviewContinued();
        const QString after = page();
        const int score = scoreShown(after);
        if (score >= 0) return checkScore(lessonBefore, after);
        // Forward over a title: the next lesson begins; one left with judged questions was
        // scored on the way.
        const QRegularExpressionMatch name = PageName.match(after);
        if (name.hasMatch() && name.captured(1).toInt() == lessonBefore + 1) {
            if (PageName.match(before).hasMatch() && !lessonJudged[lessonBefore].empty())
                return fail("(b) a lesson with judged questions was left with no score");
            lessonJudged[lessonBefore + 1].clear();
        }
    }

    void schedule(const QString& id, bool right, bool review) {
        Due& due = dueToday[id];
        if (!right)
            due = {true, !review};
        else if (review || due.missedInLesson)
            due = {};
    }

    static QRegularExpressionMatch lastQuestion(const QString& text) {
        QRegularExpressionMatch last;
        for (auto it = QuestionName.globalMatch(text); it.hasNext();) last = it.next();
        return last;
    }

    // -1: no score on the page; else it is one.
    static int scoreShown(const QString& text) {
        if (text.startsWith("You answered all the questions")) return 1;
        if (text.startsWith("For maximum reinforcement")) return 0;
        if (CountSentence.match(text).hasMatch()) return 2;
        return -1;
    }

    // (b) The score of the lesson left equals its latest judgements since it began.
    void checkScore(int lessonLeft, const QString& text) {
        const auto& answers = lessonJudged[lessonLeft];
        int right = 0;
        for (const auto& [id, isRight] : answers) right += isRight ? 1 : 0;
        const int questions = int(answers.size());
        const QRegularExpressionMatch count = CountSentence.match(text);
        bool agrees = false;
        if (text.startsWith("You answered all")) agrees = questions > 0 && right == questions;
        if (text.startsWith("For maximum")) agrees = questions > 0 && right == 0;
        if (count.hasMatch())
            agrees = count.captured(1).toInt() == right && count.captured(2).toInt() == questions;
        if (!agrees)
            fail(QString("(b) lesson %1 scored \"%2\", its judgements: %3 of %4 right")
                     .arg(lessonLeft)
                     .arg(QString(text).replace('\n', '|'))
                     .arg(right)
                     .arg(questions));
    }

    void typeAnswer(bool right) {
        QWidget* focus = lesson()->focusWidget();
        const bool asking = state->AnswerPending;
        const QRegularExpressionMatch asked = lastQuestion(page());
        const QString text =
            right && asked.hasMatch() ? course.questions.at(asked.captured(1)).key : QString("zz");
        const QString boxBefore = box();
        if (!focus) return;
        QTest::keyClicks(focus, text);
        // (d) At a waiting question, what is typed is in the answer box, wherever the focus was.
        if (asking && box() != boxBefore + text)
            fail(QString("(d) typed \"%1\" with the focus on %2, the box holds \"%3\"")
                     .arg(text, focus->objectName(), box()));
    }

    void goBack(const Action& press = {}) {
        const bool back = !reviewing;
        if (press)
            press();
        else
            inLesson<QPushButton>("btn_Back")->click();
        if (back) emptyTold = false;
    }

    void closeLesson(const char* button) {
        if (button)
            inLesson<QPushButton>(button)->click();
        else
            lesson()->close();
        settle();
        endOfReview();
    }

    void endOfReview() {
        if (!reviewing) return;
        reviewing = false;
        shownLesson = lessonOfPage(lastPage);
        emptyTold = false;
    }

    void sizeKey() {
        const bool larger = state->LessonFontSize < 20 && random.bounded(2) == 0;
        QTest::keyClick(lesson(), larger ? Qt::Key_Plus : Qt::Key_Minus, Qt::ControlModifier);
    }

    void sizeMark() {
        const bool larger = state->LessonFontSize < 20 && random.bounded(2) == 0;
        auto* mark = inLesson<QLabel>(larger ? "p_Fontsize(1)" : "p_Fontsize(0)");
        switch (random.bounded(3)) {
        case 0:
            QTest::mouseClick(mark, Qt::LeftButton);
            break;
        case 1:
            mark->setFocus(); // where a screen reader's focus goes to hear the size
            QTest::keyClick(mark, Qt::Key_Return);
            break;
        default:
            mark->setFocus();
            QTest::keyClick(mark, Qt::Key_Space);
        }
    }

    void reading() {
        const char keys[] = {'N', 'E', 'S', 'W', 'V', 'A'};
        QTest::keyClick(lesson(), keys[random.bounded(6)], Qt::AltModifier);
    }

    void startFromList(int row) {
        if (reviewing) return; // the index waits while a review holds the lesson window
        QListWidget* lessons = list();
        lessons->setCurrentRow(row);
        if (random.bounded(2) == 0) {
            const QRect item = lessons->visualItemRect(lessons->item(row));
            QTest::mouseClick(lessons->viewport(), Qt::LeftButton, {}, item.center());
            QTest::mouseDClick(lessons->viewport(), Qt::LeftButton, {}, item.center());
        } else {
            lessons->setFocus();
            QTest::keyClick(lessons, Qt::Key_Return);
        }
        settle();
        lessonJudged[row + 1].clear(); // begun
        emptyTold = false;
        const QRegularExpressionMatch name = PageName.match(page());
        if (!name.hasMatch() || name.captured(1).toInt() != row + 1)
            fail(QString("(a) a start of lesson %1 shows another lesson's page").arg(row + 1));
    }

    void resume() {
        if (reviewing) return;
        index()->findChild<QPushButton*>("b_Resume")->click();
        emptyTold = false;
    }

    void glossaryResume() {
        if (!lesson()) emptyTold = false; // the window opens again on its page
        program->glossaryWindow()->findChild<QPushButton*>("Command1")->click();
    }

    void beginReview() {
        dueAtStart.clear();
        for (const auto& [id, due] : dueToday)
            if (due.due) dueAtStart.insert(id);
        askedInReview.clear();
        judgedInReview.clear();
        index()->findChild<QPushButton*>("b_Review")->click();
        settle();
        reviewing = true;
        emptyTold = false;
        checkReviewQuestion();
    }

    // (e) A review shows a question that was due.
    void checkReviewQuestion() {
        const QRegularExpressionMatch asked = lastQuestion(page());
        if (!state->AnswerPending || !asked.hasMatch())
            return fail("(e) the review shows no question");
        if (!dueAtStart.count(asked.captured(1)))
            return fail("(e) the review asks " + asked.captured(1) + ", which was not due");
        askedInReview.insert(asked.captured(1));
    }

    // (e) After a review's answer, Continue asks the next one due or ends the review.
    void reviewContinued() {
        if (!program->lessonSession().isReviewing()) {
            bool stillDue = false;
            for (const auto& [id, due] : dueToday) stillDue = stillDue || due.due;
            const QString said = dialogs.messages.isEmpty() ? QString() : dialogs.messages.last();
            if (stillDue ? !said.startsWith("This review is over.")
                         : said != "No more questions to review.")
                return fail("(e) the review ended saying \"" + said + "\"");
            for (const QString& id : dueAtStart)
                if (!askedInReview.count(id))
                    return fail("(e) the review ended with " + id + " due and not asked");
            endOfReview();
            return;
        }
        checkReviewQuestion();
    }

    void quitAndStart(bool fromLesson) {
        if (fromLesson)
            inLesson<QPushButton>("btn_Quit")->click();
        else
            index()->findChild<QPushButton*>("bQuit")->click();
        settle();
        endOfReview();
        // The saved caption names the lesson of the page the student was on.
        const QByteArray ini = contents(folder + "/Lumetrix.INI");
        const int lessonSaved = lessonOfPage(lastPage);
        if (lessonSaved > 0 &&
            !ini.contains("Lesson Caption=" + Titles[lessonSaved - 1].toUtf8() + "\r\n"))
            return fail("(a) the saved Lesson Caption names another lesson: " + QString(ini));
        if (recordRows() != judged) return fail("(c) the record differs after Quit");
        restart(false);
    }

    // A kill -9: the files as they are now are all that the next start finds. Right after a
    // Continue, before the page is painted: its judgement and its place are not saved yet.
    void killAndStart(bool rightAfterContinue) {
        if (rightAfterContinue) {
            killing = true;
            continueBy("btn_Continue");
            killing = false;
        }
        closeRecord();
        const QString kept = folder + "/killed";
        QDir(kept).removeRecursively();
        QDir().mkpath(kept);
        const QStringList files{"Lumetrix.INI", "record.sqlite", "record.sqlite-wal"};
        for (const QString& name : files) QFile::copy(folder + '/' + name, kept + '/' + name);
        program.reset(); // what it does on the way out is undone below
        for (const QString& name : files + QStringList{"record.sqlite-shm"})
            QFile::remove(folder + '/' + name);
        for (const QString& name : files) QFile::copy(kept + '/' + name, folder + '/' + name);
        reviewing = false;
        restart(true);
    }

    // A new start and Resume: (f) the same page after a quit, after a kill that page or the one
    // before; (c) the record holds every judgement (after a kill, the last one may be lost).
    void restart(bool killed) {
        if (program) {
            closeRecord();
            program.reset();
        }
        start();
        const std::vector<Row> rows = recordRows();
        const bool lostLast =
            killed && !judged.empty() && rows == std::vector<Row>(judged.begin(), judged.end() - 1);
        if (rows != judged && !lostLast)
            return fail(QString("(c) the record holds %1 judgements, %2 were made")
                            .arg(rows.size())
                            .arg(judged.size()));
        if (lostLast) judged.pop_back();
        dueToday.clear();
        for (const Row& row : judged)
            if (!row.again) schedule(row.question, row.right, row.review);
        index()->findChild<QPushButton*>("b_Resume")->click();
        settle();
        const QRegularExpressionMatch name = PageName.match(page());
        const QString resumed = name.hasMatch() ? name.captured(0) : QString();
        if (resumed != lastPage && !(killed && resumed == pageBefore))
            return fail(QString("(f) Resume shows %1 after %2; the page was %3, before it %4")
                            .arg(resumed, killed ? "a kill" : "Quit", lastPage, pageBefore));
        if (killed && resumed == pageBefore) pageBefore.clear();
    }

    int lessonOfPage(const QString& name) const {
        const QRegularExpressionMatch match = PageName.match(name);
        return match.hasMatch() ? match.captured(1).toInt() : 0;
    }

    // ----- what must always hold
    void check() {
        const QRegularExpressionMatch name = PageName.match(page());
        if (lesson() && name.hasMatch()) {
            shownLesson = name.captured(1).toInt();
            if (!reviewing && name.captured(0) != lastPage) {
                pageBefore = lastPage;
                lastPage = name.captured(0);
            }
        }
        if (shownLesson == 0) return;
        if (program->lessonSession().isReviewing() != reviewing)
            return fail(QString("the review is %1, the walk thought otherwise")
                            .arg(reviewing ? "over" : "running"));
        // (a) The caption, the lesson number and the list name the lesson holding the page.
        const QString title = Titles[shownLesson - 1];
        const QString caption = lesson() ? lesson()->windowTitle() : title;
        const bool named = caption == title || (reviewing && caption.startsWith(title + " - "));
        if (lesson() && !lesson()->isFlashing() && !named)
            return fail("(a) the caption is " + lesson()->windowTitle() + ", the page " + title +
                        "'s");
        if (state->LessonNumber != shownLesson)
            return fail(QString("(a) LessonNumber is %1, the page lesson %2's")
                            .arg(state->LessonNumber)
                            .arg(shownLesson));
        if (state->LessonCaption != title)
            return fail("(a) LessonCaption is " + state->LessonCaption);
        if (list()->currentRow() != shownLesson - 1)
            return fail(QString("(a) the list selects row %1, the page is lesson %2's")
                            .arg(list()->currentRow())
                            .arg(shownLesson));
        // (c) The record holds exactly the judgements made, the last once its page is shown.
        const std::vector<Row> rows = recordRows();
        if (rows != judged)
            return fail("(c) the record holds " + listed(rows) + "; made: " + listed(judged));
    }

    static QString listed(const std::vector<Row>& rows) {
        QStringList all;
        for (const Row& row : rows)
            all << QString("%1:%2%3").arg(row.typed, row.right ? "right" : "wrong",
                                          row.review ? ":review" : "");
        return all.join(' ');
    }

    QString folder;
    QRandomGenerator random;
    WalkCourse course;
    FakeDialogs dialogs;
    std::unique_ptr<ProgramState> state;
    std::unique_ptr<Program> program;
    QSqlDatabase record;
    QStringList history;

    // The walk's own account.
    std::map<int, std::map<QString, bool>> lessonJudged; // since each lesson began, this run
    // Each question due for review today: a wrong answer makes it due; a right one in a review
    // takes it to a later day, one in a lesson only when the miss was in a lesson.
    struct Due {
        bool due = false;
        bool missedInLesson = false;
    };
    std::map<QString, Due> dueToday;
    std::vector<Row> judged;      // every judgement, in order
    QString lastPage, pageBefore; // the pages shown outside reviews, newest first
    int shownLesson = 0;
    bool emptyTold = false;
    bool reviewing = false;
    bool killing = false; // the action ends in a kill: nothing runs after it
    std::set<QString> dueAtStart, askedInReview, judgedInReview;
};
} // namespace

class TestSessionWalk : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void walk_data();
    void walk();
};

void TestSessionWalk::initTestCase() {
    Appearance::SetUp(*qApp);
    TblForm::setFlashPauses(0, 0);
}

void TestSessionWalk::walk_data() {
    QTest::addColumn<quint32>("seed");
    if (qEnvironmentVariableIsSet("LUMETRIX_WALK_SEED")) {
        QTest::newRow("given seed") << qEnvironmentVariable("LUMETRIX_WALK_SEED").toUInt();
        return;
    }
    for (const quint32 seed : {20270104u, 32u}) QTest::addRow("seed %u", seed) << seed;
}

void TestSessionWalk::walk() {
    QFETCH(quint32, seed);
    QTemporaryDir dir;
    Walk student(dir.path(), seed);
    student.run(walkActions());
    QStringList taken;
    for (const auto& [name, times] : student.tally) taken << QString("%1 %2").arg(times).arg(name);
    qInfo("%s", qPrintable(taken.join(", ")));
    QVERIFY2(!student.failed(), qPrintable(student.fault));
}

QTEST_MAIN(TestSessionWalk)
#include "test_sessionwalk.moc"
