// The auction in call order and the text a step added.
#include "core/lesson/SpokenText.h"

#include "core/course/CourseLine.h"

#include <QStringList>
#include <algorithm>

QString AuctionInCallOrder(const std::array<QString, 4>& bids) {
    static const char* const seats[4] = {"South", "West", "North", "East"};
    std::array<QStringList, 4> cells;
    qsizetype rows = 0;
    for (int seat = 0; seat < 4; ++seat) {
        cells[seat] = bids[seat].split(u'\r');
        rows = std::max(rows, cells[seat].size());
    }
    QStringList calls;
    for (qsizetype row = 0; row < rows; ++row) {
        for (int seat = 0; seat < 4; ++seat) {
            const QString call = cells[seat].value(row).trimmed();
            if (call.isEmpty()) continue;
            calls << QLatin1String(seats[seat]) + u' ' +
                         (call == CourseMarkup::Placeholder ? QStringLiteral("?") : call);
        }
    }
    return calls.join(QLatin1String(", "));
}

QString TextAdded(const QString& before, const QString& after) {
    return after.startsWith(before) ? after.mid(before.size()) : after;
}
