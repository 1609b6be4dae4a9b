// INI reading and byte-preserving INI writing.
#include "core/settings/Profile.h"

#include "core/course/TextFile.h"

#include <QDir>
#include <QFileInfo>
#include <QLockFile>
#include <QMap>
#include <QSaveFile>
#include <QStringDecoder>
#include <algorithm>
#include <cstring>
#include <unistd.h>

namespace {
// A lock older than this is taken as left behind by a program that did not finish (one whose
// process is gone is taken over at once); a write takes milliseconds.
constexpr int StaleLockMilliseconds = 10'000;
constexpr int LockWaitMilliseconds = 12'000;

enum class Encoding { Ascii, Utf8, Windows1252 };

// One line of the file: where its text starts, its length, and the length of its line end
// (0 for a last line without one).
struct Line {
    qsizetype start = -1;
    qsizetype length = 0;
    qsizetype endLength = 0;
    Encoding encoding = Encoding::Ascii;
};

// The lines of a profile file: CR LF, LF and CR alone each end a line.
class Lines {
public:
    explicit Lines(QByteArrayView bytes) : bytes(bytes) {}
    bool next(Line& line) {
        if (at >= bytes.size()) return false;
        if (lf < at) lf = find('\n');
        if (cr < at) cr = find('\r');
        const qsizetype end = qMin(lf, cr);
        line.start = at;
        line.length = end - at;
        line.endLength = end == bytes.size()                                    ? 0
                         : end == cr && end + 1 < bytes.size() && end + 1 == lf ? 2
                                                                                : 1;
        at = end + line.endLength;
        return true;
    }

private:
    qsizetype find(char c) const {
        const void* hit = std::memchr(bytes.data() + at, c, size_t(bytes.size() - at));
        return hit ? static_cast<const char*>(hit) - bytes.data() : bytes.size();
    }
    QByteArrayView bytes;
    qsizetype at = 0;
    qsizetype lf = -1;
    qsizetype cr = -1;
};

bool isAscii(QByteArrayView text) {
    unsigned char bits = 0;
    for (const char c : text) bits |= static_cast<unsigned char>(c);
    return bits < 0x80;
}

// Each line is decoded on its own: as UTF-8 when it is valid UTF-8, else as Windows-1252.
Encoding encodingOf(QByteArrayView text) {
    return isAscii(text)        ? Encoding::Ascii
           : text.isValidUtf8() ? Encoding::Utf8
                                : Encoding::Windows1252;
}

QString decode(QByteArrayView text, Encoding encoding) {
    return encoding == Encoding::Windows1252 ? TextFile::decodeWindows1252(text)
                                             : QString::fromUtf8(text);
}

// The same into `scratch`, reused from piece to piece, so that reading a file allocates little.
QStringView decode(QByteArrayView text, Encoding encoding, QString& scratch) {
    scratch.resize(text.size()); // neither encoding gives more characters than bytes
    QChar* const out = scratch.data();
    if (encoding == Encoding::Windows1252) {
        TextFile::decodeWindows1252(text, out);
        return QStringView(out, text.size());
    }
    QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::ConvertInitialBom);
    return QStringView(out, utf8.appendToBuffer(out, text) - out);
}

// The name of a "[name]" line, or a null view for any other line.
QStringView sectionName(QStringView trimmed) {
    if (trimmed.startsWith(QChar(0xFEFF))) trimmed = trimmed.sliced(1); // a byte order mark
    if (trimmed.size() < 2 || !trimmed.startsWith(u'[') || !trimmed.endsWith(u']')) return {};
    return trimmed.sliced(1, trimmed.size() - 2).trimmed();
}

bool isAsciiBlank(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

// What a line is, as its decoded text trimmed of blanks tells: blank, a section's header, or
// other. Told from the bytes where the line's first and last non-blank characters are ASCII,
// so that a long line is not decoded whole.
struct Shape {
    bool blank = true;
    QStringView section; // the header's name; null for other lines
};

Shape shapeOf(QByteArrayView text, Encoding encoding, QString& scratch) {
    qsizetype first = 0, last = text.size() - 1;
    while (first <= last && isAsciiBlank(text[first])) ++first;
    while (last >= first && isAsciiBlank(text[last])) --last;
    if (first > last) return {};
    if (static_cast<unsigned char>(text[first]) >= 0x80 ||
        static_cast<unsigned char>(text[last]) >= 0x80) {
        const QStringView trimmed = decode(text, encoding, scratch).trimmed();
        return {trimmed.isEmpty(), sectionName(trimmed)};
    }
    if (last == first || text[first] != '[' || text[last] != ']') return {false, {}};
    const QStringView name =
        decode(text.sliced(first + 1, last - first - 1), encoding, scratch).trimmed();
    return {false, name.isNull() ? QStringView(u"") : name}; // "[]" names a section too
}

bool sameName(QStringView a, QStringView b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// What one reading of the file finds for a section and the keys asked for.
struct Found {
    bool section = false;       // the section is there
    qsizetype insertAt = -1;    // just past the section's last non-blank line and its line end
    bool lastLineEnded = false; // whether that line has a line end
    QList<Line> keys;           // each key's first line in the section (start -1 when none)
    // Over the whole file:
    int windows1252Lines = 0;
    int utf8Lines = 0; // beyond ASCII
    QByteArray lineEnd;
};

Found scan(QByteArrayView bytes, const QString& section, const QStringList& keys, bool wholeFile) {
    Found found;
    found.keys.resize(keys.size());
    enum { Before, Inside, After } where = Before;
    QString scratch;
    Lines lines(bytes);
    Line line;
    while (lines.next(line)) {
        if (where == After && !wholeFile) break;
        if (found.lineEnd.isEmpty() && line.endLength > 0)
            found.lineEnd = bytes.sliced(line.start + line.length, line.endLength).toByteArray();
        if (line.length == 0) continue;
        const QByteArrayView text = bytes.sliced(line.start, line.length);
        line.encoding = encodingOf(text);
        found.windows1252Lines += line.encoding == Encoding::Windows1252;
        found.utf8Lines += line.encoding == Encoding::Utf8;
        if (where == After) continue;

        const Shape shape = shapeOf(text, line.encoding, scratch);
        const auto markLast = [&] {
            found.insertAt = line.start + line.length + line.endLength;
            found.lastLineEnded = line.endLength > 0;
        };
        if (!shape.section.isNull()) {
            if (where == Inside) {
                where = After; // the end of our section: only the first one counts
            } else if (sameName(shape.section, section)) {
                where = Inside;
                found.section = true;
                markLast();
            }
            continue;
        }
        if (where != Inside) continue;
        if (!shape.blank) markLast();
        const qsizetype equals = text.indexOf('=');
        if (equals < 0) continue;
        const QStringView key = decode(text.first(equals), line.encoding, scratch).trimmed();
        for (qsizetype k = 0; k < keys.size(); ++k)
            if (found.keys[k].start < 0 && sameName(key, keys[k])) found.keys[k] = line;
    }
    return found;
}

QString valueOf(QByteArrayView bytes, const Line& line, int bufferSize) {
    QByteArrayView value = bytes.sliced(line.start, line.length);
    value = value.sliced(value.indexOf('=') + 1);
    const qsizetype nul = value.indexOf('\0');
    if (nul >= 0) value.truncate(nul);
    // A long value is decoded only as far as the cut: no character takes more than 3 bytes.
    if (bufferSize > 0) value.truncate(qMin(value.size(), 3 * qsizetype(bufferSize)));
    QString text = decode(value, line.encoding);
    // Cut as written, then trimmed: " 13.75" in a buffer of 6 comes back as "13.7".
    if (bufferSize > 0) text.truncate(bufferSize - 1);
    return text.trimmed();
}

// A line as it is written: Windows-1252 in a file whose lines are Windows-1252, when the line
// reads back the same; UTF-8 otherwise.
struct NewLine {
    QByteArray text;
    Encoding encoding = Encoding::Ascii;
    qsizetype replacedLength = 0; // of the line it replaces
};

NewLine encodeLine(const QString& text, const Found& file) {
    if (file.windows1252Lines > 0 && file.utf8Lines == 0) {
        const QByteArray bytes = TextFile::encodeWindows1252(text);
        const Encoding encoding = encodingOf(bytes);
        if (decode(bytes, encoding) == text) return {bytes, encoding};
    }
    const QByteArray bytes = text.toUtf8();
    return {bytes, encodingOf(bytes)};
}

void count(Found& file, Encoding encoding, int change) {
    if (encoding == Encoding::Windows1252) file.windows1252Lines += change;
    if (encoding == Encoding::Utf8) file.utf8Lines += change;
}

bool holdsLineBreak(const QString& value) {
    return value.contains(u'\r') || value.contains(u'\n');
}

// The file after the writes, each applied as if the file had been written and read again
// after the one before: replaced key lines, and the lines added at the section's end (or, with
// the section, at the end of the file).
QByteArray applyWrites(const QByteArray& bytes, const QString& section,
                       const QList<Profile::Write>& writes) {
    QStringList keys;
    for (const Profile::Write& write : writes) keys << write.key;
    Found file = scan(bytes, section, keys, true);
    const QByteArray lineEnd = file.lineEnd.isEmpty() ? QByteArray("\r\n") : file.lineEnd;
    const qsizetype insertAt = file.section ? file.insertAt : bytes.size();
    const bool endBeforeInsert =
        file.section ? !file.lastLineEnded
                     : !bytes.isEmpty() && !bytes.endsWith('\n') && !bytes.endsWith('\r');

    QMap<qsizetype, NewLine> replaced; // by the start of the line replaced
    QList<NewLine> added;
    QList<qsizetype> addedAs(writes.size(), -1); // where each write's line was added
    const auto put = [&](NewLine& line, const QString& text) {
        const qsizetype replacedLength = line.replacedLength;
        count(file, line.encoding, -1);
        line = encodeLine(text, file);
        line.replacedLength = replacedLength;
        count(file, line.encoding, 1);
    };
    for (qsizetype n = 0; n < writes.size(); ++n) {
        if (holdsLineBreak(writes[n].value)) continue;
        const QString text = writes[n].key + u'=' + writes[n].value;
        const Line& there = file.keys[n];
        if (there.start >= 0) {
            if (!replaced.contains(there.start))
                replaced.insert(there.start, {{}, there.encoding, there.length});
            put(replaced[there.start], text);
            continue;
        }
        for (qsizetype k = 0; k < n && addedAs[n] < 0; ++k)
            if (addedAs[k] >= 0 && sameName(writes[k].key, writes[n].key)) addedAs[n] = addedAs[k];
        if (addedAs[n] < 0) {
            if (!file.section) {
                added.append(NewLine());
                put(added.last(), u'[' + section + u']');
                file.section = true;
            }
            addedAs[n] = added.size();
            added.append(NewLine());
        }
        put(added[addedAs[n]], text);
    }

    QByteArray out;
    qsizetype at = 0;
    for (auto line = replaced.cbegin(); line != replaced.cend(); ++line) {
        out += QByteArrayView(bytes).sliced(at, line.key() - at);
        out += line->text;
        at = line.key() + line->replacedLength;
    }
    out += QByteArrayView(bytes).sliced(at, insertAt - at);
    if (!added.isEmpty() && endBeforeInsert) out += lineEnd;
    for (const NewLine& line : added) out += line.text + lineEnd;
    // A CR before an empty line ended by LF would join it into one line end.
    if (!added.isEmpty() && lineEnd == "\r" && bytes.sliced(insertAt).startsWith('\n')) out += '\n';
    out += QByteArrayView(bytes).sliced(insertAt);
    return out;
}

// Only a regular file with write permission, or a path where nothing is, is written: a device
// or a pipe that the path names is left alone, and so is a read-only file, even for root.
bool mayReplace(const QString& file) {
    const QFileInfo info(file); // after following links
    if (!info.exists()) return true;
    return info.isFile() &&
           (info.permissions() & (QFile::WriteOwner | QFile::WriteGroup | QFile::WriteOther));
}

bool replaceFile(const QString& file, const QByteArray& bytes) {
    QSaveFile out(file);
    // A file in a folder that cannot take a temporary file beside it is written in place.
    out.setDirectWriteFallback(true);
    if (!out.open(QIODevice::WriteOnly)) return false;
    // Any failed write, the flush included, cancels: the commit would put an incomplete
    // file in place of the old one otherwise.
    if (out.write(bytes) != bytes.size() || !out.flush() || ::fsync(out.handle()) != 0) {
        out.cancelWriting();
        out.commit();
        return false;
    }
    return out.commit();
}
} // namespace

QString Profile::GetPrivateProfileString(const QString& section, const QString& key,
                                         const QString& fallback, int bufferSize,
                                         const QString& file) {
    return GetPrivateProfileStrings(section, {{key, fallback, bufferSize}}, file).front();
}

QStringList Profile::GetPrivateProfileStrings(const QString& section, const QList<Read>& reads,
                                              const QString& file) {
    QByteArray bytes;
    QString error;
    const bool readable = TextFile::readBytes(file, bytes, error);
    QStringList keys;
    for (const Read& read : reads) keys << read.key;
    const Found found = readable ? scan(bytes, section, keys, false) : Found{};
    QStringList values;
    for (qsizetype n = 0; n < reads.size(); ++n) {
        const bool there = readable && found.keys[n].start >= 0;
        values << (there ? valueOf(bytes, found.keys[n], reads[n].bufferSize) : reads[n].fallback);
    }
    return values;
}

bool Profile::WritePrivateProfileString(const QString& section, const QString& key,
                                        const QString& value, const QString& file) {
    return WritePrivateProfileStrings(section, {{key, value}}, file);
}

bool Profile::WritePrivateProfileStrings(const QString& section, const QList<Write>& writes,
                                         const QString& file) {
    const qsizetype refused = std::count_if(writes.begin(), writes.end(), [](const Write& write) {
        return holdsLineBreak(write.value);
    });
    if (refused == writes.size()) return refused == 0; // nothing to write
    if (!QDir().mkpath(QFileInfo(file).absolutePath())) return false;

    QLockFile lock(file + QStringLiteral(".lock"));
    lock.setStaleLockTime(StaleLockMilliseconds);
    // A folder that cannot hold the lock cannot hold another program's either.
    if (!lock.tryLock(LockWaitMilliseconds) && lock.error() != QLockFile::PermissionError)
        return false;
    if (!mayReplace(file)) return false;
    QByteArray bytes;
    QString error;
    if (QFileInfo::exists(file) && !TextFile::readBytes(file, bytes, error)) return false;
    return replaceFile(file, applyWrites(bytes, section, writes)) && refused == 0;
}
