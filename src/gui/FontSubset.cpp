// TrueType tables are big-endian; every offset read here is checked against its table's size,
// so that a damaged face gives an empty subset rather than a read out of bounds.
#include "gui/FontSubset.h"

#include <QtEndian>
#include <algorithm>
#include <vector>

namespace {
// A read past the end gives 0, so callers can read first and judge the value after.
unsigned u16(const QByteArray& table, qsizetype at) {
    if (at < 0 || at + 2 > table.size()) return 0;
    return qFromBigEndian<quint16>(table.constData() + at);
}
int s16(const QByteArray& table, qsizetype at) {
    // Restores the sign: 0xFFF0 comes back as -16.
    return qint16(u16(table, at));
}
quint32 u32(const QByteArray& table, qsizetype at) {
    if (at < 0 || at + 4 > table.size()) return 0;
    return qFromBigEndian<quint32>(table.constData() + at);
}
void put16(QByteArray& to, unsigned value) {
    // Only the low 16 bits are kept, high byte first.
    const char bytes[2] = {char(value >> 8), char(value)};
    to.append(bytes, 2);
}
void put32(QByteArray& to, quint32 value) {
    put16(to, value >> 16);
    put16(to, value & 0xFFFF);
}

// The glyph outlines' start and end in the glyf table, by glyph number (one more than glyphs).
std::vector<quint32> glyphOffsets(const FontTables& tables, int glyphCount) {
    const QByteArray head = tables("head"), loca = tables("loca");
    // The flag at 50 in head tells how loca stores offsets: four bytes as they are, or two bytes
    // holding half the offset, doubled below. For 100 glyphs that takes 404 or 202 bytes.
    const bool longOffsets = s16(head, 50) != 0;
    const qsizetype needed = qsizetype(glyphCount + 1) * (longOffsets ? 4 : 2);
    // An empty result means the outlines cannot be located; both callers test for it.
    if (head.size() < 54 || loca.size() < needed) return {};
    std::vector<quint32> offsets(std::size_t(glyphCount) + 1);
    for (int n = 0; n <= glyphCount; ++n)
        offsets[std::size_t(n)] = longOffsets ? u32(loca, n * 4) : 2 * u16(loca, n * 2);
    return offsets;
}

// Where a composite glyph names the glyphs it is built of: the offset of each glyph number.
std::vector<qsizetype> componentPlaces(const QByteArray& glyph) {
    constexpr unsigned WordArguments = 0x1, Scale = 0x8, More = 0x20, TwoScales = 0x40,
                       TwoByTwo = 0x80;
    std::vector<qsizetype> places;
    // A negative contour count marks a composite; its parts begin after the ten-byte header.
    if (glyph.size() < 10 || s16(glyph, 0) >= 0) return places;
    qsizetype at = 10;
    unsigned flags = More;
    // The size test covers the flags and the glyph number, so each place returned has its two
    // bytes inside the glyph.
    while ((flags & More) && at + 4 <= glyph.size()) {
        flags = u16(glyph, at);
        places.push_back(at + 2);
        // Steps over flags and glyph number, the arguments, then any scale. Flags 0x21 at 10
        // record place 12 and move on 8 bytes to 18.
        at += 4 + ((flags & WordArguments) ? 4 : 2);
        at += (flags & TwoByTwo) ? 8 : (flags & TwoScales) ? 4 : (flags & Scale) ? 2 : 0;
    }
    return places;
}

quint32 checksum(const QByteArray& table) {
    quint32 sum = 0;
    for (qsizetype at = 0; at < table.size(); at += 4) {
        quint32 word = 0;
        // A short last word is filled with zeros, matching the padding sfnt() writes.
        for (qsizetype n = 0; n < 4; ++n)
            word = (word << 8) | (at + n < table.size() ? quint8(table[at + n]) : 0);
        sum += word;
    }
    return sum;
}

// A TrueType file of `tables`, in the order of their tags.
QByteArray sfnt(std::vector<std::pair<QByteArray, QByteArray>> tables) {
    std::sort(tables.begin(), tables.end());
    const unsigned count = unsigned(tables.size());
    unsigned power = 1, log = 0;
    while (power * 2 <= count) power *= 2, ++log;
    QByteArray file;
    put32(file, 0x00010000);
    put16(file, count);
    // Search hints for the table directory, from the largest power of two within the count: nine
    // tables give 128, 3 and 16.
    put16(file, power * 16);
    put16(file, log);
    put16(file, count * 16 - power * 16);
    // Data begins after the 12-byte header and 16 bytes for each table. Lengths are written
    // unpadded while offsets step by multiples of four, so the padding in the second loop must
    // agree with this sum.
    quint32 offset = 12 + 16 * count;
    for (const auto& [tag, data] : tables) {
        file += tag;
        put32(file, checksum(data));
        put32(file, offset);
        put32(file, quint32(data.size()));
        offset += (quint32(data.size()) + 3) & ~3u;
    }
    for (const auto& table : tables) {
        file += table.second;
        file.append((4 - table.second.size() % 4) % 4, '\0');
    }
    return file;
}

QByteArray postScriptName(const QByteArray& names) {
    const unsigned count = u16(names, 2), strings = u16(names, 4);
    for (unsigned n = 0; n < count; ++n) {
        const qsizetype record = 6 + qsizetype(n) * 12;
        const unsigned platform = u16(names, record), id = u16(names, record + 6);
        const qsizetype length = u16(names, record + 8), at = strings + u16(names, record + 10);
        // Name ID 6 is the PostScript name. A record whose text runs past the table is passed
        // over, which keeps the loop below inside it.
        if (id != 6 || at + length > names.size()) continue;
        QByteArray name;
        const bool wide = platform == 0 || platform == 3;
        // Platforms 0 and 3 store two bytes a letter, so the low byte of each pair is read: 00 41
        // 00 2D gives "A-".
        for (qsizetype c = wide ? 1 : 0; c < length; c += wide ? 2 : 1) {
            const char letter = names[at + c];
            // The characters a PDF name takes as they are.
            if ((letter >= '0' && letter <= '9') || (letter >= 'A' && letter <= 'Z') ||
                (letter >= 'a' && letter <= 'z') || letter == '-' || letter == '_')
                name += letter;
        }
        if (!name.isEmpty()) return name;
    }
    return {};
}
} // namespace

FaceMetrics ReadFaceMetrics(const FontTables& tables) {
    FaceMetrics metrics;
    const QByteArray head = tables("head"), hhea = tables("hhea"), maxp = tables("maxp");
    if (head.size() < 54 || hhea.size() < 36 || maxp.size() < 6) return metrics;
    // A damaged 0 comes out as 16, the least the format allows.
    metrics.unitsPerEm = std::max(16u, u16(head, 18));
    metrics.xMin = s16(head, 36);
    metrics.yMin = s16(head, 38);
    metrics.xMax = s16(head, 40);
    metrics.yMax = s16(head, 42);
    metrics.ascent = s16(hhea, 4);
    metrics.descent = s16(hhea, 6);
    metrics.postScriptName = postScriptName(tables("name"));
    metrics.glyphCount = int(u16(maxp, 4));
    // A face whose outlines cannot be located reports no glyphs, though its other metrics stand.
    if (glyphOffsets(tables, metrics.glyphCount).empty()) metrics.glyphCount = 0;
    return metrics;
}

std::vector<int> ReadAdvances(const FontTables& tables, int glyphCount) {
    const QByteArray hhea = tables("hhea"), hmtx = tables("hmtx");
    // hmtx may hold fewer widths than there are glyphs; the last one then serves the rest, so with
    // 3 widths glyph 7 takes entry 2. The table's size caps the count when hhea claims more.
    const int metrics = std::min(int(u16(hhea, 34)), int(hmtx.size() / 4));
    std::vector<int> advances(std::size_t(std::max(glyphCount, 0)));
    for (int n = 0; n < glyphCount; ++n)
        advances[std::size_t(n)] = metrics == 0 ? 0 : int(u16(hmtx, 4 * std::min(n, metrics - 1)));
    return advances;
}

QByteArray SubsetTrueType(const FontTables& tables, const std::vector<unsigned>& glyphs) {
    const QByteArray glyf = tables("glyf"), head = tables("head"), hhea = tables("hhea"),
                     hmtx = tables("hmtx"), maxp = tables("maxp");
    const int glyphCount = int(u16(maxp, 4));
    const std::vector<quint32> offsets = glyphOffsets(tables, glyphCount);
    // These tests also cover the writes further down: head has its 54 bytes, hhea 36 and maxp at
    // least 6.
    if (glyphCount == 0 || offsets.empty() || glyf.isEmpty() || hhea.size() < 36) return {};
    const auto outline = [&](unsigned glyph) {
        if (glyph >= unsigned(glyphCount)) return QByteArray();
        const quint32 from = offsets[glyph], to = offsets[glyph + 1];
        // No outline is normal for a blank glyph such as a space; offsets out of order or past the
        // table are treated the same.
        return to > from && to <= quint32(glyf.size()) ? glyf.mid(from, to - from) : QByteArray();
    };
    // The face's glyphs in their new order, each composite's parts added after them.
    std::vector<unsigned> kept;
    std::vector<int> newNumber(std::size_t(glyphCount), -1);
    // Numbers glyphs by first mention and returns the same number on later calls; one beyond the
    // face becomes 0. Since 0 is kept first, asking for 36, 5, 36 makes 36 number 1 and 5 number
    // 2.
    const auto keep = [&](unsigned glyph) {
        if (glyph >= unsigned(glyphCount)) glyph = 0;
        if (newNumber[glyph] < 0) {
            newNumber[glyph] = int(kept.size());
            kept.push_back(glyph);
        }
        return unsigned(newNumber[glyph]);
    };
    keep(0);
    for (const unsigned glyph : glyphs) keep(glyph);
    const int metrics = std::min(int(u16(hhea, 34)), int(hmtx.size() / 4));
    QByteArray newGlyf, newLoca, newHmtx;
    // Goes by index because keep() may grow `kept`. Parts of parts are reached the same way, and
    // as a glyph is added only once, composites that name each other still come to an end.
    for (std::size_t n = 0; n < kept.size(); ++n) { // grows as composites name their parts
        const unsigned glyph = kept[n];
        QByteArray data = outline(glyph);
        for (const qsizetype place : componentPlaces(data)) {
            const unsigned part = keep(u16(data, place));
            data[place] = char(part >> 8);
            data[place + 1] = char(part);
        }
        // Written before the outline is added, so it is the glyph's start. The entry after the
        // loop closes the last glyph.
        put32(newLoca, quint32(newGlyf.size()));
        newGlyf += data;
        newGlyf.append((4 - newGlyf.size() % 4) % 4, '\0');
        const int advanceAt = 4 * std::min(int(glyph), std::max(metrics - 1, 0));
        // Glyphs past the last full entry have only a two-byte bearing. With 3 entries, glyph 7
        // reads its width at 8 and its bearing at 12 + 2 * 4 = 20.
        const qsizetype bearingAt = int(glyph) < metrics
                                        ? 4 * qsizetype(glyph) + 2
                                        : 4 * qsizetype(metrics) + 2 * (qsizetype(glyph) - metrics);
        put16(newHmtx, u16(hmtx, advanceAt));
        put16(newHmtx, u16(hmtx, bearingAt));
    }
    put32(newLoca, quint32(newGlyf.size()));
    const unsigned count = unsigned(kept.size());
    QByteArray newHead = head, newHhea = hhea, newMaxp = maxp;
    newHead.replace(8, 4, QByteArray(4, '\0')); // the whole file's checksum: not kept up
    newHead[50] = 0;
    newHead[51] = 1; // long offsets
    // Each kept glyph was given a full width entry, so this count equals the glyph count.
    newHhea[34] = char(count >> 8);
    newHhea[35] = char(count);
    newMaxp[4] = char(count >> 8);
    newMaxp[5] = char(count);
    // No cmap goes in, so text in this font has to name glyphs by their new numbers.
    std::vector<std::pair<QByteArray, QByteArray>> file{{"glyf", newGlyf}, {"head", newHead},
                                                        {"hhea", newHhea}, {"hmtx", newHmtx},
                                                        {"loca", newLoca}, {"maxp", newMaxp}};
    // The hinting programs stay: a glyph's instructions may call them.
    for (const char* tag : {"cvt ", "fpgm", "prep"})
        if (const QByteArray table = tables(tag); !table.isEmpty()) file.emplace_back(tag, table);
    return sfnt(std::move(file));
}
