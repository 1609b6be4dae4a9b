// Reads the text files the program takes from outside: courses, the glossary, the introduction.
// Legacy files are Windows-1252 with CR LF; newer ones may be UTF-8. Both read the same way.
#pragma once

#include <QString>
#include <QStringList>

struct TextFile {
    bool ok = false;
    QStringList lines; // without their line ends
    QString error;     // why the file could not be read, when !ok

    // Files larger than this are refused: no course, glossary or introduction comes near it,
    // and reading stays within a small multiple of it.
    static constexpr qint64 MaxBytes = 16 * 1024 * 1024;

    static TextFile read(const QString& path);
    // The file's bytes, within MaxBytes; false with the reason otherwise.
    static bool readBytes(const QString& path, QByteArray& bytes, QString& error);
    // UTF-8 when the bytes are valid UTF-8 (a BOM is dropped), Windows-1252 otherwise;
    // CR LF and LF both end a line, and a line end at the very end adds no empty line.
    static QStringList decodeLines(const QByteArray& bytes);

    // The pieces of that rule, for a writer that keeps a file in the encoding it found.
    static bool isUtf8(const QByteArray& bytes);
    static QString decodeWindows1252(QByteArrayView bytes);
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

private:
    const QByteArray bytes;
    qsizetype position = 0;
    bool utf8 = true;
};
