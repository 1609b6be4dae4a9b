// The lesson session: the lesson's name after every way of moving, each lesson's own score,
// a list start as a start, the one Continue with its empty-answer notice, and a review's steps.
#include "TestFiles.h"
#include "core/lesson/CourseInstall.h"
#include "core/lesson/ProgramState.h"
#include "core/lesson/Session.h"

#include <QtTest>

namespace {
// Four lessons: One asks two questions on two pages, Two one after a page that shows South's
// hand, Three one on its title page beside West's hand, Four one; Four's title line stands three
// lines below the separator, so the search for a title page above its first page finds
// Three's.
const QStringList Body{"",       "One:", "",       "[N",         "S AKQ", "",    "Q1?",  "A: Yes",
                       "//",     "",     "Q2?",    "A: No",      "//",    "",    "Two:", "",
                       "[S",     "S 2",  "",       "Two's hand", "//",    "",    "Q3?",  "A: Pass",
                       "//",     "",     "Three:", "",           "[W",    "W 3", "",     "Q4?",
                       "A: Yes", "//",   "",       "",           "Four:", "",    "Q5?",  "A: No",
                       "//",     "",     "[End]"};

class Log : public AnswerLog {
public:
    void judged(const Judgement& judgement) override { judgements.push_back(judgement); }
    std::vector<Judgement> judgements;
};

struct Student {
    Student() {
        state.CoursePath = "/nowhere/";
        state.CourseName = "COURSE.LMC";
        const QStringList file =
            QStringList{"Course", "x", "One", "Two", "Three", "Four", "//"} + Body;
        if (!LoadCourseText(state, index, file.join("\r\n").toUtf8()).ok)
            qFatal("the session's course does not load");
        session.setAnswerLog(&log);
        session.onPlaceChanged([this] { ++placeChanges; });
    }
    Student& answer(const QString& typed) {
        session.setAnswer(typed);
        session.continueLesson();
        return *this;
    }
    Student& next() {
        session.continueLesson();
        return *this;
    }
    // The lesson shown, as each place that names it names it.
    QString named() const {
        return QString("%1 %2 %3")
            .arg(state.LessonNumber)
            .arg(state.LessonCaption)
            .arg(session.screen().caption);
    }
    QString text() const { return QString(session.screen().text).replace('\r', '|'); }

    ProgramState state;
    IndexScreen index;
    Session session{state};
    Log log;
    int placeChanges = 0;
};
} // namespace

class TestSession : public QObject {
    Q_OBJECT
private slots:
    void nameFollowsTheLessonShown_data();
    void nameFollowsTheLessonShown();
    void listStartBeginsOnAnEmptyTable();
    void scoreCountsTheLessonsOwnQuestions_data();
    void scoreCountsTheLessonsOwnQuestions();
    void reviewAnswersCountInNoLesson();
    void emptyAnswerIsToldBeforeItIsJudged();
    void judgementsAreToldAtTheStepsEnd();
    void reviewContinuesToTheNextQuestionOrEnds();
};

void TestSession::nameFollowsTheLessonShown_data() {
    QTest::addColumn<QString>("actions"); // s N: list start of row N; c: Continue; y, n: answer;
                                          // b: Go Back; r: Resume; o: reopened window
    QTest::addColumn<QString>("named");
    QTest::newRow("a list start") << "s2"
                                  << "3 Three Three";
    QTest::newRow("Continue into the next lesson") << "s0 y c n c c"
                                                   << "2 Two Two";
    QTest::newRow("Go Back into the one before") << "s1 b"
                                                 << "1 One One";
    QTest::newRow("a list start, an answer, Resume") << "s2 y r"
                                                     << "3 Three Three";
    QTest::newRow("a list start, then the window opened again") << "s1 c o"
                                                                << "2 Two Two";
    QTest::newRow("a later list start of an earlier lesson") << "s2 s0"
                                                             << "1 One One";
}

void TestSession::nameFollowsTheLessonShown() {
    QFETCH(QString, actions);
    QFETCH(QString, named);
    Student student;
    for (const QString& action : actions.split(' ')) {
        if (action.startsWith('s')) student.session.startLesson(action.mid(1).toInt());
        if (action == "c") student.next();
        if (action == "y" || action == "n") student.answer(action);
        if (action == "b") student.session.goBack();
        if (action == "r") student.session.resume(student.index);
        if (action == "o") student.session.reopen();
    }
    QCOMPARE(student.named(), named);
}

// Lesson Four's title line is no title page (its separator stands three lines above): started
// from the list, it shows no hand of lesson Three.
void TestSession::listStartBeginsOnAnEmptyTable() {
    Student student;
    student.session.startLesson(2);
    QCOMPARE(student.session.screen().hands[1], QString("W 3\r\r"));
    student.session.startLesson(3);
    QCOMPARE(student.text(), QString("Q5?|"));
    for (const QString& hand : student.session.screen().hands) QCOMPARE(hand, QString());
    QCOMPARE(student.named(), QString("4 Four Four"));
}

void TestSession::scoreCountsTheLessonsOwnQuestions_data() {
    QTest::addColumn<QString>("actions"); // as above; t: Continue to the next title's score
    QTest::addColumn<QString>("score");
    const QString oneOfTwo = "In this lesson, you answered 1 out of 2 questions correctly.|";
    // One's first question wrong, its second right; after Two's title, Go Back into One and the
    // second answered again: the first still stands wrong.
    QTest::newRow("Go Back into a lesson and one answer again") << "s0 n c n c c b n c" << oneOfTwo;
    // Lesson One answered, then Two started from the list: Two's own question alone.
    QTest::newRow("another lesson started from the list")
        << "s0 y c n c s1 c p c"
        << "You answered all the questions in this lesson correctly. "
           "You are ready for the next lesson.";
    // Started again from the list: the answers before the start count no more.
    QTest::newRow("a lesson started again") << "s0 n c n c s0 y c"
                                            << "";
    // Resume does not begin the lesson again: the first answer still counts.
    QTest::newRow("Resume keeps the count") << "s0 n c r n c" << oneOfTwo;
}

void TestSession::scoreCountsTheLessonsOwnQuestions() {
    QFETCH(QString, actions);
    QFETCH(QString, score);
    Student student;
    for (const QString& action : actions.split(' ')) {
        if (action.startsWith('s')) student.session.startLesson(action.mid(1).toInt());
        if (action == "c") student.next();
        if (action.size() == 1 && QString("ynp").contains(action)) student.answer(action);
        if (action == "b") student.session.goBack();
        if (action == "r") student.session.resume(student.index);
    }
    if (score.isEmpty()) {
        // Lesson One begun anew: only the answer after the start.
        QCOMPARE(student.state.QuestionCount, 1);
        QCOMPARE(student.state.RightCount, 1);
        return;
    }
    QCOMPARE(student.text(), score);
}

void TestSession::reviewAnswersCountInNoLesson() {
    Student student;
    student.session.startLesson(0);
    student.answer("n"); // Q1 wrong
    const int place = student.state.CurrentLine;
    QVERIFY(student.session.beginReview([line = 8]() mutable { return std::exchange(line, 0); }));
    QCOMPARE(student.text(), QString("Q1?|"));
    student.answer("y");
    QCOMPARE(student.log.judgements.back().review, true);
    student.next(); // no more: the review ends, and the place comes back
    QVERIFY(!student.session.isReviewing());
    QCOMPARE(student.state.CurrentLine, place);
    QCOMPARE(student.state.LessonJudgements[1], (std::map<int, bool>{{8, false}}));
}

void TestSession::emptyAnswerIsToldBeforeItIsJudged() {
    Student student;
    student.session.startLesson(0);
    QVERIFY(student.state.AnswerPending);
    student.answer("");
    QVERIFY(student.state.AnswerPending);
    QVERIFY(student.log.judgements.empty());
    QCOMPARE(student.text(), "Q1?||" + EmptyAnswerNotice());
    QCOMPARE(student.session.screen().focus, LessonScreen::Focus::Answer);

    // Typed after all: judged as typed, and the notice leaves the page.
    student.answer("y");
    QCOMPARE(student.log.judgements.size(), std::size_t(1));
    QCOMPARE(student.log.judgements[0].typed, QString("y"));
    QCOMPARE(student.text(), QString("Q1?|Right -  Yes ||<continued>"));

    // A second Enter on an empty box judges it.
    student.next().answer("").answer("");
    QCOMPARE(student.log.judgements.size(), std::size_t(2));
    QCOMPARE(student.log.judgements[1].typed, QString());
    QCOMPARE(student.log.judgements[1].grade, Grade::Wrong);
}

// The record hears of a judgement once the step that made it is over, before the place is told.
void TestSession::judgementsAreToldAtTheStepsEnd() {
    Student student;
    std::vector<std::size_t> heardAtPlace;
    student.session.onPlaceChanged([&] { heardAtPlace.push_back(student.log.judgements.size()); });
    student.session.startLesson(0);
    student.answer("y");
    QCOMPARE(heardAtPlace, (std::vector<std::size_t>{0, 1}));
    QCOMPARE(student.log.judgements[0].answerLine, 8);
}

void TestSession::reviewContinuesToTheNextQuestionOrEnds() {
    Student student;
    student.session.startLesson(1);
    int ended = 0;
    student.session.onReviewEnded([&] { ++ended; });
    std::vector<int> due{8, 24};
    QVERIFY(student.session.beginReview([&] {
        if (due.empty()) return 0;
        const int line = due.front();
        due.erase(due.begin());
        return line;
    }));
    QCOMPARE(student.named(), QString("1 One One"));
    student.session.goBack(); // a review shows one page
    QCOMPARE(student.text(), QString("Q1?|"));
    student.answer("y").next();
    QCOMPARE(student.named(), QString("2 Two Two"));
    QCOMPARE(student.text(), QString("Q3?|"));
    student.answer("p").next();
    QCOMPARE(ended, 1);
    QCOMPARE(student.named(), QString("2 Two Two")); // back where the review began
    QVERIFY(!student.session.isReviewing());
}

QTEST_APPLESS_MAIN(TestSession)
#include "test_session.moc"
