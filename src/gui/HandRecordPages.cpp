// The hand record's grid: larger text for fewer deals a page, a rule between the cells to cut
// along.
#include "gui/HandRecordPages.h"

#include "gui/PdfPages.h"

#include <algorithm>

namespace {
// One seat's hand fills a quarter of a diagram's room: a practice sheet keeps larger type.
bool oneSeatEach(const std::vector<DealDiagram>& deals) {
    return std::all_of(deals.begin(), deals.end(), [](const DealDiagram& deal) {
        return std::count_if(deal.hands.begin(), deal.hands.end(),
                             [](const std::optional<Hand>& hand) { return hand.has_value(); }) <= 1;
    });
}

double textPoints(int perPage, bool oneSeat) {
    const double points = perPage == 1 ? 14 : perPage == 2 ? 12 : perPage == 4 ? 10 : 9;
    return oneSeat ? points + 4 : points;
}
} // namespace

void PrintHandRecords(PdfPages& pages, const std::vector<DealDiagram>& deals, int perPage,
                      bool fourColours) {
    const int columns = perPage >= 4 ? 2 : 1;
    const int rows = perPage / columns;
    const DiagramStyle style{textPoints(perPage, oneSeatEach(deals)), fourColours};
    QPainter& painter = pages.painter();
    const double padding = pages.points(12);
    for (std::size_t n = 0; n < deals.size(); ++n) {
        const int place = int(n % std::size_t(perPage));
        if (n > 0 && place == 0) pages.newPage();
        const QRectF area = pages.area();
        const QSizeF cellSize(area.width() / columns, area.height() / rows);
        const QRectF cell(area.topLeft() + QPointF(place % columns * cellSize.width(),
                                                   place / columns * cellSize.height()),
                          cellSize);
        if (place % columns > 0 || place >= columns) {
            painter.setPen(QPen(QColor(160, 160, 160), pages.points(0.5), Qt::DashLine));
            if (place % columns > 0) painter.drawLine(cell.topLeft(), cell.bottomLeft());
            if (place >= columns) painter.drawLine(cell.topLeft(), cell.topRight());
        }
        const QRectF room = cell.adjusted(padding, padding, -padding, -padding);
        const LaidOutDiagram laidOut(deals[n], style, pages.device());
        const QSizeF size = laidOut.size();
        // Fewer deals to a page may grow into their room, a little.
        const double largest = perPage <= 2 ? 1.4 : 1.0;
        const double scale =
            std::min({largest, room.width() / size.width(), room.height() / size.height()});
        painter.save();
        painter.translate(room.left() + (room.width() - size.width() * scale) / 2, room.top());
        painter.scale(scale, scale);
        laidOut.draw(painter, QPointF(0, 0));
        painter.restore();
    }
}
