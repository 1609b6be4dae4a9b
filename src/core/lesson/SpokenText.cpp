// The auction in call order and the text a step added.
#include "core/lesson/SpokenText.h"

#include "core/course/CourseLine.h"

#include <QRegularExpression>
#include <QStringList>
#include <algorithm>

QString AuctionInCallOrder(const std::array<QString, SeatCount>& bids) {
    QStringList calls;
    for (const TableCall& call : AuctionOnTable(bids)) {
        const QString bid = call.bid.trimmed();
        // AuctionOnTable drops only cells that are empty as they stand; one made of blanks becomes
        // empty by the trimming here.
        if (bid.isEmpty()) continue;
        calls << SeatName(call.seat) + u' ' +
                     (bid == CourseMarkup::Placeholder ? QStringLiteral("?") : bid);
    }
    return calls.join(QLatin1String(", "));
}

QString TextAdded(const QString& before, const QString& after) {
    return after.startsWith(before) ? after.mid(before.size()) : after;
}

QStringList PartsAfterStep(QStringList parts, const QString& before, const QString& after) {
    // The prefix test uses the untrimmed texts. A replaced page drops the old parts even when its
    // new text is blank, which leaves the list empty.
    if (!after.startsWith(before)) parts.clear();
    const QString added = TextAdded(before, after).trimmed();
    if (!added.isEmpty()) parts << added;
    return parts;
}

namespace {
// The cards of a suit's row one by one: "K Q J 10" from "KQJ10"; blanks between them kept
// out, a ten written "10" kept whole.
QString cardsInWords(const QString& cards) {
    QStringList each;
    for (qsizetype i = 0; i < cards.size(); ++i) {
        if (cards[i].isSpace()) continue;
        // mid stops at the text's end, so a final "1" alone is read as one card. The extra step
        // below passes the "0", which would otherwise be read again.
        if (cards.mid(i, 2) == QLatin1String("10")) {
            each << QStringLiteral("10");
            ++i;
        } else {
            each << QString(cards[i]);
        }
    }
    return each.join(u' ');
}
} // namespace

QString HandInWords(const QString& seat, const QString& hand) {
    static const QString suits = QStringLiteral("SHDC");
    static const char* const names[4] = {"spades", "hearts", "diamonds", "clubs"};
    QStringList rows;
    for (const QString& row : hand.split(u'\n')) {
        const QString line = row.trimmed();
        if (line.isEmpty()) continue;
        const qsizetype suit = suits.indexOf(line[0]);
        const QString cards = cardsInWords(line.mid(1));
        // The suit letter must stand alone or before a blank: "S K53" reads "spades K 5 3" and "S"
        // reads "no spades", while "SK53" is kept as written.
        if (suit < 0 || (line.size() > 1 && !line[1].isSpace()))
            rows << line;
        else if (cards.isEmpty())
            rows << QStringLiteral("no ") + QLatin1String(names[suit]);
        else
            rows << QLatin1String(names[suit]) + u' ' + cards;
    }
    return rows.isEmpty() ? QString() : seat + QStringLiteral(": ") + rows.join(QLatin1String(", "));
}

QString VulnerabilityInWords(const QString& line) {
    // The hyphen is optional, so "NS" and "N-S" both match, and the word boundaries leave the same
    // letters alone inside longer words.
    static const QRegularExpression northSouth(QStringLiteral("\\bN-?S\\b"));
    static const QRegularExpression eastWest(QStringLiteral("\\bE-?W\\b"));
    return QString(line)
        .replace(northSouth, QStringLiteral("North-South"))
        .replace(eastWest, QStringLiteral("East-West"));
}

QString FontSizeInWords(const QString& what, double points) {
    // QString::number writes no trailing zeros: 14.0 becomes "14" and 10.5 stays "10.5".
    return QStringLiteral("%1 %2 points").arg(what, QString::number(points));
}

QString CourseLoadedInWords(const QString& fileName, int lessons) {
    // Only the last suffix goes, so "a.b.lmc" gives "a.b"; a name whose one dot comes first is
    // kept whole.
    const qsizetype dot = fileName.lastIndexOf(u'.');
    return QStringLiteral("Course %1 loaded, %2 %3")
        .arg(dot > 0 ? fileName.left(dot) : fileName)
        .arg(lessons)
        .arg(lessons == 1 ? QStringLiteral("lesson") : QStringLiteral("lessons"));
}
