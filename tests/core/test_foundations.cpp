// The first course, L1BASIC1 and L1BASIC2: the checker finds nothing in it, what its text says
// of each deal holds double dummy (courses/claims.tsv), each deal is a board of the dealer
// script beside it, and every question takes its answer however a player writes it.
#include "ToolRun.h"
#include "core/bridge/AnswerReading.h"
#include "core/course/CourseLine.h"
#include "core/lesson/CourseInstall.h"
#include "core/lesson/IndexScreen.h"
#include "core/lesson/ProgramState.h"

#include <QDir>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QtTest>
#include <memory>

namespace {
const QString CourseFolder = QStringLiteral(SOURCE_DIR "/courses/");
const QStringList Courses{"L1BASIC1.lmc", "L1BASIC2.lmc"};

using Player = CoursePlayer;

struct Run {
    int status = -1;
    QString out;
    QString errors;
};

Run run(const QString& program, const QStringList& arguments) {
    const ToolRun r = RunTool(program, arguments);
    return {r.status, QString::fromUtf8(r.out), r.errors};
}

std::unique_ptr<ProgramState> loaded(const QString& name) {
    auto course = std::make_unique<ProgramState>();
    IndexScreen index;
    course->CoursePath = CourseFolder;
    course->CourseName = name;
    if (!LoadCourse(*course, index).ok) qFatal("%s does not load", qPrintable(name));
    return course;
}

// The ways a player writes `key`, the key itself first: in small letters, with blanks around
// it and a full stop after it, and as bridge players write its call or card.
QStringList spellings(const QString& key) {
    QStringList ways{key, key.toLower(), "  " + key + " ", key + "."};
    static const QString letters = QStringLiteral("CDHS"), symbols = QStringLiteral("♣♦♥♠");
    const auto symbol = [&](QChar letter) { return QString(symbols[letters.indexOf(letter)]); };
    const AnswerReading reading = ReadAnswer(key);
    if (reading.kind == AnswerReading::Kind::Call && key == "Pass") {
        ways << "p"
             << "P"
             << "PASS";
    } else if (reading.kind == AnswerReading::Kind::Call && key.size() >= 2 && key[0].isDigit()) {
        const QString level = key.left(1), strain = key.mid(1);
        ways << level + " " + strain.toLower();
        if (strain == "NT")
            ways << level + "N" << level + " nt";
        else
            ways << level + symbol(strain[0]);
    } else if (reading.kind == AnswerReading::Kind::Call) {
        ways << (key == "X" ? QStringList{"x", "Dbl", "double"} : QStringList{"xx", "Redouble"});
    } else if (reading.kind == AnswerReading::Kind::Card) {
        const QChar suit = key[0];
        const QString rank = key.mid(1);
        ways << symbol(suit) + rank << QString(suit).toLower() + rank.toLower();
        // A digit before a suit reads as a call ("3D"): only an honour may come first.
        if (!rank[0].isDigit()) ways << rank + suit << rank + symbol(suit) << rank.toLower() + suit;
        if (rank == "10") ways << QString(suit) + "T" << QString(suit).toLower() + "t";
    } else if (key == "Yes" || key == "No") {
        ways << key.left(1) << key.left(1).toLower() << key.toUpper();
    }
    return ways;
}

// What a student types at one question, and what the judgement should be.
struct Attempt {
    QString typed;
    QString grade;   // as lmc play gives it: "right", "acceptable" or "wrong"
    QString comment; // words the feedback should hold
};

// The attempts at the question of the answer line at `line`: its key written every way, each
// other right answer, each acceptable one and each foreseen wrong one.
QList<Attempt> attempts(const ProgramState& course, int line) {
    QList<Attempt> all;
    for (const QString& way : spellings(CourseLine::read(course.line(line)).key))
        all.append({way, "right", QString()});
    const AnswerGroup group = ReadAnswerGroup(line, [&](int n) { return course.line(n); });
    for (const AnswerChoice& choice : group.choices) {
        switch (choice.kind) {
        case AnswerChoice::Kind::Right:
            for (const QString& way : spellings(choice.key).mid(0, 2))
                all.append({way, "right", QString()});
            break;
        case AnswerChoice::Kind::Acceptable:
            all.append({choice.key, "acceptable", choice.comment});
            break;
        case AnswerChoice::Kind::Wrong:
            all.append({choice.key, "wrong", choice.comment});
            break;
        case AnswerChoice::Kind::Hint:
            break;
        }
    }
    return all;
}

// The double-dummy tricks of each deal of `course`, by the deal as lmc pbn writes it: "N NT"
// (declarer, strain) to tricks.
QMap<QString, QMap<QString, int>> analysed(const QString& course) {
    const Run pbn = run(LMC_PATH, {"pbn", "--dd", course});
    if (pbn.status != 0) qFatal("lmc pbn --dd %s: %s", qPrintable(course), qPrintable(pbn.errors));
    QMap<QString, QMap<QString, int>> deals;
    static const QRegularExpression deal(QStringLiteral("\\[Deal \"([^\"]+)\"\\]")),
        row(QStringLiteral("^([NESW]) +(NT|[SHDC]) +(\\d+)\\r?$"),
            QRegularExpression::MultilineOption);
    for (const QString& game : pbn.out.split(QStringLiteral("[Event ")).mid(1)) {
        QMap<QString, int>& tricks = deals[deal.match(game).captured(1)];
        for (const QRegularExpressionMatch& m : row.globalMatch(game))
            tricks[m.captured(1) + ' ' + m.captured(2)] = m.captured(3).toInt();
    }
    return deals;
}

// Whether `tricks` bear out what the claims table says of `contract`: that many tricks, or
// that it makes or fails.
bool bearsOut(int tricks, const QString& contract, const QString& result) {
    const int needed = contract.left(1).toInt() + 6;
    if (result == "makes") return tricks >= needed;
    if (result == "fails") return tricks < needed;
    return tricks == result.toInt();
}
} // namespace

class TestFoundations : public QObject {
    Q_OBJECT
private slots:
    void checkFindsNothing_data();
    void checkFindsNothing();
    void claimsHold();
    void dealsComeFromTheirScripts();
    void answersAsPlayersWriteThem_data();
    void answersAsPlayersWriteThem();
    void scoreAdviceOfAFirstCourse_data();
    void scoreAdviceOfAFirstCourse();
};

void TestFoundations::checkFindsNothing_data() {
    QTest::addColumn<QString>("course");
    for (const QString& course : Courses) QTest::newRow(qPrintable(course)) << course;
}

void TestFoundations::checkFindsNothing() {
    QFETCH(QString, course);
    const Run check = run(LMC_PATH, {"check", "--werror", CourseFolder + course});
    QCOMPARE(check.out, QString("0 errors, 0 warnings\n"));
    QCOMPARE(check.errors, QString());
    QCOMPARE(check.status, 0);
}

void TestFoundations::claimsHold() {
    QFile table(CourseFolder + "claims.tsv");
    QVERIFY(table.open(QIODevice::ReadOnly | QIODevice::Text));
    QMap<QString, QMap<QString, QMap<QString, int>>> deals; // course, deal, declarer and strain
    for (const QString& course : Courses) deals[course] = analysed(CourseFolder + course);
    QMap<QString, QSet<QString>> claimed;
    QStringList faults;
    const QStringList lines = QString::fromUtf8(table.readAll()).split(u'\n', Qt::SkipEmptyParts);
    for (const QString& line : lines) {
        if (line.startsWith(u'#') || line.startsWith(QLatin1String("course\t"))) continue;
        const QStringList cells = line.split(u'\t');
        if (cells.size() != 6) {
            faults << "not six cells: " + line;
            continue;
        }
        const QString &course = cells[0], &deal = cells[2], &contract = cells[3],
                      &declarer = cells[4], &result = cells[5];
        const QString strain = contract.mid(1);
        if (!deals[course].contains(deal)) {
            faults << "no such deal in " + course + ": " + deal;
            continue;
        }
        claimed[course] << deal;
        const int tricks = deals[course][deal].value(declarer + ' ' + strain, -1);
        if (!bearsOut(tricks, contract, result))
            faults << QString("%1 (%2): %3 by %4 %5, but takes %6 tricks: %7")
                          .arg(course, cells[1], contract, declarer, result)
                          .arg(tricks)
                          .arg(deal);
    }
    for (const QString& course : Courses) {
        QVERIFY2(deals[course].size() >= 20, qPrintable(course)); // the solver read them all
        for (const QString& deal : deals[course].keys())
            if (!claimed[course].contains(deal)) faults << "no claim for " + course + ": " + deal;
    }
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
}

void TestFoundations::dealsComeFromTheirScripts() {
    QVERIFY2(QFile::exists(DEALER), "the bridge hand generator is not installed; "
                                    "scripts/install-deps.sh dealer installs it");
    static const QRegularExpression deal(QStringLiteral("\\[Deal \"([^\"]+)\"\\]")),
        seed(QStringLiteral("^# seed (\\d+)$"), QRegularExpression::MultilineOption);
    QSet<QString> dealt;
    const QDir scripts(CourseFolder + "deals");
    const QStringList names = scripts.entryList({"*.dl"}, QDir::Files, QDir::Name);
    QVERIFY(!names.isEmpty());
    for (const QString& name : names) {
        QFile script(scripts.filePath(name));
        QVERIFY(script.open(QIODevice::ReadOnly));
        const QString number = seed.match(QString::fromUtf8(script.readAll())).captured(1);
        QVERIFY2(!number.isEmpty(), qPrintable(name + " names no seed"));
        const Run boards = run(DEALER, {"-s", number, scripts.filePath(name)});
        QCOMPARE(boards.status, 0);
        for (const QRegularExpressionMatch& m : deal.globalMatch(boards.out))
            dealt << m.captured(1);
    }
    for (const QString& course : Courses) {
        const Run pbn = run(LMC_PATH, {"pbn", CourseFolder + course});
        QCOMPARE(pbn.status, 0);
        for (const QRegularExpressionMatch& m : deal.globalMatch(pbn.out))
            QVERIFY2(dealt.contains(m.captured(1)), qPrintable(course + ": " + m.captured(1)));
    }
}

void TestFoundations::answersAsPlayersWriteThem_data() {
    checkFindsNothing_data();
}

// The course is played through again and again, each time answering every question with the
// next of its attempts, until every attempt at every question has been judged.
void TestFoundations::answersAsPlayersWriteThem() {
    QFETCH(QString, course);
    const std::unique_ptr<ProgramState> text = loaded(course);
    QMap<int, QList<Attempt>> questions;
    for (int line = 1; line <= text->LineCount; ++line)
        if (CourseLine::read(text->line(line)).kind == CourseLine::Kind::Answer)
            questions[line] = attempts(*text, line);
    QVERIFY(!questions.isEmpty());
    qsizetype rounds = 0;
    for (const QList<Attempt>& tries : questions) rounds = qMax(rounds, tries.size());

    QStringList faults;
    for (qsizetype round = 0; round < rounds; ++round) {
        Player player(CourseFolder + course);
        QSet<int> asked;
        for (int steps = 0; player.screen["message"].isNull(); ++steps) {
            QVERIFY2(steps < 1000, "the course never reaches its end");
            if (!player.screen["pending"].toBool()) {
                player.act("continue");
                continue;
            }
            const int line = player.screen["line"].toInt();
            QVERIFY2(questions.contains(line), qPrintable(text->line(line)));
            asked << line;
            const QList<Attempt>& tries = questions[line];
            const Attempt& attempt = tries[round % tries.size()];
            player.act("type " + attempt.typed);
            const QJsonObject judged = player.act("enter");
            const QString grade = judged["grade"].toString(),
                          feedback = judged["feedback"].toString();
            if (grade != attempt.grade || !feedback.contains(attempt.comment))
                faults << QString("line %1, \"%2\": %3, %4")
                              .arg(line)
                              .arg(attempt.typed, grade, feedback);
        }
        QCOMPARE(player.screen["message"].toString(),
                 QString("End of this course. Return to Index."));
        QCOMPARE(asked.size(), questions.size()); // every question is on the course's way
    }
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
}

void TestFoundations::scoreAdviceOfAFirstCourse_data() {
    checkFindsNothing_data();
}

// Both files' names begin with "L1": a student who gets most of a lesson wrong is told to
// repeat it.
void TestFoundations::scoreAdviceOfAFirstCourse() {
    QFETCH(QString, course);
    const std::unique_ptr<ProgramState> text = loaded(course);
    Player player(CourseFolder + course);
    bool first = true;
    for (int steps = 0; !player.screen["text"].toString().contains("In this lesson"); ++steps) {
        QVERIFY2(steps < 200, "the first lesson never ends");
        if (!player.screen["pending"].toBool()) {
            player.act("continue");
            continue;
        }
        const QString key = CourseLine::read(text->line(player.screen["line"].toInt())).key;
        player.act("type " + (first ? key : QString("none of these")));
        player.act("enter");
        first = false;
    }
    QVERIFY2(player.screen["text"].toString().contains(
                 "Because this course covers the essentials, it's a good idea to repeat the "
                 "lessons until you get all the answers right."),
             qPrintable(player.screen["text"].toString()));
}

QTEST_GUILESS_MAIN(TestFoundations)
#include "test_foundations.moc"
