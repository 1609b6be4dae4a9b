// Printed pages written as PDF: the paper, the margins, the running head and the page number,
// and the area left for what a page holds, in the writer's units.
#pragma once

#include "gui/PdfDocument.h"

#include <QHash>
#include <QPainter>
#include <QRectF>

class QIODevice;

enum class Paper { A4, Letter };

class PdfPages {
public:
    // Starts the first page. `head` runs at the top of every page.
    PdfPages(QIODevice& out, Paper paper, const QString& head);

    QPainter& painter() { return paint; }
    QPaintDevice* device() { return &document; }
    // What a page holds goes here, between the head and the page number.
    QRectF area() const { return body; }
    // A length given in points, in the writer's units.
    double points(double length) const { return length * PdfDocument::Resolution / 72.0; }
    // Ends the page and starts the next one.
    void newPage();
    int pageCount() const { return pages; }
    // Ends the last page and the file; false when the writer could not write it.
    bool finish();

    // `font` with the symbol font behind it, for what the text font lacks (suit symbols), as
    // the pages lay text out.
    static QFont withFallback(const QFont& font);
    // `text` as the page can show it: a control character, or one that
    // neither the text font nor the symbol font has, is shown as a replacement mark (U+FFFD)
    // rather than as nothing, or as a box in a font that is not embedded.
    QString printable(const QString& text);

private:
    void decorate();
    bool shown(char32_t code);

    PdfDocument document;
    QPainter paint;
    QString head;
    QRectF body;
    int pages = 1;
    QHash<char32_t, bool> hasGlyph; // asked once a character
};
