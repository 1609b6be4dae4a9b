// The place saved as the student goes: the keys a quit writes, byte for byte, once a page is
// shown and only when it changed; never a review's page; a lock held elsewhere skips the save
// without waiting for it, and a failed save is told once and tried again at the next page.
#include "TestFiles.h"
#include "core/lesson/PlaceKeeper.h"
#include "core/lesson/ProgramState.h"
#include "core/lesson/SavedState.h"

#include <QDir>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>
#include <fcntl.h>
#include <sys/file.h>

using Outcome = PlaceKeeper::Outcome;

namespace {
const QByteArray Theirs = "; kept\r\n[Other]\r\nKey=value\r\n[Parameters]\r\nMine=kept\r\n";
const QByteArray HolderWrote = "[Parameters]\r\nHolder=done\r\n";

// A student on a page of lesson 2.
void placeOnAPage(ProgramState& state) {
    state.CoursePath = "/courses/";
    state.CourseName = "L1START.LMC";
    state.LessonNumber = 2;
    state.LessonTop = 57;
    state.LessonCaption = "Two: the opening lead";
    state.RightCount = 3;
    state.LessonFontSize = 13.5;
}
} // namespace

class TestPlaceKeeper : public QObject {
    Q_OBJECT
private slots:
    void init();
    void pageIsSavedAsQuitWouldSaveIt();
    void unchangedPlaceIsNotWrittenAgain();
    void reviewPagesAreNeverThePlace();
    void lockHeldElsewhereSkipsTheSaveWithoutWaiting();
    void failedSaveIsToldOnceAndTriedAgain_data();
    void failedSaveIsToldOnceAndTriedAgain();

private:
    std::unique_ptr<QTemporaryDir> dir;
    ProgramState state;
    QStringList told;
    std::unique_ptr<PlaceKeeper> keeper;
};

void TestPlaceKeeper::init() {
    dir = std::make_unique<QTemporaryDir>();
    state = ProgramState();
    state.SettingsFile = dir->filePath("Lumetrix.INI");
    put(state.SettingsFile, Theirs);
    placeOnAPage(state);
    told.clear();
    keeper = std::make_unique<PlaceKeeper>(state);
    keeper->failed = [this](const QString& problem) { told << problem; };
}

void TestPlaceKeeper::pageIsSavedAsQuitWouldSaveIt() {
    QCOMPARE(keeper->pageShown(false), Outcome::Saved);
    ProgramState quitting = state;
    quitting.SettingsFile = dir->filePath("quit.INI");
    put(quitting.SettingsFile, Theirs);
    QVERIFY(WriteSettings(quitting, {SettingsWriter::LessonWindow, SettingsWriter::IndexWindow}));
    QCOMPARE(contents(state.SettingsFile), contents(quitting.SettingsFile));
    QCOMPARE(contents(state.SettingsFile),
             Theirs + "Lesson FontSize= 13.5\r\nGlossary FontSize= 0\r\nCourse Path=/courses/\r\n"
                      "Current Course=L1START.LMC\r\nLesson Top= 57\r\nLesson Number= 2\r\n"
                      "Lesson Caption=Two: the opening lead\r\nNumber Right= 3\r\n");
    // What a new start reads is the place.
    ProgramState next;
    next.SettingsFile = state.SettingsFile;
    ReadSettings(next);
    QCOMPARE(next.LessonTop, 57);
    QCOMPARE(next.LessonCaption, state.LessonCaption);
}

void TestPlaceKeeper::unchangedPlaceIsNotWrittenAgain() {
    QCOMPARE(keeper->pageShown(false), Outcome::Saved);
    // Written over by hand: a save of the same place would put the keys back.
    put(state.SettingsFile, Theirs);
    QCOMPARE(keeper->pageShown(false), Outcome::Unchanged);
    QCOMPARE(contents(state.SettingsFile), Theirs);
    state.LessonTop = 64; // the next page
    QCOMPARE(keeper->pageShown(false), Outcome::Saved);
    QVERIFY(contents(state.SettingsFile).contains("Lesson Top= 64\r\n"));
}

void TestPlaceKeeper::reviewPagesAreNeverThePlace() {
    QCOMPARE(keeper->pageShown(false), Outcome::Saved);
    const QByteArray before = contents(state.SettingsFile);
    state.LessonTop = 300; // a review's page, in another lesson
    state.LessonNumber = 5;
    state.LessonCaption = "Five";
    QCOMPARE(keeper->pageShown(true), Outcome::Review);
    QCOMPARE(contents(state.SettingsFile), before);
    QVERIFY(told.isEmpty());
}

// Another program holds the lock for a while, then writes the file and lets it go. A save that
// waited for it would come after that write; one that does not wait leaves the holder's file
// as it wrote it, and the next page saves.
void TestPlaceKeeper::lockHeldElsewhereSkipsTheSaveWithoutWaiting() {
    QProcess holder;
    holder.start(QCoreApplication::applicationFilePath(),
                 {"--hold-lock", "2000", state.SettingsFile});
    QVERIFY(holder.waitForReadyRead(30'000));
    QCOMPARE(holder.readLine(), QByteArray("held\n"));
    QCOMPARE(keeper->pageShown(false), Outcome::Busy);
    QVERIFY(holder.waitForFinished(30'000));
    QCOMPARE(holder.exitCode(), 0);
    QCOMPARE(contents(state.SettingsFile), HolderWrote);
    QVERIFY(told.isEmpty()); // a busy file is no failure
    QCOMPARE(keeper->pageShown(false), Outcome::Saved);
    QVERIFY(contents(state.SettingsFile).startsWith(HolderWrote + "Lesson FontSize= 13.5\r\n"));
}

void TestPlaceKeeper::failedSaveIsToldOnceAndTriedAgain_data() {
    QTest::addColumn<QString>("fault");
    QTest::addColumn<QString>("said");
    QTest::newRow("a file where its folder should be") << "folder"
                                                       << "is not a folder";
    QTest::newRow("a read-only settings file") << "read-only"
                                               << "is read-only";
}

void TestPlaceKeeper::failedSaveIsToldOnceAndTriedAgain() {
    QFETCH(QString, fault);
    QFETCH(QString, said);
    const QString blocker = dir->filePath("lumetrix");
    if (fault == "folder") {
        put(blocker, "not a folder");
        state.SettingsFile = blocker + "/Lumetrix.INI";
    } else {
        QVERIFY(QFile::setPermissions(state.SettingsFile, QFile::ReadOwner | QFile::ReadOther));
    }
    QCOMPARE(keeper->pageShown(false), Outcome::Failed);
    QCOMPARE(told.size(), 1);
    QVERIFY2(told[0].contains(said), qPrintable(told[0]));
    state.LessonTop = 64;
    QCOMPARE(keeper->pageShown(false), Outcome::Failed);
    state.LessonTop = 71;
    QCOMPARE(keeper->pageShown(false), Outcome::Failed);
    QCOMPARE(told.size(), 1);

    // Mended: the next page saves the place it shows.
    if (fault == "folder")
        QVERIFY(QFile::remove(blocker));
    else
        QVERIFY(QFile::setPermissions(state.SettingsFile, QFile::ReadOwner | QFile::WriteOwner));
    QCOMPARE(keeper->pageShown(false), Outcome::Saved);
    QVERIFY(contents(state.SettingsFile).contains("Lesson Top= 71\r\n"));
    QCOMPARE(told.size(), 1);
}

// The job of the lock's holder: takes the lock, says so, waits, writes the file and ends.
int holdLock(const QStringList& arguments) {
    const QString file = arguments.last();
    const int fd = ::open(QFile::encodeName(file + ".lock").constData(), O_RDONLY | O_CREAT, 0644);
    if (fd < 0 || ::flock(fd, LOCK_EX) != 0) return 3;
    std::printf("held\n");
    std::fflush(stdout);
    QThread::msleep(arguments[1].toULong());
    put(file, HolderWrote);
    return 0; // the lock goes with the process
}

int main(int argc, char* argv[]) {
    if (argc >= 3 && QByteArray(argv[1]) == "--hold-lock") {
        QStringList arguments;
        for (int n = 1; n < argc; ++n) arguments << QString::fromLocal8Bit(argv[n]);
        return holdLock(arguments);
    }
    QCoreApplication app(argc, argv);
    TestPlaceKeeper test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_placekeeper.moc"
