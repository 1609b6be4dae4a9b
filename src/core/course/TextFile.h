// Reads the text files the program takes from outside: courses, the glossary, the introduction.
// Legacy files are Windows-1252 with CR LF; newer ones may be UTF-8. Both read the same way.
#pragma once

#include <QString>
#include <QStringList>
#include <vector>

class QFile;

struct TextFile {
    bool ok = false;
    QStringList lines; // without their line ends
    QString error;     // why the file could not be read, when !ok

    // Files larger than this are refused: no course, glossary or introduction comes near it,
    // and reading stays within a small multiple of it.
    static constexpr qint64 MaxBytes = 16 * 1024 * 1024;

    // The file's lines; not ok, with the reason, when it cannot be read or is text these
    // readers do not take (unreadableText).
    static TextFile read(const QString& path);
    // The file's bytes, within MaxBytes; false with the reason otherwise. A larger file is
    // refused from its size, before anything is read.
    static bool readBytes(const QString& path, QByteArray& bytes, QString& error);
    // Opens `path` for reading when it is a regular file (after following links); a pipe or a
    // device is refused without being opened for use, so that no read can wait on it.
    static bool openRegular(QFile& file, const QString& path, QString& error);
    // UTF-8 when the bytes are valid UTF-8 (a BOM is dropped), or UTF-8 with a few stray
    // bytes, each read as its Windows-1252 character; Windows-1252 otherwise. CR LF and LF
    // both end a line, and a line end at the very end adds no empty line.
    static QStringList decodeLines(const QByteArray& bytes);

    enum class Encoding {
        Utf8,
        // UTF-8 with at least one multi-byte character, in which fewer than one in a hundred
        // of the bytes above 127 belong to none: an editor's slip or a pasted character.
        Utf8WithStrays,
        Windows1252
    };
    static Encoding encodingOf(const QByteArray& bytes);
    // The lines, from 1, that hold stray bytes in a file of UTF-8 with strays, with the
    // characters they are read as.
    struct StrayLine {
        int line;
        QString characters;
    };
    static std::vector<StrayLine> strayLines(const QByteArray& bytes);
    // Why the bytes are no text that these readers take, with the fix: UTF-16 (a byte order
    // mark, or a zero byte beside each character), or lines ended by CR alone. Empty for text
    // they read.
    static QString unreadableText(const QByteArray& bytes);

    // The pieces of that rule, for a writer that keeps a file in the encoding it found.
    static bool isUtf8(const QByteArray& bytes);
    static QString decodeWindows1252(QByteArrayView bytes);
    // The same into `out`, which has room for one character per byte.
    static void decodeWindows1252(QByteArrayView bytes, QChar* out);
    // Characters outside Windows-1252 become '?'.
    static QByteArray encodeWindows1252(const QString& text);
};

// The lines of a text file one at a time, decoded as TextFile::decodeLines decodes them, so
// that a reader keeps only the lines it wants.
class TextLines {
public:
    explicit TextLines(const QByteArray& bytes);
    // The next line without its line end; false at the end of the text.
    bool next(QString& line);
    // Passes over the next line, undecoded, when its first byte is `first`; false otherwise.
    bool skipLineStartingWith(char first);
    TextFile::Encoding encodingFound() const { return encoding; }

private:
    const QByteArray bytes;
    qsizetype position = 0;
    TextFile::Encoding encoding = TextFile::Encoding::Utf8;
};
