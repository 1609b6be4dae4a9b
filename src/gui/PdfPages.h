// Printed pages written as PDF: the paper, the margins, the running head and the page number,
// and the area left for what a page holds, in the writer's units.
#pragma once

#include <QPainter>
#include <QPdfWriter>
#include <QRectF>

class QIODevice;

enum class Paper { A4, Letter };

class PdfPages {
public:
    // Starts the first page. `head` runs at the top of every page.
    PdfPages(QIODevice& out, Paper paper, const QString& head);

    QPainter& painter() { return paint; }
    QPaintDevice* device() { return &writer; }
    // What a page holds goes here, between the head and the page number.
    QRectF area() const { return body; }
    // A length given in points, in the writer's units.
    double points(double length) const { return length * writer.resolution() / 72.0; }
    // Ends the page and starts the next one.
    void newPage();
    int pageCount() const { return pages; }
    // Ends the last page and the file; false when the writer could not write it.
    bool finish();

private:
    void decorate();

    QPdfWriter writer;
    QPainter paint;
    QString head;
    QRectF body;
    int pages = 1;
};
