// The objects of a PDF file, written to a device one after another as they are made, and the
// table at its end that finds them; numbers and strings spelt as the format spells them.
#pragma once

#include <QByteArray>
#include <vector>

class QIODevice;
class QString;

class PdfFile {
public:
    explicit PdfFile(QIODevice& out) : out(out) {}

    // The file's first line, before any object.
    void writeHeader();
    // A number for an object written later; objects are numbered from 1.
    int reserve();
    void writeObject(int number, const QByteArray& body);
    // A stream object of `data`, compressed unless `packing` is false.
    void writeStream(int number, const QByteArray& dictionary, const QByteArray& data,
                     bool packing = true);
    // The table of the objects and the trailer naming the catalogue and the information.
    void writeEnd(int catalogue, int information);
    // Whether anything could not be written.
    bool failed() const { return writeFailed; }

private:
    void write(const QByteArray& bytes);
    void begin(int number);

    QIODevice& out;
    qint64 written = 0;
    bool writeFailed = false;
    std::vector<qint64> offsets; // of each object, by its number less one
};

// `value` with two decimals at most and no trailing zeros, and a space after it.
void AppendPdfNumber(QByteArray& to, double value);
// Four hexadecimal digits.
void AppendPdfHex16(QByteArray& to, unsigned value);
// A text string, in UTF-16 with its byte order mark.
QByteArray PdfTextString(const QString& text);
