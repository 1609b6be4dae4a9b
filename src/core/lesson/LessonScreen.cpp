/*
 * Puts the vulnerability label on a caption and takes it off again, and merges the CR-broken
 * bidding columns into one list of calls, row by row across the seats.
 */
#include "core/lesson/LessonScreen.h"

#include <QStringList>

namespace {
const QString VulnerabilityLabel = QStringLiteral("Vulnerability: ");
}

QString VulnerabilityCaption(const QString& text) {
    return VulnerabilityLabel + text;
}

QString VulnerabilityInCaption(const QString& caption) {
    return caption.startsWith(VulnerabilityLabel) ? caption.mid(VulnerabilityLabel.size())
                                                  : caption;
}

std::vector<TableCall> AuctionOnTable(const std::array<QString, SeatCount>& bids) {
    std::array<QStringList, SeatCount> cells;
    qsizetype rows = 0;
    for (std::size_t column = 0; column < cells.size(); ++column) {
        cells[column] = bids[column].split(u'\r');
        // The CR that ends the last cell leaves an empty piece behind it: "1NT\rPass\r" splits
        // into three but holds two cells, and an empty column holds none.
        if (cells[column].last().isEmpty()) cells[column].removeLast(); // the last cell's CR
        rows = qMax(rows, cells[column].size());
    }
    std::vector<TableCall> calls;
    for (qsizetype row = 0; row < rows; ++row) {
        for (const Seat seat : Seats) {
            const QStringList& column = cells[std::size_t(Index(seat))];
            if (row < column.size() && !column[row].isEmpty()) calls.push_back({seat, column[row]});
        }
    }
    return calls;
}
