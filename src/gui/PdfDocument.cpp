// The file is written as it goes: each page's content when the page ends, each picture when it
// is drawn, and the faces, with only the glyphs drawn, at the end. Every page names one shared
// dictionary of faces and pictures, written last.
#include "gui/PdfDocument.h"

#include "gui/FontSubset.h"
#include "gui/PdfFile.h"

#include <QDateTime>
#include <QGlyphRun>
#include <QHash>
#include <QIODevice>
#include <QImage>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QRawFont>
#include <QTextItem>
#include <QTextLayout>
#include <algorithm>
#include <array>
#include <deque>
#include <limits>

namespace {
// A glyph's number in a string of two-byte codes: its bytes as they are, but for those a
// string ends at, escapes, or reads as another line end.
void appendGlyph(QByteArray& to, unsigned glyph) {
    for (const char byte : {char(glyph >> 8), char(glyph)}) {
        switch (byte) {
        case '(':
        case ')':
        case '\\':
            to += '\\';
            to += byte;
            break;
        case '\r':
            to += "\\r";
            break;
        case '\n':
            to += "\\n";
            break;
        default:
            to += byte;
        }
    }
}

// Whether a character is drawn as a glyph: controls, format marks and line ends are not, and
// the layout gives them no width either.
bool showsGlyph(char32_t code) {
    if (code < 0x20 || (code >= 0x7F && code < 0xA0)) return false;
    return code < 0x80 || (QChar::category(code) != QChar::Other_Format &&
                           QChar::category(code) != QChar::Separator_Line &&
                           QChar::category(code) != QChar::Separator_Paragraph);
}

// Whether a character's glyph depends on its neighbours, as Arabic letters join: the scripts
// after Hebrew, whose letters stand alone, as the Latin ones do.
bool needsShaping(uint code) {
    return code >= 0x0600 && QChar::script(code) > QChar::Script_Hebrew;
}

void appendColour(QByteArray& to, const QColor& colour, const char* operation) {
    AppendPdfNumber(to, colour.redF());
    AppendPdfNumber(to, colour.greenF());
    AppendPdfNumber(to, colour.blueF());
    to += operation;
    to += '\n';
}
} // namespace

// One face of a font file: its glyphs by character, their advances, and the glyphs drawn, each
// numbered in the file by the order it was first drawn in, with the character it stood for, for
// the map that reads the text back.
struct PdfFace {
    QRawFont raw;
    FaceMetrics metrics; // glyphCount 0: not TrueType, drawn as outlines
    std::vector<int> advances;
    int object = 0;   // the font's, when drawn as a font
    int resource = 0; // its name on the pages: /F<resource>
    std::array<int, 128> ascii;
    QHash<char32_t, unsigned> others;
    std::vector<int> drawnAs;                    // by the face's glyph: its number in the file
    std::vector<unsigned> drawnGlyphs{0};        // by the number in the file: the face's glyph
    std::vector<char32_t> drawnCharacters{0};    // and the character it was drawn for (or 0)
    QHash<unsigned, char32_t> presentationForms; // by glyph, looked up when first needed
    QHash<QByteArray, QByteArray> readTables;    // by tag

    explicit PdfFace(const QRawFont& font) : raw(font) {
        const FontTables tables = this->tables();
        metrics = ReadFaceMetrics(tables);
        advances = ReadAdvances(tables, metrics.glyphCount);
        drawnAs.assign(advances.size(), -1);
        if (!drawnAs.empty()) drawnAs[0] = 0;
        ascii.fill(-1);
    }
    bool trueType() const { return metrics.glyphCount > 0; }

    // The face's tables, each read from the font file once: its measures and its subset need
    // several of them more than once.
    FontTables tables() {
        return [this](const char* tag) {
            const QByteArray name(tag);
            auto known = readTables.constFind(name);
            if (known == readTables.constEnd()) known = readTables.insert(name, raw.fontTable(tag));
            return *known;
        };
    }

    unsigned glyph(char32_t code) {
        if (code < 128 && ascii[code] >= 0) return unsigned(ascii[code]);
        if (code >= 128)
            if (const auto known = others.constFind(code); known != others.constEnd())
                return *known;
        const QString text = QString::fromUcs4(&code, 1);
        quint32 glyphs[2] = {0, 0};
        int count = 2;
        if (!raw.glyphIndexesForChars(text.constData(), int(text.size()), glyphs, &count) ||
            count != 1)
            glyphs[0] = 0;
        if (code < 128)
            ascii[code] = int(glyphs[0]);
        else
            others.insert(code, glyphs[0]);
        return glyphs[0];
    }

    // The character a shaped glyph stands for: one of `text` that the face draws with it, or
    // else a presentation form of Arabic (the joined letters' own characters); none when the
    // glyph stands for no one character.
    char32_t characterOf(unsigned shaped, const QList<uint>& text) {
        for (const uint code : text)
            if (glyph(code) == shaped) return code;
        if (presentationForms.isEmpty())
            for (const auto& [first, last] : {std::pair{0xFB50u, 0xFDFFu}, {0xFE70u, 0xFEFFu}})
                for (char32_t code = first; code <= last; ++code)
                    if (const unsigned form = glyph(code)) presentationForms.insert(form, code);
        return presentationForms.value(shaped, 0);
    }

    // The glyph's number in the file, drawn for `code`.
    unsigned drawn(unsigned glyph, char32_t code) {
        if (glyph >= drawnAs.size()) return 0;
        if (drawnAs[glyph] < 0) {
            drawnAs[glyph] = int(drawnGlyphs.size());
            drawnGlyphs.push_back(glyph);
            drawnCharacters.push_back(code);
        }
        return unsigned(drawnAs[glyph]);
    }

    // The glyph's advance at a size of `em` device units.
    double advance(unsigned glyph, double em) const {
        if (trueType())
            return glyph < advances.size() ? advances[glyph] * em / metrics.unitsPerEm : 0;
        const quint32 index = glyph;
        QPointF step;
        raw.advancesForGlyphIndexes(&index, &step, 1);
        return step.x() * em / raw.pixelSize();
    }
};

class PdfEngine final : public QPaintEngine {
public:
    PdfEngine(QIODevice& out, const QPageLayout& layout, const QString& title,
              const QString& creator)
        : QPaintEngine(AllFeatures & ~(PorterDuff | PerspectiveTransform |
                                       ObjectBoundingModeGradients | ConicalGradientFill)),
          file(out), layout(layout), title(title), creator(creator) {}

    bool begin(QPaintDevice*) override {
        file.writeHeader();
        resources = file.reserve();
        pageTree = file.reserve();
        startPage();
        return !file.failed();
    }

    bool end() override {
        endPage();
        writeFaces();
        writeTail();
        return !file.failed();
    }

    void newPage() {
        endPage();
        startPage();
    }

    Type type() const override { return User; }

    void updateState(const QPaintEngineState& state) override {
        const DirtyFlags flags = state.state();
        if (flags & DirtyPen) pen = state.pen();
        if (flags & DirtyBrush) brush = state.brush();
        if (flags & DirtyTransform) matrix = state.transform();
    }

    void drawTextItem(const QPointF& at, const QTextItem& item) override;
    void drawImage(const QRectF& rectangle, const QImage& image, const QRectF& source,
                   Qt::ImageConversionFlags) override;
    void drawPixmap(const QRectF& rectangle, const QPixmap& pixmap, const QRectF& source) override {
        drawImage(rectangle, pixmap.toImage(), source, Qt::AutoColor);
    }
    void drawPath(const QPainterPath& path) override {
        const bool opened = openState();
        appendPath(path);
        paint(path.fillRule() == Qt::OddEvenFill);
        closeState(opened);
    }
    void drawPolygon(const QPointF* points, int count, PolygonDrawMode mode) override;
    void drawRects(const QRectF* rectangles, int count) override;
    void drawLines(const QLineF* lines, int count) override;

private:
    // A font as drawn at one size: its faces in the order of its families, each looked up when
    // a character first needs it.
    struct TextFont {
        QFont font;
        QStringList families;
        std::vector<PdfFace*> faces;
        std::vector<bool> looked;
        double em = 0;
    };

    void startPage() {
        const QRectF paper = layout.fullRect(QPageLayout::Point);
        const QRectF area = layout.paintRect(QPageLayout::Point);
        const double scale = 72.0 / PdfDocument::Resolution;
        content.clear();
        AppendPdfNumber(content, scale);
        content += "0 0 ";
        AppendPdfNumber(content, -scale);
        AppendPdfNumber(content, area.left());
        AppendPdfNumber(content, paper.height() - area.top());
        content += "cm\n";
    }
    void endPage() {
        const int stream = file.reserve(), page = file.reserve();
        file.writeStream(stream, QByteArray(), content);
        content.clear();
        const QRect paper = layout.fullRectPoints();
        file.writeObject(page, "<</Type /Page /Parent " + QByteArray::number(pageTree) +
                                   " 0 R /Resources " + QByteArray::number(resources) +
                                   " 0 R /MediaBox [0 0 " + QByteArray::number(paper.width()) +
                                   ' ' + QByteArray::number(paper.height()) + "] /Contents " +
                                   QByteArray::number(stream) + " 0 R>>");
        pages.push_back(page);
    }

    // The painter's transform and clip around a primitive, when it has either.
    bool openState() {
        const bool clipped = painter() && painter()->hasClipping();
        if (!clipped && matrix.isIdentity()) return false;
        content += "q\n";
        if (!matrix.isIdentity()) {
            for (const double value :
                 {matrix.m11(), matrix.m12(), matrix.m21(), matrix.m22(), matrix.dx(), matrix.dy()})
                AppendPdfNumber(content, value);
            content += "cm\n";
        }
        if (clipped) {
            const QPainterPath clip = painter()->clipPath();
            appendPath(clip);
            content += clip.fillRule() == Qt::OddEvenFill ? "W* n\n" : "W n\n";
        }
        return true;
    }
    void closeState(bool opened) {
        if (opened) content += "Q\n";
    }

    void appendPoint(const QPointF& point) {
        AppendPdfNumber(content, point.x());
        AppendPdfNumber(content, point.y());
    }
    void appendPath(const QPainterPath& path) {
        for (int n = 0; n < path.elementCount(); ++n) {
            const QPainterPath::Element& element = path.elementAt(n);
            if (element.isMoveTo()) {
                appendPoint(element);
                content += "m\n";
            } else if (element.isLineTo()) {
                appendPoint(element);
                content += "l\n";
            } else if (element.isCurveTo() && n + 2 < path.elementCount()) {
                appendPoint(element);
                appendPoint(path.elementAt(n + 1));
                appendPoint(path.elementAt(n + 2));
                content += "c\n";
                n += 2;
            }
        }
    }
    // Fills and strokes the path just given, as the brush and the pen ask.
    void paint(bool oddEven, bool fill = true) {
        fill = fill && brush.style() != Qt::NoBrush;
        const bool stroke = pen.style() != Qt::NoPen;
        if (fill) appendColour(content, brush.color(), "rg");
        if (stroke) appendPen();
        content += fill && stroke ? (oddEven ? "B*\n" : "B\n")
                   : fill         ? (oddEven ? "f*\n" : "f\n")
                   : stroke       ? "S\n"
                                  : "n\n";
    }
    void appendPen() {
        AppendPdfNumber(content, pen.widthF());
        content += "w ";
        content += pen.capStyle() == Qt::FlatCap    ? "0 J "
                   : pen.capStyle() == Qt::RoundCap ? "1 J "
                                                    : "2 J ";
        content += pen.joinStyle() == Qt::RoundJoin   ? "1 j "
                   : pen.joinStyle() == Qt::BevelJoin ? "2 j "
                                                      : "0 j ";
        content += '[';
        if (pen.style() != Qt::SolidLine)
            for (const double dash : pen.dashPattern())
                AppendPdfNumber(content, dash * qMax(pen.widthF(), 1.0));
        content += "] 0 d ";
        appendColour(content, pen.color(), "RG");
    }

    void drawUnshaped(const QPointF& at, const QTextItem& item, const QList<uint>& codes);
    // Text whose letters take their forms from their neighbours (Arabic joins them): the glyphs
    // and places of the toolkit's own shaping of it.
    void drawShaped(const QPointF& at, const QTextItem& item, const QList<uint>& codes);
    // Draws `glyphs` of `face` from `start` on its baseline, each at its own advance.
    void appendRun(PdfFace& face, const std::vector<unsigned>& glyphs,
                   const std::vector<char32_t>& characters, const QPointF& start, double em);
    TextFont& textFont(const QFont& font);
    PdfFace* faceOf(TextFont& font, std::size_t family);
    PdfFace* faceFor(const QRawFont& raw);
    int imageObject(const QImage& image);
    void writeFaces();
    void writeFace(PdfFace& face);
    void writeTail();

    PdfFile file;
    const QPageLayout layout;
    const QString title, creator;
    int resources = 0; // the one dictionary of faces and pictures that every page names
    int pageTree = 0;
    std::vector<int> pages;
    QByteArray content; // of the page in hand
    QPen pen;
    QBrush brush;
    QTransform matrix;
    std::deque<TextFont> fonts;
    std::deque<PdfFace> faces;                  // addresses kept as faces are added
    QHash<QString, PdfFace*> facesByName;       // family and style
    std::vector<std::pair<qint64, int>> images; // cache key, object
};

PdfEngine::TextFont& PdfEngine::textFont(const QFont& font) {
    // A page draws in a few fonts, each many times: found by comparing, which costs less than
    // naming each font by its key.
    for (TextFont& known : fonts)
        if (known.font == font) return known;
    TextFont& made = fonts.emplace_back();
    made.font = font;
    made.families = font.families();
    if (made.families.isEmpty()) made.families = {font.family()};
    made.faces.assign(std::size_t(made.families.size()), nullptr);
    made.looked.assign(made.faces.size(), false);
    // The size the layout measured at: the face's engine may round the size asked for.
    const QRawFont primary = QRawFont::fromFont(font);
    made.looked[0] = true;
    if (primary.isValid()) made.faces[0] = faceFor(primary);
    made.em = primary.isValid()      ? primary.pixelSize()
              : font.pixelSize() > 0 ? font.pixelSize()
                                     : font.pointSizeF() * PdfDocument::Resolution / 72.0;
    return made;
}

PdfFace* PdfEngine::faceOf(TextFont& font, std::size_t family) {
    if (font.looked[family]) return font.faces[family];
    font.looked[family] = true;
    QFont single(font.font);
    single.setFamily(font.families[qsizetype(family)]);
    const QRawFont raw = QRawFont::fromFont(single);
    if (raw.isValid()) font.faces[family] = faceFor(raw);
    return font.faces[family];
}

PdfFace* PdfEngine::faceFor(const QRawFont& raw) {
    const QString name = raw.familyName() + u'\n' + raw.styleName();
    if (PdfFace* known = facesByName.value(name)) return known;
    PdfFace& face = faces.emplace_back(raw);
    if (face.trueType()) {
        face.object = file.reserve();
        face.resource = int(faces.size());
    }
    facesByName.insert(name, &face);
    return &face;
}

void PdfEngine::drawTextItem(const QPointF& at, const QTextItem& item) {
    const QList<uint> codes = item.text().toUcs4();
    if (codes.isEmpty()) return;
    const bool opened = openState();
    appendColour(content, pen.color(), "rg");
    if (std::any_of(codes.begin(), codes.end(), needsShaping))
        drawShaped(at, item, codes);
    else
        drawUnshaped(at, item, codes);
    closeState(opened);
}

void PdfEngine::drawUnshaped(const QPointF& at, const QTextItem& item, const QList<uint>& codes) {
    TextFont& font = textFont(item.font());
    const auto order = [&](qsizetype n) {
        return codes[item.renderFlags() & QTextItem::RightToLeft ? codes.size() - 1 - n : n];
    };
    QPointF start = at;
    for (qsizetype n = 0; n < codes.size();) {
        // A run of glyphs from one face.
        PdfFace* face = nullptr;
        std::vector<unsigned> glyphs;
        std::vector<char32_t> characters;
        for (; n < codes.size(); ++n) {
            const char32_t code = order(n);
            if (!showsGlyph(code)) continue;
            PdfFace* from = nullptr;
            unsigned glyph = 0;
            for (std::size_t family = 0; family < font.faces.size() && glyph == 0; ++family)
                if ((from = faceOf(font, family))) glyph = from->glyph(code);
            if (glyph == 0) from = faceOf(font, 0);
            if (!from) continue;
            if (face && from != face) break;
            face = from;
            glyphs.push_back(glyph);
            characters.push_back(code);
        }
        if (!face) break;
        appendRun(*face, glyphs, characters, start, font.em);
        for (const unsigned glyph : glyphs) start.rx() += face->advance(glyph, font.em);
    }
}

void PdfEngine::drawShaped(const QPointF& at, const QTextItem& item, const QList<uint>& codes) {
    // Shaped even where the pages' fonts ask for no shaping, which leaves such letters apart.
    QFont font = item.font();
    font.setStyleStrategy(QFont::StyleStrategy(font.styleStrategy() & ~QFont::PreferNoShaping));
    QTextLayout layout(item.text(), font, paintDevice());
    QTextOption option(Qt::AlignLeft | Qt::AlignAbsolute);
    const bool rightToLeft = item.renderFlags() & QTextItem::RightToLeft;
    option.setTextDirection(rightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
    layout.setTextOption(option);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    line.setLineWidth(std::numeric_limits<int>::max() / 2);
    layout.endLayout();
    // Where the shaped run is not as wide as the room the layout left, it keeps to the side
    // its text begins at.
    const QPointF origin =
        at + QPointF(rightToLeft ? item.width() - line.naturalTextWidth() : 0, -line.ascent());
    for (const QGlyphRun& run : layout.glyphRuns()) {
        PdfFace* face = faceFor(run.rawFont());
        const QList<quint32> glyphs = run.glyphIndexes();
        const QList<QPointF> places = run.positions();
        for (qsizetype g = 0; g < glyphs.size() && g < places.size(); ++g)
            appendRun(*face, {glyphs[g]}, {face->characterOf(glyphs[g], codes)}, origin + places[g],
                      run.rawFont().pixelSize());
    }
}

void PdfEngine::appendRun(PdfFace& face, const std::vector<unsigned>& glyphs,
                          const std::vector<char32_t>& characters, const QPointF& start,
                          double em) {
    if (face.trueType()) {
        content += "BT /F" + QByteArray::number(face.resource) + ' ';
        AppendPdfNumber(content, em);
        content += "Tf 1 0 0 -1 ";
        AppendPdfNumber(content, start.x());
        AppendPdfNumber(content, start.y());
        content += "Tm (";
        for (std::size_t g = 0; g < glyphs.size(); ++g)
            appendGlyph(content, face.drawn(glyphs[g], characters[g]));
        content += ") Tj ET\n";
        return;
    }
    // A face that is not TrueType is drawn as the outlines of its glyphs.
    double left = start.x();
    const double scale = em / face.raw.pixelSize();
    for (const unsigned glyph : glyphs) {
        QTransform place;
        place.translate(left, start.y());
        place.scale(scale, scale);
        appendPath(place.map(face.raw.pathForGlyph(glyph)));
        left += face.advance(glyph, em);
    }
    content += "f\n";
}

void PdfEngine::drawImage(const QRectF& rectangle, const QImage& image, const QRectF& source,
                          Qt::ImageConversionFlags) {
    const QImage shown =
        source == QRectF(image.rect()) ? image : image.copy(source.toAlignedRect());
    if (shown.isNull()) return;
    const int object = imageObject(shown);
    const bool opened = openState();
    content += "q ";
    for (const double value :
         {rectangle.width(), 0.0, 0.0, -rectangle.height(), rectangle.left(), rectangle.bottom()})
        AppendPdfNumber(content, value);
    content += "cm /Im" + QByteArray::number(object) + " Do Q\n";
    closeState(opened);
}

int PdfEngine::imageObject(const QImage& image) {
    for (const auto& [key, object] : images)
        if (key == image.cacheKey()) return object;
    const int object = file.reserve();
    const int width = image.width(), height = image.height();
    QByteArray colours, alpha;
    colours.reserve(qsizetype(width) * height * 3);
    bool translucent = false;
    if (image.hasAlphaChannel()) {
        const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
        alpha.reserve(qsizetype(width) * height);
        for (int y = 0; y < height; ++y) {
            const QRgb* row = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
            for (int x = 0; x < width; ++x) {
                const char pixel[3] = {char(qRed(row[x])), char(qGreen(row[x])),
                                       char(qBlue(row[x]))};
                colours.append(pixel, 3);
                alpha.append(char(qAlpha(row[x])));
                translucent = translucent || qAlpha(row[x]) != 255;
            }
        }
    } else {
        const QImage rgb = image.convertToFormat(QImage::Format_RGB888);
        for (int y = 0; y < height; ++y)
            colours.append(reinterpret_cast<const char*>(rgb.constScanLine(y)),
                           qsizetype(width) * 3);
    }
    const QByteArray size = " /Width " + QByteArray::number(width) + " /Height " +
                            QByteArray::number(height) + " /BitsPerComponent 8";
    QByteArray mask;
    if (translucent) {
        const int maskObject = file.reserve();
        file.writeStream(maskObject,
                         "/Type /XObject /Subtype /Image /ColorSpace /DeviceGray" + size, alpha);
        mask = " /SMask " + QByteArray::number(maskObject) + " 0 R";
    }
    file.writeStream(object, "/Type /XObject /Subtype /Image /ColorSpace /DeviceRGB" + size + mask,
                     colours);
    images.emplace_back(image.cacheKey(), object);
    return object;
}

void PdfEngine::drawPolygon(const QPointF* points, int count, PolygonDrawMode mode) {
    if (count < 2) return;
    const bool opened = openState();
    appendPoint(points[0]);
    content += "m\n";
    for (int n = 1; n < count; ++n) {
        appendPoint(points[n]);
        content += "l\n";
    }
    if (mode != PolylineMode) content += "h\n";
    paint(mode == OddEvenMode, mode != PolylineMode);
    closeState(opened);
}

void PdfEngine::drawRects(const QRectF* rectangles, int count) {
    const bool opened = openState();
    for (int n = 0; n < count; ++n) {
        appendPoint(rectangles[n].topLeft());
        AppendPdfNumber(content, rectangles[n].width());
        AppendPdfNumber(content, rectangles[n].height());
        content += "re\n";
    }
    paint(false);
    closeState(opened);
}

void PdfEngine::drawLines(const QLineF* lines, int count) {
    if (pen.style() == Qt::NoPen) return;
    const bool opened = openState();
    for (int n = 0; n < count; ++n) {
        appendPoint(lines[n].p1());
        content += "m ";
        appendPoint(lines[n].p2());
        content += "l\n";
    }
    paint(false, false);
    closeState(opened);
}

void PdfEngine::writeFaces() {
    for (PdfFace& face : faces)
        if (face.trueType()) writeFace(face);
}

void PdfEngine::writeFace(PdfFace& face) {
    const FaceMetrics& m = face.metrics;
    const auto units = [&](double value) {
        QByteArray number;
        AppendPdfNumber(number, value * 1000 / m.unitsPerEm);
        return number;
    };
    QByteArray widths("[0 [");
    QByteArray map;
    const std::size_t count = face.drawnGlyphs.size();
    std::vector<std::size_t> mapped; // the glyphs that stand for a character
    for (std::size_t n = 0; n < count; ++n) {
        const unsigned glyph = face.drawnGlyphs[n];
        widths += units(glyph < face.advances.size() ? face.advances[glyph] : 0);
        if (face.drawnCharacters[n] != 0) mapped.push_back(n);
    }
    for (std::size_t m = 0; m < mapped.size(); ++m) {
        if (m % 100 == 0)
            map += (m > 0 ? "endbfchar\n" : "") +
                   QByteArray::number(qMin<std::size_t>(100, mapped.size() - m)) + " beginbfchar\n";
        map += '<';
        AppendPdfHex16(map, unsigned(mapped[m]));
        map += "> <";
        for (const QChar c : QString::fromUcs4(&face.drawnCharacters[mapped[m]], 1))
            AppendPdfHex16(map, c.unicode());
        map += ">\n";
    }
    if (!mapped.empty()) map += "endbfchar\n";
    widths += "]]";
    const QByteArray name =
        '/' + (m.postScriptName.isEmpty() ? QByteArray("Face") + QByteArray::number(face.resource)
                                          : m.postScriptName);
    const int cidFont = file.reserve(), descriptor = file.reserve(), outlines = file.reserve(),
              toUnicode = file.reserve();
    file.writeObject(face.object, "<</Type /Font /Subtype /Type0 /BaseFont " + name +
                                      " /Encoding /Identity-H /DescendantFonts [" +
                                      QByteArray::number(cidFont) + " 0 R] /ToUnicode " +
                                      QByteArray::number(toUnicode) + " 0 R>>");
    file.writeObject(cidFont, "<</Type /Font /Subtype /CIDFontType2 /BaseFont " + name +
                                  " /CIDSystemInfo <</Registry (Adobe) /Ordering (Identity) "
                                  "/Supplement 0>> /FontDescriptor " +
                                  QByteArray::number(descriptor) +
                                  " 0 R /CIDToGIDMap /Identity /W " + widths + ">>");
    const bool italic = face.raw.style() != QFont::StyleNormal;
    file.writeObject(descriptor, "<</Type /FontDescriptor /FontName " + name + " /Flags " +
                                     (italic ? "96" : "32") + " /FontBBox [" + units(m.xMin) +
                                     units(m.yMin) + units(m.xMax) + units(m.yMax) +
                                     "] /ItalicAngle " + (italic ? "-12" : "0") + " /Ascent " +
                                     units(m.ascent) + "/Descent " + units(m.descent) +
                                     "/CapHeight " + units(m.ascent) + "/StemV 80 /FontFile2 " +
                                     QByteArray::number(outlines) + " 0 R>>");
    const QByteArray subset = SubsetTrueType(face.tables(), face.drawnGlyphs);
    // Glyph outlines hardly shrink, and take longer to pack than all the pages.
    file.writeStream(outlines, "/Length1 " + QByteArray::number(subset.size()), subset, false);
    file.writeStream(toUnicode, QByteArray(),
                     "/CIDInit /ProcSet findresource begin\n12 dict begin\nbegincmap\n"
                     "/CIDSystemInfo <</Registry (Adobe) /Ordering (UCS) /Supplement 0>> def\n"
                     "/CMapName /Adobe-Identity-UCS def\n/CMapType 2 def\n"
                     "1 begincodespacerange\n<0000> <FFFF>\nendcodespacerange\n" +
                         map +
                         "endcmap\nCMapName currentdict /CMap defineresource pop\nend\nend\n");
}

void PdfEngine::writeTail() {
    QByteArray fontNames, imageNames;
    for (const PdfFace& face : faces)
        if (face.trueType())
            fontNames += "/F" + QByteArray::number(face.resource) + ' ' +
                         QByteArray::number(face.object) + " 0 R ";
    for (const auto& [key, object] : images)
        imageNames +=
            "/Im" + QByteArray::number(object) + ' ' + QByteArray::number(object) + " 0 R ";
    file.writeObject(resources, "<</ProcSet [/PDF /Text /ImageC] /Font <<" + fontNames +
                                    ">> /XObject <<" + imageNames + ">>>>");
    QByteArray kids;
    for (const int page : pages) kids += QByteArray::number(page) + " 0 R ";
    file.writeObject(pageTree, "<</Type /Pages /Kids [" + kids + "] /Count " +
                                   QByteArray::number(qsizetype(pages.size())) + ">>");
    const int catalogue = file.reserve(), information = file.reserve();
    file.writeObject(catalogue,
                     "<</Type /Catalog /Pages " + QByteArray::number(pageTree) + " 0 R>>");
    file.writeObject(
        information,
        "<</Title " + PdfTextString(title) + " /Creator " + PdfTextString(creator) +
            " /CreationDate (D:" +
            QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMddHHmmss")).toLatin1() +
            "Z)>>");
    file.writeEnd(catalogue, information);
}

PdfDocument::PdfDocument(QIODevice& out, const QPageLayout& layout, const QString& title,
                         const QString& creator)
    : layout(layout), engine(std::make_unique<PdfEngine>(out, layout, title, creator)) {}

PdfDocument::~PdfDocument() = default;

QFont PdfDocument::unshaped(QFont font) {
    font.setKerning(false);
    // Unhinted: each advance is the face's own, not one rounded to the device's units.
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setStyleStrategy(QFont::StyleStrategy(font.styleStrategy() | QFont::PreferNoShaping));
    return font;
}

void PdfDocument::newPage() {
    engine->newPage();
}

QPaintEngine* PdfDocument::paintEngine() const {
    return engine.get();
}

int PdfDocument::metric(PaintDeviceMetric metric) const {
    const QRect area = layout.paintRectPixels(Resolution);
    switch (metric) {
    case PdmWidth:
        return area.width();
    case PdmHeight:
        return area.height();
    case PdmWidthMM:
        return qRound(layout.paintRect(QPageLayout::Millimeter).width());
    case PdmHeightMM:
        return qRound(layout.paintRect(QPageLayout::Millimeter).height());
    case PdmNumColors:
        return INT_MAX;
    case PdmDepth:
        return 32;
    case PdmDpiX:
    case PdmDpiY:
    case PdmPhysicalDpiX:
    case PdmPhysicalDpiY:
        return Resolution;
    case PdmDevicePixelRatio:
        return 1;
    case PdmDevicePixelRatioScaled:
        return int(devicePixelRatioFScale());
    }
    return 0;
}
