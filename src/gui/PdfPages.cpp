// The frame of each printed page.
#include "gui/PdfPages.h"

#include "gui/DealDiagram.h"

#include <QPageLayout>

namespace {
// Draws a running head and a centred page number on PDF pages and works out the area left between
// them. The constructor sets the layout before the painter starts, because the sizes it measures
// depend on it, and decorates the first page. After that newPage decorates each further page.
constexpr double MarginMillimetres = 15;
constexpr double HeadPoints = 8;
} // namespace

PdfPages::PdfPages(QIODevice& out, Paper paper, const QString& head)
    : writer(&out), head(head) {
    writer.setPageLayout(QPageLayout(
        QPageSize(paper == Paper::Letter ? QPageSize::Letter : QPageSize::A4),
        QPageLayout::Portrait,
        QMarginsF(MarginMillimetres, MarginMillimetres, MarginMillimetres, MarginMillimetres),
        QPageLayout::Millimeter));
    writer.setTitle(head);
    writer.setCreator(QStringLiteral("Lumetrix lmc print"));
    paint.begin(&writer);
    const QRectF page(QPointF(0, 0), QSizeF(writer.width(), writer.height()));
    // One strip is 2.5 * 8 = 20 points high, taken from the top and the bottom of the page.
    const double line = points(2.5 * HeadPoints);
    body = page.adjusted(0, line, 0, -line);
    decorate();
}

void PdfPages::decorate() {
    // The caller's font and pen survive a page break.
    paint.save();
    paint.setFont(DiagramTextFont(HeadPoints));
    paint.setPen(QColor(96, 96, 96));
    const QRectF page(QPointF(0, 0), QSizeF(writer.width(), writer.height()));
    paint.drawText(page, Qt::AlignTop | Qt::AlignLeft, head);
    paint.drawText(page, Qt::AlignBottom | Qt::AlignHCenter, QString::number(pages));
    paint.restore();
}

void PdfPages::newPage() {
    writer.newPage();
    ++pages;
    decorate();
}

bool PdfPages::finish() {
    return paint.end();
}
