// Any bytes as a TrueType face to embed: no crash, no read outside a table, and a subset that
// reads back as a face with every glyph asked for.
#include "gui/FontSubset.h"

#include <QtEndian>
#include <algorithm>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray file =
        QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    // The face's table directory, each table cut to the bytes there are.
    const auto tablesOf = [](const QByteArray& face) {
        return [face](const char* tag) {
            if (face.size() < 12) return QByteArray();
            const int count = qFromBigEndian<quint16>(face.constData() + 4);
            for (int n = 0; n < count && 12 + 16 * (n + 1) <= face.size(); ++n) {
                const char* entry = face.constData() + 12 + 16 * n;
                if (QByteArray(entry, 4) != QByteArray(tag, 4)) continue;
                const quint32 at = qFromBigEndian<quint32>(entry + 8),
                              length = qFromBigEndian<quint32>(entry + 12);
                if (at > quint32(face.size())) return QByteArray();
                return face.mid(at, qMin<qsizetype>(length, face.size() - at));
            }
            return QByteArray();
        };
    };
    const FontTables tables = tablesOf(file);
    const FaceMetrics metrics = ReadFaceMetrics(tables);
    if (metrics.glyphCount < 0 || metrics.glyphCount > 65535 || metrics.unitsPerEm < 16)
        std::abort();
    if (ReadAdvances(tables, metrics.glyphCount).size() != std::size_t(metrics.glyphCount))
        std::abort();
    const std::vector<unsigned> asked{1, 3, 2, unsigned(metrics.glyphCount) - 1, 70000};
    const QByteArray subset = SubsetTrueType(tables, asked);
    if (subset.isEmpty()) return 0;
    const FaceMetrics again = ReadFaceMetrics(tablesOf(subset));
    // Glyph 0 and the three asked for that the face has, at least.
    if (again.glyphCount < std::min(metrics.glyphCount, 4) || again.glyphCount < 1) std::abort();
    return 0;
}
