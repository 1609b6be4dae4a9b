// Text-file decoding shared by every reader of outside text files.
#include "core/course/TextFile.h"

#include <QFile>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <iterator>
#include <sys/stat.h>
#include <unistd.h>

namespace {
// Windows-1252 differs from Latin-1 only in 0x80..0x9F; its five unassigned codes map to the
// control characters of the same value, as Windows itself does.
constexpr char16_t cp1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

QString systemError() {
    return QString::fromLocal8Bit(std::strerror(errno));
}

bool isRegular(int result, const struct stat& info, QString& error) {
    if (result != 0) {
        error = systemError();
        return false;
    }
    if (!S_ISREG(info.st_mode)) error = QStringLiteral("not a regular file");
    return S_ISREG(info.st_mode);
}
} // namespace

void TextFile::decodeWindows1252(QByteArrayView bytes, QChar* out) {
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        *out++ = (byte >= 0x80 && byte < 0xA0) ? QChar(cp1252High[byte - 0x80]) : QChar(byte);
    }
}

QString TextFile::decodeWindows1252(QByteArrayView bytes) {
    // Windows-1252 is Latin-1 but for 0x80 to 0x9F: Qt's fast Latin-1 conversion, then those.
    QString text = QString::fromLatin1(bytes);
    char16_t* const begin = reinterpret_cast<char16_t*>(text.data());
    for (char16_t* c = begin; c != begin + text.size(); ++c) {
        if (char16_t(*c - 0x80) < 0x20) *c = cp1252High[*c - 0x80];
    }
    return text;
}

QByteArray TextFile::encodeWindows1252(const QString& text) {
    QByteArray bytes;
    bytes.reserve(text.size());
    for (const QChar c : text) {
        const char16_t code = c.unicode();
        const auto high = std::find(std::begin(cp1252High), std::end(cp1252High), code);
        if (high != std::end(cp1252High))
            bytes += char(0x80 + (high - std::begin(cp1252High)));
        else
            bytes += (code < 0x80 || (code >= 0xA0 && code < 0x100)) ? char(code) : '?';
    }
    return bytes;
}

bool TextFile::isUtf8(const QByteArray& bytes) {
    return bytes.isValidUtf8();
}

TextLines::TextLines(const QByteArray& bytes) : bytes(bytes), utf8(TextFile::isUtf8(bytes)) {
    if (utf8 && bytes.startsWith("\xEF\xBB\xBF")) position = 3; // the byte order mark
}

bool TextLines::skipLineStartingWith(char first) {
    if (position >= bytes.size() || bytes[position] != first) return false;
    const qsizetype end = bytes.indexOf('\n', position);
    position = end < 0 ? bytes.size() : end + 1;
    return true;
}

bool TextLines::next(QString& line) {
    if (position >= bytes.size()) return false;
    qsizetype end = bytes.indexOf('\n', position);
    if (end < 0) end = bytes.size();
    const qsizetype next = end + 1;
    if (end > position && bytes[end - 1] == '\r') --end;
    const QByteArrayView text = QByteArrayView(bytes).sliced(position, end - position);
    line = utf8 ? QString::fromUtf8(text) : TextFile::decodeWindows1252(text);
    position = next;
    return true;
}

QStringList TextFile::decodeLines(const QByteArray& bytes) {
    QStringList lines;
    TextLines reader(bytes);
    QString line;
    while (reader.next(line)) lines << line;
    return lines;
}

bool TextFile::openRegular(QFile& file, const QString& path, QString& error) {
    const QByteArray name = QFile::encodeName(path);
    struct stat info;
    // Looked at before opening, since opening a device can have effects of its own, and again
    // after, in case the path changed in between.
    if (!isRegular(::stat(name.constData(), &info), info, error)) return false;
    const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        error = systemError();
        return false;
    }
    if (!isRegular(::fstat(fd, &info), info, error) ||
        !file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        if (error.isEmpty()) error = file.errorString();
        ::close(fd);
        return false;
    }
    return true;
}

bool TextFile::readBytes(const QString& path, QByteArray& bytes, QString& error) {
    const QString tooLarge = QStringLiteral("the file is larger than 16 MB");
    QFile file;
    if (!openRegular(file, path, error)) return false;
    if (file.size() > MaxBytes) {
        error = tooLarge;
        return false;
    }
    // Asked for its size and one byte more, which tells whether it has grown meanwhile: Qt's
    // reader takes room for as many bytes as it is asked for. A grown file is read only up
    // to one byte past the cap.
    const qint64 size = file.size();
    bytes = file.read(size + 1);
    if (bytes.size() > size) bytes += file.read(MaxBytes + 1 - bytes.size());
    if (file.error() != QFileDevice::NoError) {
        error = file.errorString();
        return false;
    }
    if (bytes.size() > MaxBytes) {
        error = tooLarge;
        return false;
    }
    return true;
}

TextFile TextFile::read(const QString& path) {
    TextFile result;
    QByteArray bytes;
    result.ok = readBytes(path, bytes, result.error);
    if (result.ok) result.lines = decodeLines(bytes);
    return result;
}
