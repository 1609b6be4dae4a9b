// INI reading and byte-preserving INI writing.
#include "core/settings/Profile.h"

#include "core/course/TextFile.h"
#include "core/settings/FileReplace.h"

#include <QDir>
#include <QFileInfo>
#include <QMap>
#include <QStringDecoder>
#include <algorithm>
#include <cstring>

namespace {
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

QStringList keysOf(const QList<Profile::Write>& writes) {
    QStringList keys;
    for (const Profile::Write& write : writes) keys << write.key;
    return keys;
}

// The file after the writes, each applied as if the file had been written and read again
// after the one before: replaced key lines, and the lines added at the section's end (or, with
// the section, at the end of the file).
class Rewrite {
public:
    Rewrite(const QByteArray& bytes, const QString& section, const QList<Profile::Write>& writes)
        : bytes(bytes), section(section), writes(writes),
          file(scan(bytes, section, keysOf(writes), true)), hadSection(file.section),
          addedAs(writes.size(), -1) {
        for (qsizetype n = 0; n < writes.size(); ++n)
            if (!holdsLineBreak(writes[n].value)) apply(n);
    }

    QByteArray result() const {
        const QByteArray lineEnd = file.lineEnd.isEmpty() ? QByteArray("\r\n") : file.lineEnd;
        const qsizetype insertAt = hadSection ? file.insertAt : bytes.size();
        QByteArray out = withReplacedLines(insertAt);
        if (!added.isEmpty() && endBeforeInsert()) out += lineEnd;
        for (const NewLine& line : added) out += line.text + lineEnd;
        // A CR before an empty line ended by LF would join it into one line end.
        if (!added.isEmpty() && lineEnd == "\r" && bytes.sliced(insertAt).startsWith('\n'))
            out += '\n';
        out += QByteArrayView(bytes).sliced(insertAt);
        return out;
    }

private:
    void apply(qsizetype n) {
        const QString text = writes[n].key + u'=' + writes[n].value;
        const Line& there = file.keys[n];
        if (there.start >= 0)
            replaceLine(there, text);
        else
            addLine(n, text);
    }

    void replaceLine(const Line& there, const QString& text) {
        if (!replaced.contains(there.start))
            replaced.insert(there.start, {{}, there.encoding, there.length});
        encode(replaced[there.start], text);
    }

    // A key not in the file is added once; a later write of it changes the added line.
    void addLine(qsizetype n, const QString& text) {
        for (qsizetype k = 0; k < n && addedAs[n] < 0; ++k)
            if (addedAs[k] >= 0 && sameName(writes[k].key, writes[n].key)) addedAs[n] = addedAs[k];
        if (addedAs[n] < 0) {
            if (!file.section) {
                added.append(NewLine());
                encode(added.last(), u'[' + section + u']');
                file.section = true;
            }
            addedAs[n] = added.size();
            added.append(NewLine());
        }
        encode(added[addedAs[n]], text);
    }

    // Each line's encoding counts for the lines written after it.
    void encode(NewLine& line, const QString& text) {
        const qsizetype replacedLength = line.replacedLength;
        count(file, line.encoding, -1);
        line = encodeLine(text, file);
        line.replacedLength = replacedLength;
        count(file, line.encoding, 1);
    }

    // The file up to `insertAt`, its replaced lines in their places.
    QByteArray withReplacedLines(qsizetype insertAt) const {
        QByteArray out;
        qsizetype at = 0;
        for (auto line = replaced.cbegin(); line != replaced.cend(); ++line) {
            out += QByteArrayView(bytes).sliced(at, line.key() - at);
            out += line->text;
            at = line.key() + line->replacedLength;
        }
        out += QByteArrayView(bytes).sliced(at, insertAt - at);
        return out;
    }

    // Whether the line before the added ones lacks its line end.
    bool endBeforeInsert() const {
        return hadSection ? !file.lastLineEnded
                          : !bytes.isEmpty() && !bytes.endsWith('\n') && !bytes.endsWith('\r');
    }

    const QByteArray& bytes;
    const QString& section;
    const QList<Profile::Write>& writes;
    Found file;
    const bool hadSection;
    QMap<qsizetype, NewLine> replaced; // by the start of the line replaced
    QList<NewLine> added;
    QList<qsizetype> addedAs; // where each write's line was added
};

// Only a regular file with write permission, or a path where nothing is, is written: a device
// or a pipe that the path names is left alone, and so is a read-only file, even for root.
QString whyNotReplaced(const QString& file) {
    const QFileInfo info(file); // after following links
    if (!info.exists()) return {};
    if (!info.isFile()) return file + QStringLiteral(" is not a regular file");
    if (!(info.permissions() & (QFile::WriteOwner | QFile::WriteGroup | QFile::WriteOther)))
        return file + QStringLiteral(" is read-only");
    return {};
}

// The lock is waited for while another program writes; one that holds it this long has stopped.
constexpr int LockWaitMilliseconds = 10'000;

Profile::Written writeLocked(const QString& section, const QList<Profile::Write>& writes,
                             const QString& file, Profile::LockWait wait) {
    if (const QString problem = MakeFolder(QFileInfo(file).absolutePath()); !problem.isEmpty())
        return {problem};
    FileLock lock(file + QStringLiteral(".lock"));
    if (!lock.acquire(wait == Profile::LockWait::WhileHeld ? LockWaitMilliseconds : 0))
        return {file + QStringLiteral(".lock is held by another program"), true};
    if (lock.held()) RemoveLeftoverTemporaryFiles(file);
    if (const QString problem = whyNotReplaced(file); !problem.isEmpty()) return {problem};
    QByteArray bytes;
    QString error;
    if (QFileInfo::exists(file) && !TextFile::readBytes(file, bytes, error))
        return {file + QStringLiteral(": ") + error};
    return {ReplaceFile(file, Rewrite(bytes, section, writes).result())};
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

Profile::Written Profile::WritePrivateProfileString(const QString& section, const QString& key,
                                                    const QString& value, const QString& file) {
    return WritePrivateProfileStrings(section, {{key, value}}, file);
}

Profile::Written Profile::WritePrivateProfileStrings(const QString& section,
                                                     const QList<Write>& writes,
                                                     const QString& file, LockWait wait) {
    const qsizetype refused = std::count_if(writes.begin(), writes.end(), [](const Write& write) {
        return holdsLineBreak(write.value);
    });
    const Written lineBreak{QStringLiteral("a value holds a line break")};
    if (refused == writes.size()) return refused == 0 ? Written{} : lineBreak;
    const Written written = writeLocked(section, writes, file, wait);
    return !written || refused == 0 ? written : lineBreak;
}
