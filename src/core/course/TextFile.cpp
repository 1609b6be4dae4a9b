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

namespace {
// The first byte above 127 from `at` on, 32 bytes at a time through ASCII; the size at the
// end.
qsizetype nextHighByte(QByteArrayView bytes, qsizetype at) {
    constexpr quint64 HighBits = 0x8080808080808080ULL;
    for (quint64 words[4]; at + 32 <= bytes.size(); at += 32) {
        std::memcpy(words, bytes.data() + at, 32);
        if ((words[0] | words[1] | words[2] | words[3]) & HighBits) break;
    }
    while (at < bytes.size() && static_cast<unsigned char>(bytes[at]) < 0x80) ++at;
    return at;
}

// The length of the well-formed UTF-8 sequence at `at` (overlong forms, surrogates and code
// points past U+10FFFF are not), or 0.
int utf8SequenceAt(QByteArrayView bytes, qsizetype at) {
    const auto byte = [&](qsizetype n) { return static_cast<unsigned char>(bytes[at + n]); };
    const unsigned char lead = byte(0);
    int length = 0;
    unsigned char low = 0x80, high = 0xBF; // the range of the second byte
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0) low = 0xA0;
        if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;
    } else {
        return 0;
    }
    if (at + length > bytes.size()) return 0;
    if (byte(1) < low || byte(1) > high) return 0;
    for (int n = 2; n < length; ++n)
        if (byte(n) < 0x80 || byte(n) > 0xBF) return 0;
    return length;
}

// Valid sequences as UTF-8, every other byte as its Windows-1252 character.
QString decodeWithStrays(QByteArrayView bytes) {
    if (bytes.isValidUtf8()) return QString::fromUtf8(bytes);
    QString text;
    text.reserve(bytes.size());
    qsizetype start = 0; // of the valid run not yet added
    for (qsizetype at = 0; at < bytes.size();) {
        if (static_cast<unsigned char>(bytes[at]) < 0x80) {
            ++at;
            continue;
        }
        if (const int length = utf8SequenceAt(bytes, at)) {
            at += length;
            continue;
        }
        text += QString::fromUtf8(bytes.sliced(start, at - start));
        text += TextFile::decodeWindows1252(bytes.sliced(at, 1));
        start = ++at;
    }
    return text + QString::fromUtf8(bytes.sliced(start));
}

bool beginsUtf16(const QByteArray& bytes) {
    if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF")) return true;
    // Text of the Latin letters in UTF-16 has a zero byte beside nearly every character.
    const qsizetype pairs = qMin<qsizetype>(bytes.size(), 4096) / 2;
    qsizetype zeros[2] = {0, 0};
    for (qsizetype n = 0; n < pairs * 2; ++n)
        if (bytes[n] == '\0') ++zeros[n % 2];
    return pairs > 0 && qMax(zeros[0], zeros[1]) * 2 >= pairs;
}
} // namespace

TextFile::Encoding TextFile::encodingOf(const QByteArray& bytes) {
    if (isUtf8(bytes)) return Encoding::Utf8;
    qsizetype high = 0, stray = 0, sequences = 0;
    for (qsizetype at = nextHighByte(bytes, 0); at < bytes.size(); at = nextHighByte(bytes, at)) {
        if (const int length = utf8SequenceAt(bytes, at)) {
            ++sequences;
            high += length;
            at += length;
        } else {
            ++high;
            ++stray;
            ++at;
        }
    }
    return sequences > 0 && stray * 100 < high ? Encoding::Utf8WithStrays : Encoding::Windows1252;
}

std::vector<TextFile::StrayLine> TextFile::strayLines(const QByteArray& bytes) {
    std::vector<StrayLine> lines;
    int line = 1;
    for (qsizetype at = 0, counted = 0; at < bytes.size();) {
        at = nextHighByte(bytes, at);
        line += int(std::count(bytes.begin() + counted, bytes.begin() + at, '\n'));
        counted = at;
        if (at == bytes.size()) break;
        if (const int length = utf8SequenceAt(bytes, at)) {
            at += length;
        } else {
            if (lines.empty() || lines.back().line != line) lines.push_back({line, {}});
            lines.back().characters += decodeWindows1252(QByteArrayView(bytes).sliced(at, 1));
            ++at;
        }
    }
    return lines;
}

QString TextFile::unreadableText(const QByteArray& bytes) {
    if (beginsUtf16(bytes))
        return QStringLiteral("the file is UTF-16 text (two bytes a character), which is not "
                              "read: save it as UTF-8 or as Windows-1252 (ANSI) text");
    // Text, that is: no control characters but tabs, form feeds and the line ends.
    const auto control = [](char c) {
        return static_cast<unsigned char>(c) < 0x20 && c != '\t' && c != '\r' && c != '\f';
    };
    if (!bytes.contains('\n') && bytes.contains('\r') &&
        std::none_of(bytes.begin(), bytes.end(), control))
        return QStringLiteral("the file's lines end with a carriage return (CR) alone, so it "
                              "reads as one line: save it with CR LF or LF line ends");
    return {};
}

TextLines::TextLines(const QByteArray& bytes)
    : bytes(bytes), encoding(TextFile::encodingOf(bytes)) {
    if (encoding != TextFile::Encoding::Windows1252 && bytes.startsWith("\xEF\xBB\xBF"))
        position = 3; // the byte order mark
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
    switch (encoding) {
    case TextFile::Encoding::Utf8:
        line = QString::fromUtf8(text);
        break;
    case TextFile::Encoding::Utf8WithStrays:
        line = decodeWithStrays(text);
        break;
    case TextFile::Encoding::Windows1252:
        line = TextFile::decodeWindows1252(text);
        break;
    }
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
    if (!result.ok) return result;
    // What would read as garbage is refused with the reason, as a course is.
    result.error = unreadableText(bytes);
    result.ok = result.error.isEmpty();
    if (result.ok) result.lines = decodeLines(bytes);
    return result;
}
