// Picture decoding with Qt's image reader, within fixed bounds of memory and work: the file's
// structure is walked first, and the reader is given only the parts that make the picture.
#include "gui/LessonPicture.h"

#include "core/course/TextFile.h"

#include <QFile>
#include <QImageReader>
#include <QtEndian>
#include <algorithm>
#include <cstring>
#include <memory>
#include <png.h>
#include <zlib.h>

namespace {
constexpr int AllocationLimitMegabytes = 64;
constexpr qint64 LargestPixelCount = 16'000'000;
constexpr int LargestSide = 65535;
constexpr qint64 LargestFileBytes = 64 * 1024 * 1024;
// Each scan of a progressive JPEG costs a pass over all its pixels.
constexpr int MostJpegScans = 64;
constexpr qint64 MostJpegScanPixels = 6 * LargestPixelCount;
// Parts passed over split the file; a file of thousands of them is not a picture.
constexpr int MostPieces = 4096;
constexpr qint64 Block = 64 * 1024;

struct Piece {
    qint64 from; // in the file
    qint64 length;
    qint64 at = 0; // in what the reader is given
};

// The parts of the file that the reader is given, in order.
class Pieces {
public:
    explicit Pieces(qint64 fileSize) : fileSize(fileSize) {}
    void keep(qint64 from, qint64 length) {
        length = qMin(length, fileSize - from); // a damaged file may claim more than it holds
        if (length <= 0) return;
        if (!list.isEmpty() && list.last().from + list.last().length == from)
            list.last().length += length;
        else
            list.append({from, length, list.isEmpty() ? 0 : list.last().at + list.last().length});
    }
    bool tooMany() const { return list.size() > MostPieces; }
    QList<Piece> list;

private:
    qint64 fileSize;
};

// The kept pieces of a file, read as one file. The decoders read in small pieces (a chunk's
// header, a row), so the file is read in blocks.
class PiecesDevice : public QIODevice {
public:
    PiecesDevice(QFile& file, const QList<Piece>& pieces) : file(file), pieces(pieces) {
        if (!pieces.isEmpty()) total = pieces.last().at + pieces.last().length;
    }
    bool isSequential() const override { return false; }
    qint64 size() const override { return total; }

protected:
    qint64 readData(char* data, qint64 maxSize) override {
        qint64 done = 0;
        while (done < maxSize && pos() + done < total) {
            const qint64 at = pos() + done;
            if (at < blockAt || at >= blockAt + block.size()) fill(at);
            const qint64 offset = at - blockAt;
            const qint64 count = qMin(maxSize - done, block.size() - offset);
            if (count <= 0) break; // the file shrank
            std::memcpy(data + done, block.constData() + offset, size_t(count));
            done += count;
        }
        return done;
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    void fill(qint64 at) {
        blockAt = at;
        block.clear();
        auto piece = std::upper_bound(pieces.begin(), pieces.end(), at,
                                      [](qint64 at, const Piece& p) { return at < p.at; });
        for (--piece; block.size() < Block && piece != pieces.end(); ++piece) {
            const qint64 offset = at + block.size() - piece->at;
            const qint64 wanted = qMin(Block - block.size(), piece->length - offset);
            if (!file.seek(piece->from + offset)) return;
            const QByteArray read = file.read(wanted);
            block += read;
            if (read.size() < wanted) return;
        }
    }
    QFile& file;
    const QList<Piece> pieces;
    qint64 total = 0;
    QByteArray block;
    qint64 blockAt = 0;
};

// --- PNG: the critical chunks and the transparency are kept; text and other ancillary chunks
// are passed over. The image data is inflated once to count it, so that data inflating beyond
// what the pixels need (a decompression bomb) fails before the reader spends its time on it.

const QByteArray PngSignature("\x89PNG\r\n\x1A\n", 8);

// The bytes of image data that a PNG header's pixels need; -1 for a header to refuse.
qint64 pngDataSize(const uchar* header) {
    const qint64 width = qFromBigEndian<quint32>(header);
    const qint64 height = qFromBigEndian<quint32>(header + 4);
    const int depth = header[8];
    const int colour = header[9];
    const int channels = colour == 0 || colour == 3 ? 1 : colour == 2 ? 3 : colour == 4 ? 2 : 4;
    // Each side is below 2^32, so the division keeps the product check from overflowing.
    if (width == 0 || height == 0 || width > LargestPixelCount / height || depth == 0 ||
        (colour != 0 && colour != 2 && colour != 3 && colour != 4 && colour != 6))
        return -1;
    // Each row starts with its filter byte.
    const auto rows = [&](qint64 columns, qint64 count) {
        return columns > 0 && count > 0 ? count * (1 + (columns * channels * depth + 7) / 8) : 0;
    };
    if (header[12] == 0) return rows(width, height);
    // Interlaced: seven passes over subsets of the pixels, each its own rows.
    static constexpr int passes[7][4] = {{0, 0, 8, 8}, {4, 0, 8, 8}, {0, 4, 4, 8}, {2, 0, 4, 4},
                                         {0, 2, 2, 4}, {1, 0, 2, 2}, {0, 1, 1, 2}};
    qint64 size = 0;
    for (const auto& p : passes)
        size += rows((width - p[0] + p[2] - 1) / p[2], (height - p[1] + p[3] - 1) / p[3]);
    return size;
}

// Counts what a zlib stream inflates to, giving up beyond `limit`.
class InflatedSize {
public:
    explicit InflatedSize(qint64 limit) : limit(limit) { ended = inflateInit(&stream) != Z_OK; }
    ~InflatedSize() { inflateEnd(&stream); }
    // Adds `length` bytes of the stream, from `from` in the file; false beyond the limit.
    bool add(QFile& file, qint64 from, qint64 length) {
        if (!file.seek(from)) return true;
        while (length > 0 && !ended) {
            const qint64 read = file.read(in, qMin(length, Block));
            if (read <= 0) return true; // a truncated file: the reader sees the same
            length -= read;
            stream.next_in = reinterpret_cast<Bytef*>(in);
            stream.avail_in = uInt(read);
            do {
                stream.next_out = reinterpret_cast<Bytef*>(out);
                stream.avail_out = uInt(Block);
                const int result = inflate(&stream, Z_NO_FLUSH);
                if (qint64(stream.total_out) > limit) return false;
                // At the stream's end, or damaged data, which the reader reports itself.
                ended = result != Z_OK && result != Z_BUF_ERROR;
                if (result == Z_BUF_ERROR) break;
            } while (!ended && (stream.avail_in > 0 || stream.avail_out == 0));
        }
        return true;
    }

private:
    z_stream stream{};
    qint64 limit;
    bool ended;
    char in[Block];
    char out[Block];
};

bool walkPng(QFile& file, Pieces& kept) {
    kept.keep(0, PngSignature.size());
    std::unique_ptr<InflatedSize> data;
    for (qint64 at = PngSignature.size();;) {
        uchar head[8 + 13];
        if (!file.seek(at) || file.read(reinterpret_cast<char*>(head), 8) != 8) return true;
        const quint32 length = qFromBigEndian<quint32>(head);
        const QByteArrayView type(reinterpret_cast<const char*>(head) + 4, 4);
        if (length > 0x7FFFFFFF || (!data && type != "IHDR")) return false;
        if (type == "IHDR") {
            if (data || length != 13 || file.read(reinterpret_cast<char*>(head + 8), 13) != 13)
                return false;
            const qint64 size = pngDataSize(head + 8);
            if (size < 0) return false;
            data = std::make_unique<InflatedSize>(size);
        }
        if (type == "IDAT" && !data->add(file, at + 8, length)) return false;
        const bool critical = (type[0] & 0x20) == 0;
        if (critical || type == "tRNS") kept.keep(at, 12 + qint64(length));
        if (kept.tooMany()) return false;
        if (type == "IEND") return true;
        at += 12 + qint64(length);
    }
}

// --- JPEG: the segments that make the picture are kept; metadata and comments (APP1 to APP13,
// APP15, COM) are passed over. Scans are counted, since each costs a pass over the pixels.

// The file's bytes one at a time, read in blocks.
class ByteSource {
public:
    explicit ByteSource(QFile& file) : file(file) {}
    qint64 position() const { return start + at; }
    int next() {
        if (at == buffer.size() && !fill(position())) return -1;
        return static_cast<uchar>(buffer[at++]);
    }
    QByteArray read(qint64 count) {
        QByteArray bytes;
        for (int c; bytes.size() < count && (c = next()) >= 0;) bytes += char(c);
        return bytes;
    }
    void skip(qint64 count) {
        if (count <= buffer.size() - at)
            at += count;
        else
            fill(position() + count);
    }
    // Moves past entropy-coded data to the 0xFF of the marker that ends it: a 0xFF followed by
    // 0x00 is data, and restart markers lie within it.
    void skipEntropyCoded() {
        for (;;) {
            const char* const data = buffer.constData();
            while (at < buffer.size() && data[at] != char(0xFF)) ++at;
            if (at == buffer.size()) {
                if (!fill(position())) return;
                continue;
            }
            if (at + 1 == buffer.size() && (!fill(position()) || buffer.size() < 2)) return;
            const auto following = static_cast<uchar>(buffer[at + 1]);
            if (following != 0x00 && (following < 0xD0 || following > 0xD7)) return;
            at += 2;
        }
    }

private:
    bool fill(qint64 from) {
        start = from;
        at = 0;
        buffer = file.seek(from) ? file.read(Block) : QByteArray();
        return !buffer.isEmpty();
    }
    QFile& file;
    QByteArray buffer;
    qint64 start = 0;
    qsizetype at = 0;
};

// The frame header's sizes, which bound the work and the memory of the scans.
class Frame {
public:
    bool read(int marker, const QByteArray& header) {
        if (header.size() < 6) return false;
        const auto byte = [&](int n) { return static_cast<uchar>(header[n]); };
        pixels = qint64((byte(1) << 8) | byte(2)) * ((byte(3) << 8) | byte(4));
        components = byte(5);
        progressive = (marker & 3) == 2;
        if (header.size() < 6 + 3 * components) return false;
        int widest = 1, tallest = 1;
        for (int c = 0; c < components; ++c) {
            widest = qMax(widest, byte(7 + 3 * c) >> 4);
            tallest = qMax(tallest, byte(7 + 3 * c) & 15);
        }
        // A decoder that takes more than one pass keeps every coefficient of the picture: two
        // bytes for each sample of each component.
        const qint64 width = (byte(3) << 8) | byte(4), height = (byte(1) << 8) | byte(2);
        coefficientBytes = 0;
        for (int c = 0; c < components; ++c) {
            const int across = qMax(1, byte(7 + 3 * c) >> 4), down = qMax(1, byte(7 + 3 * c) & 15);
            const qint64 blocksAcross = (width * across + 8 * widest - 1) / (8 * widest);
            const qint64 blocksDown = (height * down + 8 * tallest - 1) / (8 * tallest);
            coefficientBytes += roundUp(blocksAcross, across) * roundUp(blocksDown, down) * 128;
        }
        return true;
    }
    // Whether the `scans`-th scan, of this header, stays within the bounds.
    bool allowsScan(int scans, const QByteArray& header) const {
        if (scans > MostJpegScans || scans * pixels > MostJpegScanPixels) return false;
        const bool allComponents = !header.isEmpty() && static_cast<uchar>(header[0]) == components;
        const qint64 imageBytes = pixels * (components == 1 ? 1 : 4);
        return (!progressive && allComponents && scans == 1) ||
               coefficientBytes + imageBytes <= qint64(AllocationLimitMegabytes) * 1024 * 1024;
    }

private:
    static qint64 roundUp(qint64 n, qint64 step) { return (n + step - 1) / step * step; }
    qint64 pixels = 0;
    int components = 0;
    bool progressive = false;
    qint64 coefficientBytes = 0;
};

bool isFrameHeader(int marker) {
    return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

bool isPassedOver(int marker) {
    return (marker >= 0xE1 && marker <= 0xED) || marker == 0xEF || marker == 0xFE;
}

bool walkJpeg(QFile& file, Pieces& kept) {
    kept.keep(0, 2);
    ByteSource bytes(file);
    bytes.skip(2);
    Frame frame;
    int scans = 0;
    for (;;) {
        int marker = bytes.next();
        if (marker < 0) return true;  // the end of a truncated file
        if (marker != 0xFF) continue; // stray bytes, which the decoder passes over as well
        while (marker == 0xFF) marker = bytes.next();
        const qint64 at = bytes.position() - 2;
        if (marker < 0) return true;
        if (marker == 0xD8) return false;
        if (marker == 0xD9) {
            kept.keep(at, 2);
            return true;
        }
        if (marker == 0x00) continue;
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {
            kept.keep(at, 2);
            continue;
        }
        const int high = bytes.next();
        if (high < 0) return true;
        const int length = high * 256 | bytes.next();
        if (length < 2) return false;
        const QByteArray header = bytes.read(qMin(length - 2, 6 + 3 * 255));
        bytes.skip(length - 2 - header.size());
        if (isFrameHeader(marker) && !frame.read(marker, header)) return false;
        if (marker == 0xDA) {
            ++scans;
            if (!frame.allowsScan(scans, header)) return false;
            bytes.skipEntropyCoded();
            kept.keep(at, bytes.position() - at);
        } else if (!isPassedOver(marker)) {
            kept.keep(at, 2 + length);
        }
        if (kept.tooMany()) return false;
    }
}

// --- GIF: the first image is kept with its colours and its transparency; comments, application
// data and every later frame are passed over. Its compressed data is bounded by its pixels, so
// that the work of decoding it is too.

// Reads the sub-blocks that follow, to the empty one that ends them; their data's size, or -1
// for a truncated file.
qint64 skipSubBlocks(ByteSource& bytes) {
    qint64 data = 0;
    for (int size; (size = bytes.next()) != 0; data += size) {
        if (size < 0) return -1;
        bytes.skip(size);
    }
    return data;
}

// The colour table that a packed field announces, in bytes.
int colourTableSize(int packed) {
    return packed & 0x80 ? 3 * (1 << ((packed & 7) + 1)) : 0;
}

bool walkGif(QFile& file, Pieces& kept) {
    ByteSource bytes(file);
    const QByteArray screen = bytes.read(13); // the signature and the logical screen
    if (screen.size() < 13) return false;
    const auto word = [](const QByteArray& b, int at) {
        return qint64(static_cast<uchar>(b[at]) | static_cast<uchar>(b[at + 1]) << 8);
    };
    if (word(screen, 6) * word(screen, 8) > LargestPixelCount) return false;
    kept.keep(0, 13 + colourTableSize(static_cast<uchar>(screen[10])));
    bytes.skip(colourTableSize(static_cast<uchar>(screen[10])));
    for (;;) {
        const qint64 at = bytes.position();
        const int block = bytes.next();
        if (block == 0x21) { // an extension: only the graphic control (transparency) is kept
            const int label = bytes.next();
            const qint64 data = skipSubBlocks(bytes);
            if (data < 0) return false;
            if (label == 0xF9) kept.keep(at, bytes.position() - at);
        } else if (block == 0x2C) {
            const QByteArray image = bytes.read(9);
            if (image.size() < 9) return false;
            const qint64 pixels = word(image, 4) * word(image, 6);
            bytes.skip(colourTableSize(static_cast<uchar>(image[8])) + 1); // + LZW code size
            const qint64 data = skipSubBlocks(bytes);
            // Every code of at most 12 bits gives at least one pixel; room for clear codes.
            if (pixels > LargestPixelCount || data < 0 || data > 2 * pixels + 4096) return false;
            kept.keep(at, bytes.position() - at);
            return !kept.tooMany();
        } else {
            return false; // the trailer before any image, or not a GIF block
        }
        if (kept.tooMany()) return false;
    }
}

// --- A 16-bit PNG is decoded by libpng itself, to 8 bits a channel: Qt's reader keeps the 16
// bits (8 bytes a pixel), which would take twice the memory a picture may have at the largest
// sizes. The picture looks the same on any screen.

constexpr qint64 PngDepthAt = 24; // the IHDR's bit depth: after the signature, length, type, size

void pngFailed(png_structp png, png_const_charp) {
    png_longjmp(png, 1);
}

void pngWarning(png_structp, png_const_charp) {}

void pngRead(png_structp png, png_bytep data, size_t length) {
    auto* device = static_cast<QIODevice*>(png_get_io_ptr(png));
    if (device->read(reinterpret_cast<char*>(data), qint64(length)) != qint64(length))
        png_error(png, "truncated");
}

// Every colour type as 8-bit RGBA, interlaced or not, within the pixel bounds.
QImage readPng16(QIODevice& device) {
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, pngFailed, pngWarning);
    if (!png) return {};
    png_infop info = png_create_info_struct(png);
    // Made before the jump point and changed only through the pointer, so that a failure's jump
    // leaves nothing undefined and the image is freed as the function returns.
    const auto image = std::make_unique<QImage>();
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        return {};
    }
    png_set_read_fn(png, &device, pngRead);
    png_set_user_limits(png, LargestSide, LargestSide);
    png_read_info(png, info);
    png_set_strip_16(png);
    png_set_expand(png); // the transparency chunk becomes an alpha channel
    png_set_gray_to_rgb(png);
    png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
    const int passes = png_set_interlace_handling(png);
    png_read_update_info(png, info);
    const int width = int(png_get_image_width(png, info));
    const int height = int(png_get_image_height(png, info));
    if (qint64(width) * height > LargestPixelCount) png_error(png, "too large");
    *image = QImage(width, height, QImage::Format_RGBA8888);
    if (image->isNull()) png_error(png, "no memory");
    // Each pass of an interlaced picture fills in more pixels of the same rows.
    for (int pass = 0; pass < passes; ++pass)
        for (int y = 0; y < height; ++y) png_read_row(png, image->scanLine(y), nullptr);
    png_read_end(png, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
    return std::move(*image);
}

bool isPng16(QFile& file) {
    char depth = 0;
    return file.seek(PngDepthAt) && file.getChar(&depth) && depth == 16;
}

QImage read(QIODevice& device, const char* format) {
    QImageReader reader(&device, format);
    reader.setAutoDetectImageFormat(false);
    reader.setAllocationLimit(AllocationLimitMegabytes);
    // The decoders' own buffers grow with the width, and their work with the rows.
    const QSize size = reader.size();
    if (size.isValid() && (qint64(size.width()) * size.height() > LargestPixelCount ||
                           size.width() > LargestSide || size.height() > LargestSide))
        return {};
    return reader.read();
}
} // namespace

QImage LoadLessonPicture(const QString& path) {
    QFile file;
    QString error;
    if (!TextFile::openRegular(file, path, error) || file.size() > LargestFileBytes) return {};
    const QByteArray head = file.read(PngSignature.size());
    if (head.startsWith("BM")) // read in place: its decoder works within the pixels' memory
        return file.seek(0) ? read(file, "bmp") : QImage();
    Pieces kept(file.size());
    const char* format = head == PngSignature                                     ? "png"
                         : head.startsWith("\xFF\xD8\xFF")                        ? "jpeg"
                         : head.startsWith("GIF87a") || head.startsWith("GIF89a") ? "gif"
                                                                                  : nullptr;
    if (!format || !file.seek(0)) return {};
    const bool walked = format[0] == 'p'   ? walkPng(file, kept)
                        : format[0] == 'j' ? walkJpeg(file, kept)
                                           : walkGif(file, kept);
    if (!walked) return {};
    PiecesDevice device(file, kept.list);
    device.open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    if (format[0] == 'p' && isPng16(file)) return readPng16(device);
    return read(device, format);
}
