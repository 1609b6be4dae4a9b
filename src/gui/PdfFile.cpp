/*
 * Spells PDF objects as bytes and sends them to the device one after another, noting the byte at
 * which each begins. The header goes first, and an object takes its number from reserve before it
 * is written, so that others can refer to it ahead of time. writeEnd comes last, because its table
 * is made from the noted offsets. The bytes pass through one private write, which keeps both the
 * running count and the failure flag.
 */
#include "gui/PdfFile.h"

#include <QIODevice>
#include <QString>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <zlib.h>

namespace {
QByteArray deflated(const QByteArray& data) {
    // `size` goes in as the room available and comes back as the length used, hence the resize
    // below.
    uLongf size = compressBound(uLong(data.size()));
    QByteArray packed(qsizetype(size), Qt::Uninitialized);
    if (compress2(reinterpret_cast<Bytef*>(packed.data()), &size,
                  reinterpret_cast<const Bytef*>(data.constData()), uLong(data.size()),
                  Z_BEST_SPEED) != Z_OK)
        return {};
    packed.resize(qsizetype(size));
    return packed;
}
} // namespace

void PdfFile::write(const QByteArray& bytes) {
    // The first failure is final: later bytes are dropped, so nothing is written after a gap.
    if (writeFailed) return;
    writeFailed = out.write(bytes) != bytes.size();
    written += bytes.size();
}

void PdfFile::writeHeader() {
    write("%PDF-1.4\n%\xE2\xE3\xCF\xD3\n");
}

int PdfFile::reserve() {
    // The offset stays 0 until begin puts in the real one.
    offsets.push_back(0);
    return int(offsets.size());
}

void PdfFile::begin(int number) {
    offsets[std::size_t(number - 1)] = written;
    write(QByteArray::number(number) + " 0 obj\n");
}

void PdfFile::writeObject(int number, const QByteArray& body) {
    begin(number);
    write(body + "\nendobj\n");
}

void PdfFile::writeStream(int number, const QByteArray& dictionary, const QByteArray& data,
                          bool packing) {
    const QByteArray packed = packing ? deflated(data) : data;
    // An empty result from data that was not empty means that zlib failed.
    if (packing && packed.isEmpty() && !data.isEmpty()) writeFailed = true;
    begin(number);
    // /Length counts the bytes as stored, so packing has to be done before the dictionary is
    // written.
    write("<<" + dictionary + (packing ? " /Filter /FlateDecode" : "") + " /Length " +
          QByteArray::number(packed.size()) + ">>\nstream\n");
    write(packed);
    write("\nendstream\nendobj\n");
}

void PdfFile::writeEnd(int catalogue, int information) {
    const qint64 table = written;
    const QByteArray size = QByteArray::number(qsizetype(offsets.size()) + 1);
    // Entry 0 heads the list of free objects, so three objects give a size of 4.
    QByteArray end = "xref\n0 " + size + "\n0000000000 65535 f \n";
    for (const qint64 offset : offsets) {
        char entry[24];
        // An entry has to be exactly 20 bytes, the space before the newline included, since
        // readers find entries by multiplying.
        std::snprintf(entry, sizeof entry, "%010lld 00000 n \n", static_cast<long long>(offset));
        end += entry;
    }
    end += "trailer\n<</Size " + size + " /Root " + QByteArray::number(catalogue) + " 0 R /Info " +
           QByteArray::number(information) + " 0 R>>\nstartxref\n" + QByteArray::number(table) +
           "\n%%EOF\n";
    write(end);
}

void AppendPdfNumber(QByteArray& to, double value) {
    // Rounding comes first and the digits are then set from the back: 12.5 becomes 1250 and gives
    // "12.5", -0.05 gives "-0.05", and -0.004 rounds to 0 and gives "0" without a sign.
    const long long hundredths = std::llround(value * 100);
    const unsigned long long whole = std::llabs(hundredths) / 100,
                             fraction = std::llabs(hundredths) % 100;
    char digits[32];
    char* const end = digits + sizeof digits;
    char* at = end;
    *--at = ' ';
    if (fraction != 0) {
        if (fraction % 10 != 0) *--at = char('0' + fraction % 10);
        *--at = char('0' + fraction / 10);
        *--at = '.';
    }
    unsigned long long rest = whole;
    do {
        *--at = char('0' + rest % 10);
        rest /= 10;
    } while (rest != 0);
    if (hundredths < 0) *--at = '-';
    to.append(at, end - at);
}

void AppendPdfHex16(QByteArray& to, unsigned value) {
    static const char hex[] = "0123456789ABCDEF";
    const char digits[4] = {hex[(value >> 12) & 15], hex[(value >> 8) & 15], hex[(value >> 4) & 15],
                            hex[value & 15]};
    to.append(digits, 4);
}

QByteArray PdfTextString(const QString& text) {
    QByteArray string("<FEFF");
    for (const QChar c : text) AppendPdfHex16(string, c.unicode());
    return string + '>';
}
