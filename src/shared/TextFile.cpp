// Text-file decoding shared by every reader of outside text files.
#include "TextFile.h"

#include <QFile>
#include <QStringDecoder>
#include <algorithm>
#include <iterator>

namespace {
// Windows-1252 differs from Latin-1 only in 0x80..0x9F; its five unassigned codes map to the
// control characters of the same value, as Windows itself does.
constexpr char16_t cp1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};
} // namespace

QString TextFile::decodeWindows1252(const QByteArray& bytes) {
    // Each byte becomes exactly one UTF-16 unit, so the loop fills the whole uninitialized string.
    QString text(bytes.size(), Qt::Uninitialized);
    QChar* out = text.data();
    for (const char c : bytes) {
        // Plain char may be signed; without the cast, bytes from 0x80 up could be negative and
        // miss the range test. Byte 0x80 takes entry 0, 0x20AC.
        const auto byte = static_cast<unsigned char>(c);
        *out++ = (byte >= 0x80 && byte < 0xA0) ? QChar(cp1252High[byte - 0x80]) : QChar(byte);
    }
    return text;
}

QByteArray TextFile::encodeWindows1252(const QString& text) {
    QByteArray bytes;
    bytes.reserve(text.size());
    for (const QChar c : text) {
        const char16_t code = c.unicode();
        // The table is searched first, as an entry's index is its byte's distance from 0x80:
        // 0x2122 at index 25 becomes 0x99. Other codes below 0x100 keep their value, and the rest
        // become '?', two of them for a surrogate pair.
        const auto high = std::find(std::begin(cp1252High), std::end(cp1252High), code);
        if (high != std::end(cp1252High))
            bytes += char(0x80 + (high - std::begin(cp1252High)));
        else
            bytes += (code < 0x80 || (code >= 0xA0 && code < 0x100)) ? char(code) : '?';
    }
    return bytes;
}

bool TextFile::isUtf8(const QByteArray& bytes) {
    QStringDecoder utf8(QStringConverter::Utf8);
    const QString decoded = utf8.decode(bytes); // decoding runs only when converted
    Q_UNUSED(decoded);
    return !utf8.hasError();
}

namespace {
// A single invalid sequence makes the whole text Windows-1252; the two encodings are never mixed.
QString decode(const QByteArray& bytes) {
    QStringDecoder utf8(QStringConverter::Utf8); // drops a leading BOM
    const QString text = utf8.decode(bytes);
    return utf8.hasError() ? TextFile::decodeWindows1252(bytes) : text;
}
} // namespace

QStringList TextFile::decodeLines(const QByteArray& bytes) {
    const QString text = decode(bytes);
    QStringList lines = text.split(u'\n');
    // Splitting gives at least one item, so last() is valid even for empty input, which ends as no
    // lines. "a\n\n" keeps its empty second line.
    if (lines.last().isEmpty()) lines.removeLast(); // the line end of the last line
    for (QString& line : lines) {
        if (line.endsWith(u'\r')) line.chop(1);
    }
    return lines;
}

TextFile TextFile::read(const QString& path) {
    TextFile result;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        result.error = file.errorString();
        return result;
    }
    // Asking for one byte past the limit shows that a file is too large without loading all of it;
    // exactly MaxBytes still passes.
    const QByteArray bytes = file.read(MaxBytes + 1);
    // Checked before the bytes are used, so a read that failed midway is not taken for a shorter
    // file.
    if (file.error() != QFileDevice::NoError) {
        result.error = file.errorString();
        return result;
    }
    if (bytes.size() > MaxBytes) {
        result.error = QStringLiteral("the file is larger than 16 MB");
        return result;
    }
    result.lines = decodeLines(bytes);
    result.ok = true;
    return result;
}
