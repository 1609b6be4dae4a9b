// The auction in call order and the text a step added.
#include "core/lesson/SpokenText.h"

#include "core/course/CourseLine.h"

#include <QStringList>

QString AuctionInCallOrder(const std::array<QString, SeatCount>& bids) {
    QStringList calls;
    for (const TableCall& call : AuctionOnTable(bids)) {
        const QString bid = call.bid.trimmed();
        if (bid.isEmpty()) continue;
        calls << SeatName(call.seat) + u' ' +
                     (bid == CourseMarkup::Placeholder ? QStringLiteral("?") : bid);
    }
    return calls.join(QLatin1String(", "));
}

QString TextAdded(const QString& before, const QString& after) {
    return after.startsWith(before) ? after.mid(before.size()) : after;
}
