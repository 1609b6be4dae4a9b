// The PDF writer of the printed pages, read back by poppler's tools: text stands where the
// layout measured it, in every face and under a transform; the embedded faces hold the glyphs
// drawn and the glyphs those are built of; a picture keeps its transparency; a failed write is
// told.
#include "PdfRead.h"
#include "gui/FontSubset.h"
#include "gui/PdfDocument.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QRawFont>
#include <QTemporaryDir>
#include <QTextLayout>
#include <QtTest>

namespace {
// Used both to build the page and to work out where text is expected, so the two stay in step:
// drawing starts inside the margin, and positions read back count from the page's edge.
constexpr double MarginPoints = 20;

QPageLayout a4() {
    return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                       QMarginsF(MarginPoints, MarginPoints, MarginPoints, MarginPoints),
                       QPageLayout::Point);
}

// Device units are counted per inch and a point is 1/72 inch: at 1200 units to the inch, 600 units
// give 36 points.
double points(double deviceUnits) {
    return deviceUnits * 72 / PdfDocument::Resolution;
}

QFont face(const char* family, double size, bool bold = false) {
    QFont font(QString::fromLatin1(family));
    font.setPointSizeF(size);
    font.setBold(bold);
    return PdfDocument::unshaped(font);
}

// A device that takes `room` bytes and fails every write after them.
class ShortDevice : public QIODevice {
public:
    explicit ShortDevice(qint64 room) : room(room) { open(WriteOnly); }

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char*, qint64 length) override {
        // A write that doesn't fit is refused whole, never cut short, and leaves the room as it
        // was: with 500 bytes left, a write of 600 fails.
        if (length > room) return -1;
        room -= length;
        return length;
    }

private:
    qint64 room;
};
} // namespace

class TestPdfDocument : public QObject {
    Q_OBJECT

private slots:
    void textWhereTheLayoutPutsIt_data();
    void textWhereTheLayoutPutsIt();
    void arabicLettersJoin();
    void subsetKeepsTheGlyphsDrawn_data();
    void subsetKeepsTheGlyphsDrawn();
    void damagedFaceGivesNoSubset();
    void pictureKeepsItsTransparency();
    void failedWriteIsTold();

private:
    // One folder serves all the tests and data rows, so each PDF needs a file name of its own.
    QTemporaryDir dir;
};

void TestPdfDocument::textWhereTheLayoutPutsIt_data() {
    QTest::addColumn<QFont>("font");
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("scale");
    // Pairs such as AV, To and LT are ones that fonts often kern, so a layout and a page that
    // disagree on kerning drift apart by the line's end.
    const QString line = QStringLiteral("Waving to Vera, AVA typed: \"To Tay, yes.\" LT AV 10");
    QTest::newRow("text face") << face("Liberation Sans", 11) << line << 1.0;
    QTest::newRow("bold, larger") << face("Liberation Sans", 16, true) << line << 1.0;
    QFont both = face("Liberation Sans", 11);
    both.setFamilies({"Liberation Sans", "DejaVu Sans"});
    // The closing word stands after four changes of face, so a wrong advance in either face moves
    // the right edge that is checked.
    QTest::newRow("symbols from the fallback face")
        << both << QStringLiteral("Bid 4\u2660 over 2\u2665, then 3\u2666 and 5\u2663 end") << 1.0;
    QTest::newRow("under a scale") << face("Liberation Sans", 10) << line << 1.6;
}

void TestPdfDocument::textWhereTheLayoutPutsIt() {
    QFETCH(QFont, font);
    QFETCH(QString, text);
    QFETCH(double, scale);
    const QString pdf = dir.filePath(QStringLiteral("%1.pdf").arg(QTest::currentDataTag()));
    QFile file(pdf);
    QVERIFY(file.open(QIODevice::WriteOnly));
    double width = 0;
    // In painter units before scaling: under 1.6 the line starts at 960 device units from the
    // margin, not at 600.
    const QPointF at(600, 1200);
    {
        // The block ends the painter, the layout and then the document before the file is closed
        // and read back.
        PdfDocument document(file, a4(), "Test", "test");
        // The document is passed as the paint device, so the text is measured at its resolution
        // and not at the screen's.
        QTextLayout layout(text, font, &document);
        layout.beginLayout();
        QTextLine line = layout.createLine();
        // Wide enough that the text never wraps; only one line is created, so wrapped words would
        // be neither measured nor drawn.
        line.setLineWidth(1e6);
        layout.endLayout();
        width = line.naturalTextWidth();
        QPainter painter(&document);
        painter.scale(scale, scale);
        layout.draw(&painter, at);
        QVERIFY(painter.end());
    }
    file.close();
    // With no page read back, value(0) gives an empty one, and the count below fails before
    // first() or last() is called on an empty list.
    const QList<PdfWord> found = PdfPagesOf(pdf).value(0).words;
    QVERIFY2(found.size() >= 5, qPrintable(QString::number(found.size())));
    QCOMPARE(QStringList(text.split(u' ')).last(), found.last().text);
    // The first word starts where the line does, the last ends where the layout measured it.
    const double left = MarginPoints + points(at.x() * scale);
    QVERIFY2(qAbs(found.first().box.left() - left) < 0.6,
             qPrintable(QString::number(found.first().box.left())));
    // Reckoned from the expected left edge, not the one found, so a shifted start can't hide a
    // wrong width.
    const double right = left + points(width * scale);
    QVERIFY2(qAbs(found.last().box.right() - right) < 0.3,
             qPrintable(QStringLiteral("%1 against %2").arg(found.last().box.right()).arg(right)));
}

// The pages' fonts leave text unshaped, but Arabic letters still join: the page reads back as
// the joined forms (an initial meem first), not the letters standing apart.
void TestPdfDocument::arabicLettersJoin() {
    const QString pdf = dir.filePath("arabic.pdf");
    QFile file(pdf);
    QVERIFY(file.open(QIODevice::WriteOnly));
    {
        PdfDocument document(file, a4(), "Test", "test");
        // Declared after the document, so it is destroyed first and ends the painting while the
        // document still exists.
        QPainter painter(&document);
        painter.setFont(face("DejaVu Sans", 14));
        painter.drawText(QPointF(600, 1200),
                         QStringLiteral("Arabic: \u0645\u0631\u062D\u0628\u0627 end"));
    }
    file.close();
    const QString text = QString::fromUtf8(RunTool(Poppler("pdftotext"), {pdf, "-"}).out);
    // The text drawn holds the plain meem, U+0645; U+FEE3 can be found only if the letters were
    // joined. The Latin word shows that the text after the Arabic came through too.
    QVERIFY2(text.contains(QChar(0xFEE3)) && text.contains("end"), qPrintable(text));
}

void TestPdfDocument::subsetKeepsTheGlyphsDrawn_data() {
    QTest::addColumn<QString>("family");
    QTest::addColumn<QString>("characters");
    QTest::newRow("letters") << "Liberation Sans"
                             << "Bridge";
    // Accented letters are often built of their letter and their accent.
    QTest::newRow("accented letters") << "Liberation Sans" << QStringLiteral("éÅçñüÕ");
    QTest::newRow("suit symbols") << "DejaVu Sans" << QStringLiteral("♠♥♦♣");
}

void TestPdfDocument::subsetKeepsTheGlyphsDrawn() {
    QFETCH(QString, family);
    QFETCH(QString, characters);
    QFont font(family);
    font.setPixelSize(100);
    const QRawFont whole = QRawFont::fromFont(font);
    QVERIFY(whole.isValid());
    const QList<quint32> glyphs = whole.glyphIndexesForString(characters);
    const FontTables tables = [&](const char* tag) { return whole.fontTable(tag); };
    const QByteArray subset =
        SubsetTrueType(tables, std::vector<unsigned>(glyphs.begin(), glyphs.end()));
    QVERIFY(!subset.isEmpty());
    // The whole subset file, with all its tables, must be smaller than the face's outlines alone,
    // which shows that unused outlines were dropped.
    QVERIFY(subset.size() < whole.fontTable("glyf").size());
    // The same pixel size as the whole face, so that the outlines can be compared without scaling.
    const QRawFont part(subset, 100);
    QVERIFY(part.isValid());
    const std::vector<int> advances = ReadAdvances(tables, ReadFaceMetrics(tables).glyphCount);
    // One more than the glyphs drawn, for glyph 0: the six letters of "Bridge" need seven
    // advances.
    const std::vector<int> partAdvances =
        ReadAdvances([&](const char* tag) { return part.fontTable(tag); }, glyphs.size() + 1);
    for (int n = 0; n < glyphs.size(); ++n) {
        // Glyph n + 1 of the subset is the n-th drawn, glyph 0 stays glyph 0.
        const QPainterPath expected = whole.pathForGlyph(glyphs[n]);
        const QPainterPath actual = part.pathForGlyph(quint32(n + 1));
        // Without this, a glyph missing from both faces would compare empty with empty and pass.
        QVERIFY(!expected.isEmpty());
        QCOMPARE(actual.boundingRect(), expected.boundingRect());
        // Catches a lost inner contour, which leaves the bounding rectangle unchanged.
        QCOMPARE(actual.elementCount(), expected.elementCount());
        QCOMPARE(partAdvances[std::size_t(n + 1)], advances[glyphs[n]]);
    }
}

void TestPdfDocument::damagedFaceGivesNoSubset() {
    QFont font(QStringLiteral("Liberation Sans"));
    const QRawFont whole = QRawFont::fromFont(font);
    // The table holds one offset per glyph and one more, so ten bytes reach four glyphs with short
    // offsets or one with long ones. The other tables stay whole, and glyphs 36 and 37 lie far
    // past the cut.
    const FontTables cutShort = [&](const char* tag) {
        const QByteArray table = whole.fontTable(tag);
        return qstrcmp(tag, "loca") == 0 ? table.left(10) : table;
    };
    QCOMPARE(ReadFaceMetrics(cutShort).glyphCount, 0);
    QVERIFY(SubsetTrueType(cutShort, {36, 37}).isEmpty());
    const FontTables none = [](const char*) { return QByteArray(); };
    QCOMPARE(ReadFaceMetrics(none).glyphCount, 0);
    QVERIFY(SubsetTrueType(none, {1}).isEmpty());
}

void TestPdfDocument::pictureKeepsItsTransparency() {
    const QString pdf = dir.filePath("picture.pdf");
    QFile file(pdf);
    QVERIFY(file.open(QIODevice::WriteOnly));
    {
        PdfDocument document(file, a4(), "Test", "test");
        QImage half(10, 10, QImage::Format_ARGB32);
        half.fill(QColor(0, 0, 255, 128));
        QImage solid(10, 10, QImage::Format_RGB32);
        solid.fill(QColor(0, 160, 0));
        QPainter painter(&document);
        // At 1200 units to the inch each picture is 72 points wide, which is 72 pixels at the 72
        // dpi used below.
        painter.drawImage(QRectF(0, 0, 1200, 1200), half);
        painter.drawImage(QRectF(1200, 0, 1200, 1200), solid);
    }
    file.close();
    const QString base = dir.filePath("picture");
    // The crop skips the 20-point margins, so pixel 0,0 is the drawing's origin; -singlefile keeps
    // a page number out of the PNG's name.
    RunTool(Poppler("pdftoppm"), {"-r", "72", "-png", "-singlefile", "-x", "20", "-y", "20", "-W",
                                  "144", "-H", "72", pdf, base});
    const QImage page(base + ".png");
    QVERIFY(!page.isNull());
    // The middles of the two pictures, away from any blending at their edges.
    const QColor blended = page.pixelColor(36, 36), opaque = page.pixelColor(108, 36);
    // Alpha 128 over white leaves red at 255 * 127 / 255 = 127 and blue at 255; with the
    // transparency lost, red would be 0.
    QVERIFY2(qAbs(blended.red() - 127) < 12 && qAbs(blended.blue() - 255) < 12,
             qPrintable(blended.name()));
    QCOMPARE(opaque, QColor(0, 160, 0));
}

void TestPdfDocument::failedWriteIsTold() {
    for (const qint64 room : {qint64(0), qint64(2000)}) {
        ShortDevice device(room);
        PdfDocument document(device, a4(), "Test", "test");
        // Built without a device, so that begin() can be called by itself and its result read.
        QPainter painter;
        const bool began = painter.begin(&document); // false when the header did not go out
        QCOMPARE(began, room > 0);
        if (!began) continue;
        painter.setFont(face("Liberation Sans", 11));
        for (int n = 0; n < 60; ++n) painter.drawText(QPointF(0, 200 * n), "A line of text");
        // Drawing calls return nothing, so a write that fails after the header shows in what end()
        // returns.
        QVERIFY2(!painter.end(), qPrintable(QString::number(room)));
    }
}

// Supplies main() with the application object, which must exist before fonts and painting are
// used.
QTEST_MAIN(TestPdfDocument)
#include "test_pdfdocument.moc"
