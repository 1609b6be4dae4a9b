// A PDF file written page by page as a QPainter paints it: text in the faces it is drawn in,
// embedded with only the glyphs drawn and what each stands for (so that the text reads back),
// lines, rectangles, paths and pictures, in solid colours.
//
// A run of text is placed from where the layout puts it, each glyph at its own advance: text is
// laid out with `unshaped` fonts, so that what the layout measures is what the page shows.
#pragma once

#include <QPageLayout>
#include <QPaintDevice>
#include <memory>

class QFont;
class QIODevice;
class PdfEngine;

class PdfDocument : public QPaintDevice {
public:
    static constexpr int Resolution = 1200; // device units to the inch

    // Writes to `out` from the painter's begin to its end; the painter's origin is the top left
    // corner of the layout's margins.
    PdfDocument(QIODevice& out, const QPageLayout& layout, const QString& title,
                const QString& creator);
    ~PdfDocument() override;
    PdfDocument(const PdfDocument&) = delete;
    PdfDocument& operator=(const PdfDocument&) = delete;

    // `font` as the document lays text out: each glyph by the face's own width, unhinted, with
    // no kerning and no shaping of the scripts that can go without.
    static QFont unshaped(QFont font);
    // Ends the page and starts the next, with the painter still active.
    void newPage();

    QPaintEngine* paintEngine() const override;

protected:
    int metric(PaintDeviceMetric metric) const override;

private:
    QPageLayout layout;
    std::unique_ptr<PdfEngine> engine;
};
