// The sample course, played from its first page to its end, and the program's own files.
#include "index/CourseLoader.h"
#include "index/Startup.h"
#include "shared/ProgramState.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

namespace {
const QString courseFolder = QStringLiteral(SOURCE_DIR "/courses/");

// lmc play, one action at a time.
class Player {
public:
    explicit Player(const QString& course) {
        lmc.start(LMC_PATH, {"play", course});
        screen = next();
    }
    ~Player() {
        lmc.closeWriteChannel();
        lmc.waitForFinished(10000);
    }
    QJsonObject act(const QString& action) {
        lmc.write(action.toUtf8() + '\n');
        screen = next();
        return screen;
    }
    QJsonObject screen;

private:
    QJsonObject next() {
        while (!lmc.canReadLine())
            if (!lmc.waitForReadyRead(10000)) qFatal("lmc play gave no answer");
        return QJsonDocument::fromJson(lmc.readLine()).object();
    }
    QProcess lmc;
};
} // namespace

class TestSampleCourse : public QObject {
    Q_OBJECT
private slots:
    void playsToTheEnd();
    void programFolderFound();
};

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
        QVERIFY2(++steps < 500, "the course never reaches its end");
        const QJsonObject& shown = player.screen;
        if (!shown["picture"].isNull()) pictures << shown["picture"].toString();
        if (shown["pending"].toBool()) {
            // Every other question answered right, the rest wrong.
            const QString answerLine = course.line(shown["line"].toInt());
            const int dot = answerLine.indexOf('.');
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
    QCOMPARE(right, (questions + 1) / 2);
    QCOMPARE(flashes, int(index.Lessons.size()) - 1); // every lesson after the first
    QVERIFY(pictures.size() >= 2);
    for (const QString& picture : pictures)
        QVERIFY2(QFileInfo(courseFolder + picture).isFile(), qPrintable(picture));
}

void TestSampleCourse::programFolderFound() {
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkpath("bin"));
    QVERIFY(QDir(dir.path()).mkpath("share/lumetrix"));
    const QString bin = dir.filePath("bin");
    // Installed: nothing of the program's beside the executable.
    QCOMPARE(FindProgramFolder(bin), bin + '/');
    QVERIFY(QFile::copy(SOURCE_DIR "/data/INTRO.NFO", dir.filePath("share/lumetrix/INTRO.NFO")));
    QCOMPARE(FindProgramFolder(bin), dir.filePath("share/lumetrix") + '/');
    QCOMPARE(ReadIntroduction(FindProgramFolder(bin)).first(),
             QString("Welcome to Lumetrix, a tutor for bridge."));
    // The build tree: the files beside the executable win.
    QVERIFY(QFile::copy(SOURCE_DIR "/data/LUMETRIX.TXT", bin + "/LUMETRIX.TXT"));
    QCOMPARE(FindProgramFolder(bin), bin + '/');
}

QTEST_GUILESS_MAIN(TestSampleCourse)
#include "test_samplecourse.moc"
