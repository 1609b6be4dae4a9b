// The sample course, played from its first page to its end, and the program's own files.
#include "ToolRun.h"
#include "core/course/CourseLine.h"
#include "core/lesson/CourseInstall.h"
#include "core/lesson/ProgramState.h"
#include "core/lesson/SavedState.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

namespace {
// Ends in a slash because file and picture names are appended to it directly. SOURCE_DIR is a
// string literal set by the build, joined here at compile time.
const QString courseFolder = QStringLiteral(SOURCE_DIR "/courses/");

using Player = CoursePlayer;
} // namespace

// Plays the sample course through CoursePlayer, reading the state after each action from its JSON
// screen, and checks separately how the program's folder is chosen. The playing tests also load
// the course into a ProgramState of their own, only to look up the answer line the player is
// waiting at and the list of lessons.
class TestSampleCourse : public QObject {
    Q_OBJECT
private slots:
    void playsToTheEnd();
    void answersTakenAsPlayersWriteThem();
    void programFolderFound_data();
    void programFolderFound();
};

// Continues or answers until a message appears, gathering pictures, flashes and right answers on
// the way, and compares the totals only once the end is reached.
void TestSampleCourse::playsToTheEnd() {
    ProgramState course;
    IndexScreen index;
    course.CoursePath = courseFolder;
    course.CourseName = "L1START.lmc";
    QVERIFY(LoadCourse(course, index).ok);
    QVERIFY(index.Lessons.size() >= 5);

    Player player(courseFolder + "L1START.lmc");
    int questions = 0, right = 0, flashes = 0, steps = 0;
    QSet<QString> pictures;
    while (player.screen["message"].isNull()) {
        // Bounds the loop, so that a course that goes round in circles fails the test and does not
        // hang it.
        QVERIFY2(++steps < 500, "the course never reaches its end");
        const QJsonObject& shown = player.screen;
        if (!shown["picture"].isNull()) pictures << shown["picture"].toString();
        if (shown["pending"].toBool()) {
            // Every other question answered right, the rest wrong.
            const QString answerLine = course.line(shown["line"].toInt());
            const int dot = answerLine.indexOf('.');
            // Takes what lies between "A: " and the first full stop, or the line's end. In "A:
            // Pass. More" the stop is at 7, so 7 - 3 = 4 characters give "Pass".
            const QString key = answerLine.mid(3, (dot < 0 ? answerLine.size() : dot) - 3);
            player.act("type " + (questions++ % 2 == 0 ? key.toLower() : QString("wrong")));
            right += player.act("enter")["text"].toString().contains("Right") ? 1 : 0;
            continue;
        }
        flashes += player.act("continue")["flashed"].toBool() ? 1 : 0;
    }
    QCOMPARE(player.screen["message"].toString(), QString("End of this course. Return to Index."));
    QCOMPARE(course.line(player.screen["line"].toInt()), QString("[End]"));
    QVERIFY(questions >= 12);
    // The first, third, fifth and so on are answered right, so an odd total has one more right
    // than wrong: 13 questions give 7.
    QCOMPARE(right, (questions + 1) / 2);
    QCOMPARE(flashes, int(index.Lessons.size()) - 1); // every lesson after the first
    QVERIFY(pictures.size() >= 2);
    for (const QString& picture : pictures)
        QVERIFY2(QFileInfo(courseFolder + picture).isFile(), qPrintable(picture));
}

// Each question answered as a player writes the answer by hand, never as the key is spelt.
void TestSampleCourse::answersTakenAsPlayersWriteThem() {
    const QMap<QString, QString> written{
        {"13", " 13"},    {"Yes", "y"},       {"10", "10."}, {"14", "14 "}, {"12", "012"},
        {"No", "no"},     {"1S", "1 s"},      {"1NT", "1n"}, {"Pass", "p"}, {"2S", "2\u2660"},
        {"3NT", "3 N T"}, {"West", " west."}, {"7", "7 ."}};
    ProgramState course;
    IndexScreen index;
    SetCourseFromPath(course, courseFolder + "L1START.lmc");
    QVERIFY(LoadCourse(course, index).ok);
    Player player(courseFolder + "L1START.lmc");
    int questions = 0;
    // Counts continues and answers alike, as the loop's increment runs after the early continue
    // too.
    for (int steps = 0; player.screen["message"].isNull(); ++steps) {
        QVERIFY2(steps < 500, "the course never reaches its end");
        if (!player.screen["pending"].toBool()) {
            player.act("continue");
            continue;
        }
        const QString key = CourseLine::read(course.line(player.screen["line"].toInt())).key;
        // A question added to the course with a new key fails here until a hand-written form is
        // added to the table above.
        QVERIFY2(written.contains(key), qPrintable("no hand-written form for " + key));
        player.act("type " + written[key]);
        const QJsonObject judged = player.act("enter");
        // The grade itself is compared, so a form accepted with any lesser grade fails.
        QVERIFY2(judged["grade"].toString() == "right", qPrintable(key + ": " + written[key]));
        ++questions;
    }
    QVERIFY(questions >= 12);
}

void TestSampleCourse::programFolderFound_data() {
    // The executable's folder is relative to the temporary folder, the data folder to the
    // executable's.
    QTest::addColumn<QString>("executableFolder");
    QTest::addColumn<QString>("dataFolder");
    // An empty data folder stands for the one this build was configured with.
    QTest::newRow("as configured") << "bin"
                                   << "";
    QTest::newRow("usual layout") << "bin"
                                  << "../share/lumetrix";
    QTest::newRow("data folder of its own") << "games"
                                            << "../lib/lumetrix-data/lumetrix";
    QTest::newRow("executable deeper down") << "lib/lumetrix/bin"
                                            << "../../../share/lumetrix";
}

void TestSampleCourse::programFolderFound() {
    QFETCH(QString, executableFolder);
    QFETCH(QString, dataFolder);
    // An empty data folder uses the call without that argument, so the configured default is
    // tested as well.
    const auto find = [&](const QString& bin) {
        return dataFolder.isEmpty() ? FindProgramFolder(bin) : FindProgramFolder(bin, dataFolder);
    };
    QTemporaryDir dir;
    const QString bin = dir.filePath(executableFolder);
    // Resolves the ".." parts, so that "lib/lumetrix/bin" with "../../../share/lumetrix" gives
    // "share/lumetrix" under the temporary folder. The comparison below needs this plain form.
    const QString data =
        QDir::cleanPath(bin + '/' + (dataFolder.isEmpty() ? InstalledDataFolder() : dataFolder));
    QVERIFY(QDir().mkpath(bin));
    QVERIFY(QDir().mkpath(data));
    // Installed: nothing of the program's beside the executable.
    QCOMPARE(find(bin), bin + '/');
    // The data folder already existed and was passed over while empty; it is this file in it that
    // makes it the program's folder.
    QVERIFY(QFile::copy(SOURCE_DIR "/data/INTRO.NFO", data + "/INTRO.NFO"));
    QCOMPARE(find(bin), data + '/');
    QCOMPARE(ReadIntroduction(find(bin)).first(),
             QString("Welcome to Lumetrix, a tutor for bridge."));
    // The build tree: the files beside the executable win.
    QVERIFY(QFile::copy(SOURCE_DIR "/data/LUMETRIX.TXT", bin + "/LUMETRIX.TXT"));
    // The data folder still holds its file, so this shows which of the two comes first, not merely
    // which one is found.
    QCOMPARE(find(bin), bin + '/');
}

QTEST_GUILESS_MAIN(TestSampleCourse)
#include "test_samplecourse.moc"
