// What lmc writes to and how it starts its programs: `-o` of lmc print and lmc new takes only a
// regular file or standard output, and leaves everything else as it was; a write that fails is
// told with the system's reason; the programs lmc hands a command to are found only by an
// absolute path.
#include "TestFiles.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

class TestLmcOutput : public QObject {
    Q_OBJECT
private slots:
    void targetThatIsNotAFileIsRefused_data();
    void targetThatIsNotAFileIsRefused();
    void failedWriteSaysWhy_data();
    void failedWriteSaysWhy();
    void helpersAreFoundOnlyByAbsolutePath();
};

namespace {
struct Run {
    int status;
    QString out, err;
};

Run run(const QString& program, const QStringList& arguments, const QString& folder = {}) {
    QProcess tool;
    if (!folder.isEmpty()) tool.setWorkingDirectory(folder);
    tool.start(program, arguments);
    if (!tool.waitForFinished(60000)) return {-1, {}, {}};
    return {tool.exitStatus() == QProcess::NormalExit ? tool.exitCode() : -1,
            QString::fromUtf8(tool.readAllStandardOutput()),
            QString::fromUtf8(tool.readAllStandardError())};
}

// The arguments of `command` writing into `target`.
QStringList writing(const QString& command, const QString& target) {
    if (command == "print") return {"print", SOURCE_DIR "/courses/L1START.lmc", "-o", target};
    return {"new", "-o", target, FIXTURES "AUCTIONS.PBN"};
}

bool isRoot() {
    return ::geteuid() == 0;
}

// Whether this process may make a mount namespace of its own (root, and unshare at hand).
bool canUnshare() {
    return isRoot() && QProcess::execute("unshare", {"--mount", "--fork", "true"}) == 0;
}

// What `path` is, as lstat tells it: the kind of file and, for a device, its number.
QString kindOf(const QString& path) {
    struct stat found;
    if (::lstat(QFile::encodeName(path).constData(), &found) != 0) return "missing";
    if (S_ISFIFO(found.st_mode)) return "pipe";
    if (S_ISCHR(found.st_mode)) return QString("device %1").arg(found.st_rdev);
    if (S_ISSOCK(found.st_mode)) return "socket";
    if (S_ISDIR(found.st_mode)) return "folder";
    if (S_ISLNK(found.st_mode)) return "link";
    return "file";
}
} // namespace

void TestLmcOutput::targetThatIsNotAFileIsRefused_data() {
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("kind"); // what is made at the target
    for (const char* command : {"print", "new"})
        for (const char* kind : {"pipe", "device", "socket", "folder", "standard output's link"})
            QTest::addRow("%s -o a %s", command, kind) << command << kind;
}

void TestLmcOutput::targetThatIsNotAFileIsRefused() {
    QFETCH(QString, command);
    QFETCH(QString, kind);
    QTemporaryDir folder;
    QString target = folder.filePath("OUT");
    const QByteArray path = QFile::encodeName(target);
    int socketFd = -1;
    if (kind == "pipe") {
        QCOMPARE(::mkfifo(path.constData(), 0600), 0);
    } else if (kind == "device") {
        // A node like /dev/null's, in the test's own folder: only the superuser can make one.
        if (!isRoot()) QSKIP("only the superuser makes device nodes");
        QCOMPARE(::mknod(path.constData(), S_IFCHR | 0600, makedev(1, 3)), 0);
    } else if (kind == "socket") {
        socketFd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        QVERIFY(size_t(path.size()) < sizeof address.sun_path);
        std::memcpy(address.sun_path, path.constData(), size_t(path.size()));
        QCOMPARE(::bind(socketFd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    } else if (kind == "folder") {
        QVERIFY(QDir().mkdir(target));
    } else {
        target = "/dev/stdout"; // a link to the pipe the test reads
    }
    const QString before = kindOf(target);
    const Run r = run(LMC_PATH, writing(command, target));
    if (socketFd >= 0) ::close(socketFd);
    QCOMPARE(r.status, 2);
    QCOMPARE(r.out, QString());
    QVERIFY2(r.err.startsWith(QString("lmc %1: %2 is ").arg(command, target)) &&
                 r.err.contains(", not a file: nothing is written to it (-o - writes to standard "
                                "output)"),
             qPrintable(r.err));
    // Nothing replaced, nothing left beside it.
    QCOMPARE(kindOf(target), before);
    QCOMPARE(QDir(folder.path())
                 .entryList(QDir::Files | QDir::System | QDir::Dirs | QDir::NoDotAndDotDot),
             target.startsWith(folder.path()) ? QStringList{"OUT"} : QStringList());
}

void TestLmcOutput::failedWriteSaysWhy_data() {
    QTest::addColumn<QString>("command");
    QTest::addColumn<bool>("fullDisk"); // a full file system; else the file size limit
    QTest::addColumn<QString>("reason");
    for (const char* command : {"print", "new"}) {
        QTest::addRow("%s, file size limit", command) << command << false << "File too large";
        QTest::addRow("%s, full disk", command) << command << true << "No space left on device";
    }
}

void TestLmcOutput::failedWriteSaysWhy() {
    QFETCH(QString, command);
    QFETCH(bool, fullDisk);
    QFETCH(QString, reason);
    QTemporaryDir folder;
    const QString target = folder.filePath("OUT");
    // The old file is put there first; afterwards the shell tells what the folder holds.
    const QString script =
        QString("%1; printf old > \"$0\"; %2 \"$@\"; echo \"status $?\"; cat \"$0\"; echo; ls "
                "-A \"${0%/*}\"")
            .arg(fullDisk ? QString("mount -t tmpfs -o size=4k none '%1'").arg(folder.path())
                          : QString("trap '' XFSZ; ulimit -f 1"),
                 LMC_PATH);
    QStringList arguments = QStringList{"-c", script, target} + writing(command, target);
    QString program = "/bin/sh";
    if (fullDisk) {
        if (!canUnshare()) QSKIP("no mount namespace of our own here");
        arguments = QStringList{"--mount", "--fork", "/bin/sh"} + arguments;
        program = "unshare";
    }
    const Run r = run(program, arguments);
    QCOMPARE(r.err, QString("lmc %1: cannot write %2: %3\n").arg(command, target, reason));
    QCOMPARE(r.out, QString("status 2\nold\nOUT\n"));
}

void TestLmcOutput::helpersAreFoundOnlyByAbsolutePath() {
    // Without /proc lmc cannot see its own folder; a program of the helper's name in the
    // working folder must not run.
    if (!canUnshare()) QSKIP("no mount namespace of our own here to hide /proc in");
#ifdef __SANITIZE_ADDRESS__
    QSKIP("the address sanitizer reads its options and its leaks through /proc");
#endif
    QTemporaryDir folder;
    for (const char* helper : {"lmc-draw", "lmc-core"}) {
        put(folder.filePath(helper), "#!/bin/sh\ntouch \"$(dirname \"$0\")/RAN\"\n");
        QFile::setPermissions(folder.filePath(helper), QFile::ReadOwner | QFile::ExeOwner);
    }
    const QString installed = QFileInfo(LMC_INSTALLED_HELPERS "/lmc-draw").absoluteFilePath();
    for (const char* command : {"check", "pbn"}) {
        const Run r = run("unshare",
                          {"--mount", "--fork", "/bin/sh", "-c",
                           "mount -t tmpfs none /proc && exec \"$0\" \"$@\"", LMC_PATH, command,
                           SOURCE_DIR "/courses/L1START.lmc"},
                          folder.path());
        QVERIFY2(!QFileInfo::exists(folder.filePath("RAN")), command);
        if (QFileInfo::exists(installed)) continue; // the installed programs may run instead
        QCOMPARE(r.status, 2);
        QVERIFY2(r.err.startsWith("lmc: cannot find lmc-"), qPrintable(r.err));
    }
}

QTEST_GUILESS_MAIN(TestLmcOutput)
#include "test_lmcoutput.moc"
