// The place survives the program's end however it comes: a kill after any page, SIGTERM or
// SIGHUP. The program runs as a child of the test, its windows offscreen; the test steps it
// page by page and ends it, and a new start's Resume shows where it went on.
#include "FakeDialogs.h"
#include "TestFiles.h"
#include "core/lesson/ProgramState.h"
#include "core/lesson/Resume.h"
#include "ui/Appearance.h"
#include "ui/EndSignals.h"
#include "ui/INDEXFRM.h"
#include "ui/Program.h"
#include "ui/TBLFORM.h"

#include <QApplication>
#include <QPushButton>
#include <QRandomGenerator>
#include <QSocketNotifier>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>
#include <csignal>
#include <cstdio>
#include <unistd.h>

namespace {
constexpr quint32 KillSeed = 3232;

// Two lessons of short pages, one with a pause, so that the steps cross a title.
const QStringList Course{"Kill course",
                         "x",
                         "One",
                         "Two",
                         "//",
                         "",
                         "One:",
                         "",
                         "Page one.",
                         "//",
                         "",
                         "Page two.",
                         "[Pause]",
                         "Page two, after its pause.",
                         "//",
                         "",
                         "Page three.",
                         "//",
                         "",
                         "Two:",
                         "",
                         "Page four.",
                         "//",
                         "",
                         "Page five.",
                         "//",
                         "",
                         "Page six.",
                         "//",
                         "",
                         "Page seven.",
                         "//",
                         "",
                         "[End]"};
constexpr int Steps = 9; // from the first page to the seventh, the pause and the score

void startSettings(const QString& folder) {
    put(folder + "/Lumetrix.INI", "[Parameters]\r\nCourse Path=" + QFile::encodeName(folder) +
                                      "/\r\nCurrent Course=KILL.LMC\r\n");
}

// The first line of the page shown, as Resume finds it from the saved place.
int pageShown(const ProgramState& state) {
    return PageStart(state, state.LessonTop);
}

int readResumedPage(const QString& folder) {
    QProcess child;
    child.start(QCoreApplication::applicationFilePath(), {"--resume", folder});
    if (!child.waitForFinished(60'000) || child.exitCode() != 0) return -1;
    return child.readAllStandardOutput().trimmed().toInt();
}

// A program started on the settings in `folder`, its index window shown; the end signals quit it.
struct Student {
    explicit Student(const QString& folder) {
        Appearance::SetUp(*qApp);
        TblForm::setFlashPauses(0, 0);
        state.ProgramFolder = folder + '/';
        state.SettingsFile = folder + "/Lumetrix.INI";
        QObject::connect(&ending, &EndSignals::received, &program, &Program::endFromOutside);
        program.startUp();
    }
    ProgramState state;
    FakeDialogs dialogs;
    Program program{state, dialogs};
    EndSignals ending;
};

// The child that walks: starts the first lesson, says the page it shows after each step, and
// presses Continue for each line the test sends, until it is ended.
int walk(const QString& folder) {
    Student student(folder);
    const auto say = [&] {
        std::printf("%d\n", pageShown(student.state));
        std::fflush(stdout);
    };
    student.program.lessonSession().onPageShown(say); // the first page's too
    student.program.startLesson(0);
    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, [&] {
        char line[64];
        if (::read(STDIN_FILENO, line, sizeof line) <= 0)
            input.setEnabled(false);
        else if (line[0] == 'e') // the application quits, as at the desktop session's end
            QCoreApplication::quit();
        else if (line[0] == 'g') { // a size chosen in the glossary: no page saves it
            student.state.GlossaryFontSize = 11;
            std::printf("ok\n");
            std::fflush(stdout);
        } else if (TblForm* open = student.program.lessonWindow())
            open->findChild<QPushButton*>("btn_Continue")->click();
    });
    return QApplication::exec();
}

// The child of a new start: Resume in the index, and the page it shows.
int resume(const QString& folder) {
    Student student(folder);
    student.program.indexWindow()->findChild<QPushButton*>("b_Resume")->click();
    if (!student.program.lessonWindow()) return 1;
    std::printf("%d\n", pageShown(student.state));
    return 0;
}
} // namespace

class TestPlaceSaving : public QObject {
    Q_OBJECT
private slots:
    void init();
    void killAfterAnyPageLosesAtMostThatPage();
    void endSignalSavesAsQuitDoes_data();
    void endSignalSavesAsQuitDoes();
    void realProgramSavesAtEndSignal_data();
    void realProgramSavesAtEndSignal();

private:
    // Starts the walking child and steps it `steps` times: the pages it showed, first one
    // included.
    QList<int> walkPages(QProcess& child, int steps);

    std::unique_ptr<QTemporaryDir> dir;
};

void TestPlaceSaving::init() {
    dir = std::make_unique<QTemporaryDir>();
    put(dir->filePath("KILL.LMC"), crlf(Course));
    startSettings(dir->path());
}

QList<int> TestPlaceSaving::walkPages(QProcess& child, int steps) {
    child.start(QCoreApplication::applicationFilePath(), {"--walk", dir->path()});
    QList<int> pages;
    for (int step = 0; step <= steps; ++step) {
        while (!child.canReadLine())
            if (!child.waitForReadyRead(30'000)) return pages;
        pages << child.readLine().trimmed().toInt();
        if (step < steps) child.write("continue\n");
    }
    return pages;
}

// Killed at a moment drawn after each step in turn: the new start resumes on the page shown
// then, or on the one before it when the kill came before that page was saved.
void TestPlaceSaving::killAfterAnyPageLosesAtMostThatPage() {
    QRandomGenerator random(KillSeed);
    for (int steps = 1; steps <= Steps; ++steps) {
        startSettings(dir->path());
        QProcess child;
        const QList<int> pages = walkPages(child, steps);
        QCOMPARE(pages.size(), steps + 1);
        QThread::usleep(random.bounded(20'000)); // the kill lands before, in or after the save
        child.kill();
        QVERIFY(child.waitForFinished(30'000));
        const int resumed = readResumedPage(dir->path());
        const QString where = QString("after step %1 (seed %2): pages %3 and %4, resumed at %5")
                                  .arg(steps)
                                  .arg(KillSeed)
                                  .arg(pages[steps - 1])
                                  .arg(pages.last())
                                  .arg(resumed);
        QVERIFY2(resumed == pages.last() || resumed == pages[steps - 1], qPrintable(where));
    }
}

void TestPlaceSaving::endSignalSavesAsQuitDoes_data() {
    QTest::addColumn<int>("signalNumber");
    QTest::newRow("SIGTERM") << SIGTERM;
    QTest::newRow("SIGHUP") << SIGHUP;
    QTest::newRow("the application told to quit, as at the desktop session's end") << 0;
}

// Ended after a step and a size chosen in the glossary, which no page saves: the quit that the
// end runs saves them.
void TestPlaceSaving::endSignalSavesAsQuitDoes() {
    QFETCH(int, signalNumber);
    QProcess child;
    const QList<int> pages = walkPages(child, 4);
    QCOMPARE(pages.size(), 5);
    child.write("glossary\n");
    QVERIFY(child.waitForReadyRead(30'000));
    QCOMPARE(child.readLine(), QByteArray("ok\n"));
    if (signalNumber == 0)
        child.write("end\n");
    else
        QCOMPARE(::kill(pid_t(child.processId()), signalNumber), 0);
    QVERIFY(child.waitForFinished(30'000));
    QCOMPARE(child.exitStatus(), QProcess::NormalExit);
    QCOMPARE(child.exitCode(), 0);
    QCOMPARE(readResumedPage(dir->path()), pages.last());
    QVERIFY(contents(dir->filePath("Lumetrix.INI")).contains("Glossary FontSize= 11\r\n"));
}

void TestPlaceSaving::realProgramSavesAtEndSignal_data() {
    QTest::addColumn<int>("signalNumber");
    QTest::newRow("SIGTERM") << SIGTERM;
    QTest::newRow("SIGHUP") << SIGHUP;
}

// The program itself, started as a student starts it, with a folder of its own: ended by the
// signal once its window is up, it writes the settings file a quit writes.
void TestPlaceSaving::realProgramSavesAtEndSignal() {
    QFETCH(int, signalNumber);
    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("XDG_CONFIG_HOME", dir->filePath("config"));
    environment.insert("XDG_DATA_HOME", dir->filePath("data"));
    environment.insert("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent");
    program.setProcessEnvironment(environment);
    program.start(LUMETRIX_PATH, {});
    QVERIFY(program.waitForStarted());
    // The record is opened once the index window has been painted.
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(dir->filePath("data/lumetrix/record.sqlite")), 30'000);
    QCOMPARE(::kill(pid_t(program.processId()), signalNumber), 0);
    QVERIFY(program.waitForFinished(30'000));
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), 0);
    QCOMPARE(contents(dir->filePath("config/lumetrix/Lumetrix.INI")),
             QByteArray("[Parameters]\r\nLesson FontSize= 0\r\nGlossary FontSize= 0\r\nCourse "
                        "Path=\r\nCurrent Course=\r\nLesson Top= 0\r\nLesson Number= 0\r\n"
                        "Lesson Caption=\r\n"));
}

int main(int argc, char* argv[]) {
    if (argc == 3 && (QByteArray(argv[1]) == "--walk" || QByteArray(argv[1]) == "--resume")) {
        QApplication app(argc, argv);
        const QString folder = QString::fromLocal8Bit(argv[2]);
        return QByteArray(argv[1]) == "--walk" ? walk(folder) : resume(folder);
    }
    QApplication app(argc, argv);
    TestPlaceSaving test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_placesaving.moc"
