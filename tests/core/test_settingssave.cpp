// Saving the settings where things go wrong around the file: whatever lies at the lock file's
// path, another program holding the lock, a folder that cannot be written, a kill at the
// rename; and how many times a save syncs.
#include "ChildProcess.h"
#include "TestFiles.h"
#include "core/lesson/PlaceKeeper.h"
#include "core/lesson/ProgramState.h"
#include "core/lesson/SavedState.h"

#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>
#include <csignal>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>

namespace {
constexpr quint32 KillSeed = 2929;
const QByteArray Before = "[Parameters]\r\nMine=kept\r\n";
const QByteArray After = "[Parameters]\r\nMine=kept\r\nLesson Top= 1\r\n";

// What lies at a path, as lstat tells it, without following a link.
QString kindAt(const QString& path) {
    struct stat status;
    if (::lstat(QFile::encodeName(path).constData(), &status) != 0) return "nothing";
    if (S_ISLNK(status.st_mode)) return "link to " + QFile::symLinkTarget(path);
    if (S_ISFIFO(status.st_mode)) return "pipe";
    if (S_ISDIR(status.st_mode)) return "folder";
    return S_ISREG(status.st_mode) ? "file of " + QString::number(status.st_size) : "other";
}

QString strace() {
    return QStandardPaths::findExecutable("strace");
}

// LeakSanitizer cannot run under ptrace: a sanitized child traced by strace goes without it.
QProcessEnvironment tracedEnvironment() {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("ASAN_OPTIONS", environment.value("ASAN_OPTIONS") + ":detect_leaks=0");
    return environment;
}

const auto ReadOnly = QFile::ReadOwner | QFile::ExeOwner | QFile::ReadGroup | QFile::ExeGroup |
                      QFile::ReadOther | QFile::ExeOther;
const auto Everyone = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::WriteGroup |
                      QFile::ReadOther | QFile::WriteOther;
} // namespace

class TestSettingsSave : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void lockPathHoldsSomethingElse_data();
    void lockPathHoldsSomethingElse();
    void lockHeldByAnotherProgramIsWaitedFor();
    void readOnlyFolderKeepsTheFileWhole_data();
    void readOnlyFolderKeepsTheFileWhole();
    void killAtTheRenameLeavesNoTemporaryFile();
    void saveSyncsTheFileOnceAndTheFolderOnce_data();
    void saveSyncsTheFileOnceAndTheFolderOnce();

private:
    std::unique_ptr<QTemporaryDir> dir;
    QString file;
};

void TestSettingsSave::init() {
    dir = std::make_unique<QTemporaryDir>();
    file = dir->filePath("Lumetrix.INI");
    put(file, Before);
}

void TestSettingsSave::cleanup() {
    QFile::setPermissions(dir->path(), ReadOnly | QFile::WriteOwner);
}

void TestSettingsSave::lockPathHoldsSomethingElse_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("used"); // what lies there after the save
    QTest::newRow("pipe") << "pipe"
                          << "pipe";
    QTest::newRow("link to a pipe") << "link to a pipe"
                                    << "link to PIPE";
    QTest::newRow("link to /dev/zero") << "link to /dev/zero"
                                       << "link to /dev/zero";
    QTest::newRow("dangling link") << "dangling link"
                                   << "link to MISSING";
    QTest::newRow("folder") << "folder"
                            << "folder";
    QTest::newRow("2 GB sparse file") << "sparse file"
                                      << "file of 2147483648";
    QTest::newRow("empty file left behind") << "empty file"
                                            << "file of 0";
    QTest::newRow("nothing") << "nothing"
                             << "file of 0";
}

// The save goes ahead at once, locked or not, and leaves the thing at the lock's path alone.
void TestSettingsSave::lockPathHoldsSomethingElse() {
    QFETCH(QString, kind);
    QFETCH(QString, used);
    const QString lock = file + ".lock";
    const QString pipe = dir->filePath("pipe"), missing = dir->filePath("missing");
    const QByteArray name = QFile::encodeName(lock);
    if (kind == "pipe") QVERIFY(::mkfifo(name.constData(), 0600) == 0);
    if (kind == "link to a pipe")
        QVERIFY(::mkfifo(QFile::encodeName(pipe).constData(), 0600) == 0 &&
                QFile::link(pipe, lock));
    if (kind == "link to /dev/zero") QVERIFY(QFile::link("/dev/zero", lock));
    if (kind == "dangling link") QVERIFY(QFile::link(missing, lock));
    if (kind == "folder") QVERIFY(QDir().mkdir(lock));
    if (kind == "sparse file") {
        put(lock, {});
        QVERIFY(QFile::resize(lock, 2LL * 1024 * 1024 * 1024));
    }
    if (kind == "empty file") put(lock, {});
    used.replace("PIPE", pipe).replace("MISSING", missing);

    QVERIFY(Profile::WritePrivateProfileString("Parameters", "Lesson Top", " 1", file));
    QCOMPARE(contents(file), After);
    QCOMPARE(kindAt(lock), used);
    QCOMPARE(kindAt(missing), QString("nothing"));
}

void TestSettingsSave::lockHeldByAnotherProgramIsWaitedFor() {
    // The holder rewrites the file just before it lets the lock go; a save that did not wait
    // would be undone by it.
    QProcess holder;
    holder.start(QCoreApplication::applicationFilePath(), {"--hold-lock", "300", file});
    QVERIFY(holder.waitForReadyRead(30'000));
    QCOMPARE(holder.readLine(), QByteArray("held\n"));
    QVERIFY(Profile::WritePrivateProfileString("Parameters", "Lesson Top", " 1", file));
    QVERIFY(holder.waitForFinished(30'000));
    QCOMPARE(holder.exitCode(), 0);
    QCOMPARE(contents(file), QByteArray("[Parameters]\r\nHolder=done\r\nLesson Top= 1\r\n"));
}

void TestSettingsSave::readOnlyFolderKeepsTheFileWhole_data() {
    QTest::addColumn<QString>("job");
    QTest::newRow("refused") << "--save";
    QTest::newRow("killed at random moments") << "--write-forever";
    QTest::newRow("full disk") << "--full-disk";
}

// A writable file in a folder that cannot be written: no temporary file can be made beside it,
// and a write in place would be cut by a kill or a full disk, so it is not written at all.
void TestSettingsSave::readOnlyFolderKeepsTheFileWhole() {
    QFETCH(QString, job);
    const QByteArray big = "[Parameters]\r\nLesson Caption=" + QByteArray(4 << 20, 'c') + "\r\n";
    put(file, big);
    QVERIFY(QFile::setPermissions(file, Everyone));
    QVERIFY(QFile::setPermissions(dir->path(), ReadOnly));
    if (job == "--write-forever") {
        QRandomGenerator random(KillSeed);
        for (int round = 0; round < 8; ++round) {
            QProcess writer;
            writer.start(QCoreApplication::applicationFilePath(), {"--as-student", job, file});
            QVERIFY(writer.waitForStarted());
            QTest::qWait(int(random.bounded(10, 80)));
            writer.kill();
            writer.waitForFinished();
            QVERIFY2(contents(file) == big,
                     qPrintable(QString("round %1, seed %2").arg(round).arg(KillSeed)));
        }
        return;
    }
    QByteArray said;
    QVERIFY(!runChild({"--as-student", job, file}, &said));
    QVERIFY(contents(file) == big); // QCOMPARE would print 4 MB
    QCOMPARE(QFileInfo(file).size(), qint64(big.size()));
    if (job == "--save") {
        QVERIFY2(said.contains(QFile::encodeName(file)), said);
        QVERIFY2(said.contains("Permission denied"), said);
    }
}

// Qt's save links its temporary file under a name of its own before the rename: a kill between
// the two leaves that name, which the next save clears.
void TestSettingsSave::killAtTheRenameLeavesNoTemporaryFile() {
    if (strace().isEmpty()) QSKIP("strace is not installed");
    // Qt's name mixes both cases but for one in 32 draws, which is taken for a file of the
    // user's: such a draw is put away and the kill tried again.
    const auto oneCase = [](const QString& name) {
        const QString tail = name.right(6);
        return tail == tail.toLower() || tail == tail.toUpper();
    };
    QStringList left;
    for (int kill = 0; kill < 4; ++kill) {
        QProcess killed;
        killed.setProcessEnvironment(tracedEnvironment());
        killed.start(strace(),
                     {"-f", "-o", "/dev/null", "-e", "inject=rename,renameat,renameat2:signal=KILL",
                      QCoreApplication::applicationFilePath(), "--save", file});
        QVERIFY(killed.waitForFinished(30'000));
        QCOMPARE(contents(file), Before);
        left = QDir(dir->path()).entryList({"Lumetrix.INI.??????"}, QDir::Files | QDir::Hidden);
        if (left.size() != 1 || !oneCase(left[0])) break;
        QVERIFY(QFile::remove(dir->filePath(left[0])));
    }
    QCOMPARE(left.size(), 1); // the kill came where it was meant to
    put(dir->filePath("Lumetrix.INI.notes"), "not ours");
    put(dir->filePath("Lumetrix.INI.backup"), "not ours either: six letters of one case");

    QVERIFY(Profile::WritePrivateProfileString("Parameters", "Lesson Top", " 1", file));
    QCOMPARE(contents(file), After);
    QCOMPARE(QDir(dir->path()).entryList(QDir::Files | QDir::Hidden),
             QStringList({"Lumetrix.INI", "Lumetrix.INI.backup", "Lumetrix.INI.lock",
                          "Lumetrix.INI.notes"}));
}

void TestSettingsSave::saveSyncsTheFileOnceAndTheFolderOnce_data() {
    QTest::addColumn<QString>("job");
    QTest::newRow("quit from the lesson window") << "--quit";
    QTest::newRow("the place saved after a page") << "--page-shown";
}

// One sync of the file, which QSaveFile's commit makes before its rename, and one of the folder
// after it; none of the lock.
void TestSettingsSave::saveSyncsTheFileOnceAndTheFolderOnce() {
    QFETCH(QString, job);
    if (strace().isEmpty()) QSKIP("strace is not installed");
    const QString log = dir->filePath("syncs.log");
    QProcess quit;
    quit.setProcessEnvironment(tracedEnvironment());
    quit.start(strace(), {"-f", "-y", "-o", log, "-e",
                          "trace=fsync,fdatasync,sync,syncfs,sync_file_range,msync",
                          QCoreApplication::applicationFilePath(), job, file});
    QVERIFY(quit.waitForFinished(30'000));
    QCOMPARE(quit.exitCode(), 0);
    QStringList syncs; // each call with the path of what it synced
    const QRegularExpression call(R"(^\d+\s+(\w+)\(\d+<([^>]*)>)");
    for (const QByteArray& line : contents(log).split('\n'))
        if (const auto found = call.match(QString::fromLocal8Bit(line)); found.hasMatch())
            syncs << found.captured(1) + ' ' + found.captured(2);
    QCOMPARE(syncs.size(), 2);
    // The temporary file has no name yet: the trace shows it in the folder, as "#inode".
    QVERIFY2(syncs[0].startsWith("fdatasync " + dir->path() + "/#"), qPrintable(syncs[0]));
    QCOMPARE(syncs[1], "fsync " + dir->path());
}

// The jobs of the child processes that the tests start.
int child(QStringList arguments) {
    if (arguments.first() == "--as-student") {
        if (!runAsStudent()) return 3;
        arguments.removeFirst();
    }
    const QString job = arguments.takeFirst();
    const QString file = arguments.last();
    const auto save = [&] {
        const Profile::Written written =
            Profile::WritePrivateProfileString("Parameters", "Lesson Top", " 1", file);
        std::printf("%s\n", qPrintable(written.problem));
        return written ? 0 : 1;
    };
    if (job == "--save") return save();
    if (job == "--write-forever")
        for (int n = 0;; ++n)
            (void)Profile::WritePrivateProfileString("Parameters", "Lesson Caption",
                                                     QString(1 << 20, n % 2 ? 'a' : 'b'), file);
    if (job == "--full-disk") {
        constexpr rlim_t Bytes = 1 << 20; // less than the file
        const rlimit limit{Bytes, Bytes};
        std::signal(SIGXFSZ, SIG_IGN); // a write past the limit fails instead of ending us
        return setrlimit(RLIMIT_FSIZE, &limit) == 0 ? save() : 3;
    }
    if (job == "--quit" || job == "--page-shown") {
        ProgramState state;
        state.SettingsFile = file;
        state.CoursePath = "/c/";
        state.LessonTop = 57;
        if (job == "--page-shown")
            return PlaceKeeper(state).pageShown(false) == PlaceKeeper::Outcome::Saved ? 0 : 1;
        return WriteSettings(state, {SettingsWriter::LessonWindow, SettingsWriter::IndexWindow})
                   ? 0
                   : 1;
    }
    if (job == "--hold-lock") {
        const int fd =
            ::open(QFile::encodeName(file + ".lock").constData(), O_RDONLY | O_CREAT, 0644);
        if (fd < 0 || ::flock(fd, LOCK_EX) != 0) return 3;
        std::printf("held\n");
        std::fflush(stdout);
        QThread::msleep(arguments.first().toULong());
        put(file, "[Parameters]\r\nHolder=done\r\n");
        return 0; // the lock goes with the process
    }
    return 2;
}

int main(int argc, char* argv[]) {
    if (argc >= 3 && QByteArray(argv[1]).startsWith("--")) {
        QStringList arguments;
        for (int n = 1; n < argc; ++n) arguments << QString::fromLocal8Bit(argv[n]);
        return child(arguments);
    }
    QCoreApplication app(argc, argv);
    TestSettingsSave test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_settingssave.moc"
