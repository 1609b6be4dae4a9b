// Whole-file replacement with a kernel lock, a synced rename and reasons for every failure.
#include "core/settings/FileReplace.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QThread>
#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
// A lock file holds nothing; one left by an older version holds a line or two.
constexpr off_t LargestLockFile = 4096;
constexpr int LockPollMilliseconds = 5;

QString because(const QString& path, int error) {
    return path + QStringLiteral(": ") + qt_error_string(error);
}

// Where the file's bytes really go: a link's target, as QSaveFile writes it.
QString targetOf(const QString& file) {
    const QString target = QFileInfo(file).canonicalFilePath();
    return target.isEmpty() ? file : target;
}

} // namespace

QString SyncFolder(const QString& folder) {
    const int fd =
        ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return because(folder, errno);
    const bool synced = ::fsync(fd) == 0;
    const int error = errno;
    ::close(fd);
    return synced ? QString() : because(folder, error);
}

QString MakeFolder(const QString& folder) {
    const QByteArray name = QFile::encodeName(folder);
    struct stat status;
    if (::stat(name.constData(), &status) == 0)
        return S_ISDIR(status.st_mode) ? QString() : folder + QStringLiteral(" is not a folder");
    if (errno != ENOENT && errno != ENOTDIR) return because(folder, errno);
    const QString parent = QFileInfo(folder).path();
    if (parent != folder)
        if (const QString problem = MakeFolder(parent); !problem.isEmpty()) return problem;
    if (::mkdir(name.constData(), 0700) != 0 && errno != EEXIST) return because(folder, errno);
    return {};
}

FileLock::FileLock(const QString& lockFile) {
    // Read-only is enough for flock; O_NONBLOCK keeps a pipe's open from waiting for a writer.
    descriptor = ::open(QFile::encodeName(lockFile).constData(),
                        O_RDONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0644);
    struct stat status;
    if (descriptor >= 0 && (::fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode) ||
                            status.st_size > LargestLockFile)) {
        ::close(descriptor);
        descriptor = -1;
    }
}

FileLock::~FileLock() {
    if (descriptor >= 0) ::close(descriptor); // drops the lock
}

bool FileLock::acquire(int milliseconds) {
    if (descriptor < 0) return true;
    QElapsedTimer waited;
    waited.start();
    for (;;) {
        if (::flock(descriptor, LOCK_EX | LOCK_NB) == 0) return locked = true;
        // A file system without flock gives no lock to wait for.
        if (errno != EWOULDBLOCK && errno != EINTR) return true;
        if (waited.elapsed() >= milliseconds) return false;
        QThread::msleep(LockPollMilliseconds);
    }
}

QString ReplaceFile(const QString& file, const QByteArray& bytes) {
    QSaveFile out(file);
    if (!out.open(QIODevice::WriteOnly))
        return file + QStringLiteral(": no file can be made in its folder: ") + out.errorString();
    // Any failed write, the flush included, cancels: the commit would put an incomplete file in
    // place of the old one otherwise. The commit syncs the temporary file before its rename.
    if (out.write(bytes) != bytes.size() || !out.flush()) {
        const QString reason = out.errorString();
        out.cancelWriting();
        out.commit();
        return file + QStringLiteral(": ") + reason;
    }
    if (!out.commit()) return file + QStringLiteral(": ") + out.errorString();
    return SyncFolder(QFileInfo(targetOf(file)).absolutePath());
}

void RemoveLeftoverTemporaryFiles(const QString& file) {
    const QFileInfo target(targetOf(file));
    const QString stem = target.fileName() + u'.';
    // Qt names it with six letters drawn from both cases; a name of one case ("backup") is taken
    // for the user's own file and left alone.
    const auto temporary = [&](const QString& name) {
        if (name.size() != stem.size() + 6 || !name.startsWith(stem)) return false;
        const QStringView tail = QStringView(name).right(6);
        const auto ascii = [](QChar c) { return c.unicode() < 0x80; };
        return std::all_of(tail.begin(), tail.end(),
                           [&](QChar c) { return ascii(c) && c.isLetter(); }) &&
               std::any_of(tail.begin(), tail.end(), [](QChar c) { return c.isUpper(); }) &&
               std::any_of(tail.begin(), tail.end(), [](QChar c) { return c.isLower(); });
    };
    const QFileInfoList entries = target.dir().entryInfoList(
        {stem + QStringLiteral("??????")},
        QDir::Files | QDir::Hidden | QDir::System | QDir::NoSymLinks | QDir::CaseSensitive);
    for (const QFileInfo& entry : entries)
        if (temporary(entry.fileName())) QFile::remove(entry.filePath());
}
