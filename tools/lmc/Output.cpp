// Writing a command's file whole or not at all, with the system's own reason for a failure.
#include "Output.h"

#include "core/settings/FileReplace.h"

#include <QDir>
#include <QFileInfo>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {
QString systemReason(int error) {
    return QString::fromLocal8Bit(std::strerror(error));
}

// What a name that is not a regular file names, for the message that refuses it.
const char* kindOf(mode_t mode) {
    if (S_ISFIFO(mode)) return "a pipe";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
    if (S_ISSOCK(mode)) return "a socket";
    if (S_ISDIR(mode)) return "a folder";
    return "not a regular file";
}

mode_t newFileMode() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}
} // namespace

// The bytes go to a file descriptor, or to standard output's stream; the first failure is kept
// with its reason, and nothing more is written after it.
class Output::Sink : public QIODevice {
public:
    Sink(int fd, std::ostream* stream) : fd(fd), stream(stream) { open(QIODevice::WriteOnly); }
    int error = 0; // errno of the first failed write
    bool failed = false;

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 size) override {
        if (failed) return -1;
        if (stream) {
            stream->write(data, size);
            if (!*stream) failed = true;
            return failed ? -1 : size;
        }
        for (qint64 done = 0; done < size;) {
            const ssize_t n = ::write(fd, data + done, std::size_t(size - done));
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) {
                error = errno;
                failed = true;
                return -1;
            }
            done += n;
        }
        return size;
    }

private:
    int fd;
    std::ostream* stream;
};

Output::Output(const char* command, std::ostream& standardOutput, std::ostream& err)
    : command(command), standardOutput(standardOutput), err(err) {}

Output::~Output() {
    if (descriptor >= 0) ::close(descriptor);
    if (!temporary.isEmpty()) ::unlink(QFile::encodeName(temporary).constData());
}

void Output::fail(const QString& reason) {
    err << "lmc " << command << ": cannot write " << target.toStdString() << ": "
        << reason.toStdString() << '\n';
}

bool Output::open(const QString& name) {
    target = name;
    if (name == QLatin1String("-")) {
        sink = std::make_unique<Sink>(-1, &standardOutput);
        return true;
    }
    // A file size limit is told as a failed write, with its reason, not as a signal.
    std::signal(SIGXFSZ, SIG_IGN);
    struct stat found;
    const QByteArray path = QFile::encodeName(name);
    const bool exists = ::stat(path.constData(), &found) == 0;
    if (exists && !S_ISREG(found.st_mode)) {
        err << "lmc " << command << ": " << name.toStdString() << " is " << kindOf(found.st_mode)
            << ", not a file: nothing is written to it (-o - writes to standard output)\n";
        return false;
    }
    // A link is followed, so that the file it names is replaced and the link kept.
    if (exists) target = QFileInfo(name).canonicalFilePath();
    const QByteArray pattern = QFile::encodeName(target) + ".XXXXXX";
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    const int fd = ::mkostemp(buffer.data(), O_CLOEXEC);
    if (fd < 0) {
        fail(QStringLiteral("no file can be made in its folder: %1").arg(systemReason(errno)));
        return false;
    }
    temporary = QFile::decodeName(buffer.data());
    ::fchmod(fd, exists ? found.st_mode & 07777 : newFileMode());
    sink = std::make_unique<Sink>(fd, nullptr);
    descriptor = fd;
    return true;
}

QIODevice& Output::device() {
    return *sink;
}

bool Output::commit() {
    if (temporary.isEmpty()) {
        standardOutput.flush();
        if (!sink->failed && standardOutput) return true;
        err << "lmc " << command << ": cannot write to standard output\n";
        return false;
    }
    int error = sink->error;
    if (error == 0 && ::fdatasync(descriptor) != 0) error = errno;
    if (::close(descriptor) != 0 && error == 0) error = errno;
    descriptor = -1;
    const QByteArray from = QFile::encodeName(temporary), to = QFile::encodeName(target);
    if (error == 0 && ::rename(from.constData(), to.constData()) != 0) error = errno;
    if (error != 0) {
        fail(systemReason(error));
        return false;
    }
    temporary.clear();
    // The new name lasts once the folder is on the disk too; the file is written all the same
    // when the folder cannot be synced.
    SyncFolder(QFileInfo(target).absolutePath());
    return true;
}
