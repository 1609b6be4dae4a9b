// Standard input is read as a file is: up to the same size, and no further.
#include "Input.h"

#include "core/course/TextFile.h"

#include <QFileInfo>
#include <cerrno>
#include <cstring>
#include <unistd.h>

namespace {
const QString StandardInput = QStringLiteral("-");
const QString TooLarge = QStringLiteral("the input is larger than 16 MB");

// Reads until end of input, since a pipe may deliver its data in pieces. On failure `bytes` keeps
// what had arrived, so only the result tells whether it is whole.
bool readStandardInput(QByteArray& bytes, QString& error) {
    bytes.clear();
    char chunk[64 * 1024];
    for (;;) {
        const ssize_t got = ::read(STDIN_FILENO, chunk, sizeof chunk);
        if (got == 0) return true;
        if (got < 0) {
            // A signal interrupted the read before it took any data, so it is tried again.
            if (errno == EINTR) continue;
            error = QString::fromLocal8Bit(std::strerror(errno));
            return false;
        }
        // Tested before appending: exactly MaxBytes is accepted, one byte more is refused, and an
        // endless pipe cannot fill memory.
        if (bytes.size() + got > TextFile::MaxBytes) {
            error = TooLarge;
            return false;
        }
        bytes.append(chunk, got);
    }
}
} // namespace

bool IsStandardInput(const QString& path) {
    // Only the bare "-" matches; a file of that name can be given as "./-".
    return path == StandardInput;
}

QString InputName(const QString& path) {
    return IsStandardInput(path) ? QStringLiteral("<stdin>") : path;
}

QString CoursePathOf(const QString& path) {
    return QFileInfo(IsStandardInput(path) ? QStringLiteral("stdin.lmc") : path).absoluteFilePath();
}

bool ReadInput(const QString& path, QByteArray& bytes, QString& error) {
    return IsStandardInput(path) ? readStandardInput(bytes, error)
                                 : TextFile::readBytes(path, bytes, error);
}
