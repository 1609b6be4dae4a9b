// INI reading and byte-preserving INI writing.
#include "Profile.h"

#include "TextFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace {
// One line of the file: its text and the line end that followed it ("" for the last line).
struct RawLine {
    QByteArray text;
    QByteArray end;
};

QList<RawLine> splitLines(const QByteArray& bytes) {
    QList<RawLine> lines;
    qsizetype start = 0;
    while (start < bytes.size()) {
        const qsizetype lf = bytes.indexOf('\n', start);
        if (lf < 0) {
            lines.append({bytes.mid(start), {}});
            break;
        }
        const bool crlf = lf > start && bytes[lf - 1] == '\r';
        const qsizetype textEnd = crlf ? lf - 1 : lf;
        lines.append({bytes.mid(start, textEnd - start), crlf ? "\r\n" : "\n"});
        start = lf + 1;
    }
    return lines;
}

// Lines are kept in the encoding the file has: UTF-8 when it is valid UTF-8, else Windows-1252.
struct Codec {
    bool utf8 = true;
    QString decode(const QByteArray& bytes) const {
        return utf8 ? QString::fromUtf8(bytes) : TextFile::decodeWindows1252(bytes);
    }
    QByteArray encode(const QString& text) const {
        return utf8 ? text.toUtf8() : TextFile::encodeWindows1252(text);
    }
};

// The section name of a "[name]" line, or a null string for any other line.
QString sectionName(const QString& line) {
    QString t = line.trimmed();
    if (t.startsWith(QChar(0xFEFF))) t = t.mid(1); // a UTF-8 byte order mark
    if (!t.startsWith(u'[') || !t.endsWith(u']')) return {};
    return t.mid(1, t.size() - 2).trimmed();
}

bool sameName(const QString& a, const QString& b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

struct Located {
    int sectionLine = -1; // the header line of the first matching section
    int lastLine = -1;    // the last non-empty line of that section
    int keyLine = -1;     // the key's first line in it
};

Located locate(const QList<RawLine>& lines, const Codec& codec, const QString& section,
               const QString& key) {
    Located at;
    for (int n = 0; n < lines.size(); ++n) {
        const QString text = codec.decode(lines[n].text);
        const QString name = sectionName(text);
        if (!name.isNull()) {
            if (at.sectionLine >= 0) break; // the end of our section
            if (sameName(name, section)) at.sectionLine = at.lastLine = n;
            continue;
        }
        if (at.sectionLine < 0) continue;
        if (!text.trimmed().isEmpty()) at.lastLine = n;
        const qsizetype equals = text.indexOf(u'=');
        if (at.keyLine < 0 && equals >= 0 && sameName(text.left(equals).trimmed(), key))
            at.keyLine = n;
    }
    return at;
}

QByteArray readAll(const QString& file, bool& ok) {
    QFile f(file);
    ok = f.open(QIODevice::ReadOnly);
    return ok ? f.readAll() : QByteArray();
}
} // namespace

QString Profile::GetPrivateProfileString(const QString& section, const QString& key,
                                         const QString& fallback, int bufferSize,
                                         const QString& file) {
    bool ok = false;
    const QByteArray bytes = readAll(file, ok);
    if (!ok) return fallback;
    const Codec codec{TextFile::isUtf8(bytes)};
    const QList<RawLine> lines = splitLines(bytes);
    const Located at = locate(lines, codec, section, key);
    if (at.keyLine < 0) return fallback;
    const QString text = codec.decode(lines[at.keyLine].text);
    // Cut as written, then trimmed: " 13.75" in a buffer of 6 comes back as "13.7".
    const QString value = text.mid(text.indexOf(u'=') + 1);
    return (bufferSize > 0 ? value.left(bufferSize - 1) : value).trimmed();
}

bool Profile::WritePrivateProfileString(const QString& section, const QString& key,
                                        const QString& value, const QString& file) {
    if (value.contains(u'\r') || value.contains(u'\n')) return false;
    const bool existed = QFileInfo(file).isFile();
    bool ok = false;
    const QByteArray bytes = existed ? readAll(file, ok) : QByteArray();
    if (existed && !ok) return false;

    const Codec codec{TextFile::isUtf8(bytes)};
    QList<RawLine> lines = splitLines(bytes);
    const QByteArray lineEnd = bytes.contains("\r\n") || bytes.isEmpty() ? "\r\n" : "\n";
    const QByteArray keyLine = codec.encode(key + u'=' + value);
    const Located at = locate(lines, codec, section, key);

    auto insertAfter = [&](int n, const QList<RawLine>& added) {
        if (n >= 0 && lines[n].end.isEmpty()) lines[n].end = lineEnd;
        for (int k = 0; k < added.size(); ++k) lines.insert(n + 1 + k, added[k]);
    };
    if (at.keyLine >= 0) {
        lines[at.keyLine].text = keyLine;
    } else if (at.sectionLine >= 0) {
        insertAfter(at.lastLine, {{keyLine, lineEnd}});
    } else {
        insertAfter(int(lines.size()) - 1,
                    {{codec.encode(u'[' + section + u']'), lineEnd}, {keyLine, lineEnd}});
    }

    if (!QDir().mkpath(QFileInfo(file).absolutePath())) return false;
    QSaveFile out(file);
    if (!out.open(QIODevice::WriteOnly)) return false;
    for (const RawLine& line : lines) out.write(line.text + line.end);
    return out.commit();
}
