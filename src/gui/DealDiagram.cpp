// The diagram's layout: a three by three grid of the board's facts, the hands, the compass box
// and the analysis, with the auction under it; a single hand stands alone under its facts.
#include "gui/DealDiagram.h"

#include "gui/LegacyFont.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QRegularExpression>
#include <algorithm>

namespace {
const char16_t SuitSymbols[SuitCount] = {u'♠', u'♥', u'♦', u'♣'};
const char SuitLetters[] = "SHDC";
constexpr QChar CR = u'\r';

QColor suitColour(int suit, bool fourColours) {
    static const QColor red(204, 0, 0), orange(224, 108, 0), green(0, 128, 0);
    if (suit == Hearts) return red;
    if (suit == Diamonds) return fourColours ? orange : red;
    if (suit == Clubs && fourColours) return green;
    return Qt::black;
}

QString seatLetter(int seat) {
    return SeatName(seat).left(1);
}

QString vulnerabilityWords(Vulnerability vulnerable) {
    switch (vulnerable) {
    case Vulnerability::None: return QStringLiteral("None");
    case Vulnerability::NorthSouth: return QStringLiteral("N-S");
    case Vulnerability::EastWest: return QStringLiteral("E-W");
    case Vulnerability::Both: return QStringLiteral("Both");
    case Vulnerability::Unknown: break;
    }
    return QStringLiteral("?");
}

// A piece of text in one face and colour.
struct Run {
    QString text;
    bool symbol = false;
    QColor colour = Qt::black;
};
using Line = std::vector<Run>;

// Text in which a suit letter after a level ("1S", "4HX-1") is shown as its symbol.
Line callLine(const QString& text, bool fourColours) {
    static const QRegularExpression level(QStringLiteral("([1-7])([SHDC])(?![A-Za-z])"));
    Line line;
    qsizetype at = 0;
    for (const QRegularExpressionMatch& match : level.globalMatch(text)) {
        line.push_back({text.mid(at, match.capturedEnd(1) - at)});
        const int suit = int(QByteArray(SuitLetters).indexOf(match.captured(2).at(0).toLatin1()));
        line.push_back({QString(QChar(SuitSymbols[suit])), true, suitColour(suit, fourColours)});
        at = match.capturedEnd(2);
    }
    line.push_back({text.mid(at)});
    return line;
}

QString holdingText(const std::vector<int>& ranks) {
    if (ranks.empty()) return QStringLiteral("—");
    std::vector<int> sorted = ranks;
    std::sort(sorted.rbegin(), sorted.rend());
    sorted.erase(std::unique(sorted.begin(), sorted.end()), sorted.end());
    QStringList cards;
    for (const int rank : sorted) cards << RankText(rank);
    return cards.join(u' ');
}

class Layout {
public:
    Layout(const DealDiagram& diagram, const DiagramStyle& style, QPaintDevice* device)
        : d(diagram), style(style), text(DiagramTextFont(style.points)),
          bold(DiagramTextFont(style.points, true)), suits(DiagramSuitFont(style.points)),
          tm(text, device), bm(bold, device), sm(suits, device) {
        lineHeight = qMax(tm.lineSpacing(), sm.lineSpacing());
        gap = lineHeight;
        measure();
    }

    QSizeF size() const { return {width, height}; }

    void draw(QPainter& p, const QPointF& at) const {
        p.save();
        p.translate(at);
        if (alone()) {
            drawAlone(p);
        } else {
            drawFacts(p, QPointF(0, 0));
            for (int seat = 0; seat < SeatCount; ++seat) drawHand(p, seat, handCorner(seat));
            drawCompass(p);
            drawAnalysis(p);
            drawAuction(p);
        }
        p.restore();
    }

private:
    int handCount() const {
        return int(std::count_if(d.hands.begin(), d.hands.end(),
                                 [](const auto& hand) { return hand.has_value(); }));
    }
    bool alone() const { return handCount() == 1; }

    QStringList facts() const {
        QStringList lines = d.label;
        if (d.dealer) lines << QStringLiteral("Dealer: ") + SeatName(*d.dealer);
        if (d.vulnerable && *d.vulnerable != Vulnerability::Unknown)
            lines << QStringLiteral("Vul: ") + vulnerabilityWords(*d.vulnerable);
        return lines;
    }

    double runWidth(const Run& run) const {
        return (run.symbol ? sm : tm).horizontalAdvance(run.text);
    }
    double lineWidth(const Line& line) const {
        double w = 0;
        for (const Run& run : line) w += runWidth(run);
        return w;
    }
    // Draws `line` with its top left at `at`.
    void drawLine(QPainter& p, const Line& line, QPointF at, const QFont* face = nullptr) const {
        const double baseline = at.y() + qMax(tm.ascent(), sm.ascent());
        for (const Run& run : line) {
            p.setFont(run.symbol ? suits : face ? *face : text);
            p.setPen(run.colour);
            p.drawText(QPointF(at.x(), baseline), run.text);
            at.rx() += run.symbol ? sm.horizontalAdvance(run.text)
                                  : QFontMetricsF(face ? *face : text, p.device())
                                        .horizontalAdvance(run.text);
        }
    }

    Line suitRow(const Hand& hand, int suit) const {
        return {{QString(QChar(SuitSymbols[suit])), true, suitColour(suit, style.fourColours)},
                {QStringLiteral(" ") + holdingText(hand.ranks[std::size_t(suit)])}};
    }
    double handWidth(int seat) const {
        if (!d.hands[std::size_t(seat)]) return 0;
        double w = 0;
        for (int suit = 0; suit < SuitCount; ++suit)
            w = qMax(w, lineWidth(suitRow(*d.hands[std::size_t(seat)], suit)));
        return w;
    }
    void drawHand(QPainter& p, int seat, QPointF at) const {
        if (!d.hands[std::size_t(seat)]) return;
        for (int suit = 0; suit < SuitCount; ++suit)
            drawLine(p, suitRow(*d.hands[std::size_t(seat)], suit),
                     at + QPointF(0, suit * lineHeight));
    }

    // The analysis: a row of strains over a row of tricks for each declarer, then the par.
    static constexpr int DeclarerOrder[SeatCount] = {North, South, East, West};
    double strainCell() const { return tm.horizontalAdvance(QStringLiteral("NT")) + gap / 2; }
    double declarerCell() const { return tm.horizontalAdvance(QStringLiteral("W")) + gap / 2; }
    Line parLine() const {
        const DoubleDummy& dd = *d.analysis;
        if (dd.parContracts.isEmpty()) return {{QStringLiteral("Par: passed out")}};
        const QString score =
            (dd.parScore > 0 ? QStringLiteral("NS +%1") : QStringLiteral("NS %1")).arg(dd.parScore);
        return callLine(QStringLiteral("Par: %1, %2")
                            .arg(dd.parContracts.join(QStringLiteral(" or ")), score),
                        style.fourColours);
    }
    double analysisWidth() const {
        if (!d.analysis) return 0;
        return qMax(declarerCell() + StrainCount * strainCell(), lineWidth(parLine()));
    }
    double analysisHeight() const { return d.analysis ? 6 * lineHeight : 0; }
    void drawAnalysis(QPainter& p) const {
        if (!d.analysis) return;
        const QPointF at(left + middle + 2 * gap, top + centre + 2 * gap);
        for (int strain = 0; strain < StrainCount; ++strain) {
            const QPointF cell = at + QPointF(declarerCell() + strain * strainCell(), 0);
            if (strain == NoTrumpStrain)
                drawLine(p, {{StrainText(strain)}}, cell);
            else
                drawLine(p, {{QString(QChar(SuitSymbols[strain - 1])), true,
                              suitColour(strain - 1, style.fourColours)}},
                         cell);
        }
        for (int row = 0; row < SeatCount; ++row) {
            const int seat = DeclarerOrder[row];
            const QPointF rowAt = at + QPointF(0, (row + 1) * lineHeight);
            drawLine(p, {{seatLetter(seat)}}, rowAt, &bold);
            for (int strain = 0; strain < StrainCount; ++strain)
                drawLine(p, {{QString::number(d.analysis->tricks[std::size_t(seat)][strain])}},
                         rowAt + QPointF(declarerCell() + strain * strainCell(), 0));
        }
        drawLine(p, parLine(), at + QPointF(0, 5 * lineHeight));
    }

    // The auction under the diagram, a column for each seat from West.
    double auctionCell() const {
        double w = bm.horizontalAdvance(QStringLiteral("North"));
        for (const auto& row : d.auction)
            for (const QString& call : row) w = qMax(w, lineWidth(callLine(call, false)));
        return w + gap;
    }
    double auctionHeight() const {
        return d.auction.empty() ? 0 : gap + (1 + double(d.auction.size())) * lineHeight;
    }
    void drawAuction(QPainter& p) const {
        if (d.auction.empty()) return;
        const double cell = auctionCell();
        const QPointF at((width - 4 * cell) / 2, height - auctionHeight() + gap);
        for (int column = 0; column < 4; ++column) {
            const int seat = (West + column) % SeatCount; // West, North, East, South
            drawLine(p, {{SeatName(seat)}}, at + QPointF(column * cell, 0), &bold);
            for (std::size_t row = 0; row < d.auction.size(); ++row)
                drawLine(p, callLine(d.auction[row][std::size_t(column)], style.fourColours),
                         at + QPointF(column * cell, double(row + 1) * lineHeight));
        }
    }

    double factsWidth() const {
        double w = 0;
        const QStringList lines = facts();
        for (int n = 0; n < lines.size(); ++n)
            w = qMax(w, (n == 0 ? bm : tm).horizontalAdvance(lines[n]));
        return w;
    }
    void drawFacts(QPainter& p, QPointF at) const {
        const QStringList lines = facts();
        for (int n = 0; n < lines.size(); ++n)
            drawLine(p, {{lines[n]}}, at + QPointF(0, n * lineHeight), n == 0 ? &bold : nullptr);
    }

    // The compass box in the middle, the vulnerable pairs' sides marked red, the dealer's
    // letter in bold.
    QRectF compass() const {
        const double side = 4 * lineHeight;
        return {left + gap + (middle - side) / 2, top + gap + (centre - side) / 2, side, side};
    }
    void drawCompass(QPainter& p) const {
        const QRectF box = compass();
        p.setPen(QPen(Qt::black, lineHeight / 16));
        p.setBrush(Qt::NoBrush);
        p.drawRect(box);
        const Vulnerability v = d.vulnerable.value_or(Vulnerability::Unknown);
        const double bar = lineHeight / 4;
        const QColor red = suitColour(Hearts, false);
        if (v == Vulnerability::NorthSouth || v == Vulnerability::Both) {
            p.fillRect(QRectF(box.left(), box.top(), box.width(), bar), red);
            p.fillRect(QRectF(box.left(), box.bottom() - bar, box.width(), bar), red);
        }
        if (v == Vulnerability::EastWest || v == Vulnerability::Both) {
            p.fillRect(QRectF(box.left(), box.top(), bar, box.height()), red);
            p.fillRect(QRectF(box.right() - bar, box.top(), bar, box.height()), red);
        }
        const double inset = bar * 1.5;
        const double letter = tm.height();
        for (int seat = 0; seat < SeatCount; ++seat) {
            const QString name = seatLetter(seat);
            const QFont& face = d.dealer == seat ? bold : text;
            const double w = QFontMetricsF(face, p.device()).horizontalAdvance(name);
            QPointF at;
            switch (seat) {
            case North: at = {box.center().x() - w / 2, box.top() + inset}; break;
            case South: at = {box.center().x() - w / 2, box.bottom() - inset - letter}; break;
            case West: at = {box.left() + inset, box.center().y() - letter / 2}; break;
            default: at = {box.right() - inset - w, box.center().y() - letter / 2}; break;
            }
            drawLine(p, {{name}}, at, &face);
        }
    }

    void measure() {
        if (alone()) {
            const int seat = int(std::find_if(d.hands.begin(), d.hands.end(),
                                              [](const auto& h) { return h.has_value(); }) -
                                 d.hands.begin());
            width = qMax(factsWidth(), qMax(bm.horizontalAdvance(SeatName(seat)), handWidth(seat)));
            height = (facts().size() + 1 + HandRows) * lineHeight;
            return;
        }
        left = qMax(factsWidth(), handWidth(West));
        middle = std::max({handWidth(North), handWidth(South), 4 * lineHeight});
        right = qMax(handWidth(East), analysisWidth());
        top = qMax(double(facts().size()), double(HandRows)) * lineHeight;
        centre = 4 * lineHeight;
        bottom = qMax(HandRows * lineHeight, analysisHeight());
        width = qMax(left + middle + right + 2 * gap, 4 * auctionCell());
        height = top + centre + bottom + 2 * gap + auctionHeight();
    }

    QPointF handCorner(int seat) const {
        switch (seat) {
        case North: return {left + gap, 0};
        case South: return {left + gap, top + centre + 2 * gap};
        case West: return {0, top + gap};
        default: return {left + middle + 2 * gap, top + gap};
        }
    }

    void drawAlone(QPainter& p) const {
        drawFacts(p, QPointF(0, 0));
        const int rows = int(facts().size());
        for (int seat = 0; seat < SeatCount; ++seat) {
            if (!d.hands[std::size_t(seat)]) continue;
            drawLine(p, {{SeatName(seat)}}, QPointF(0, rows * lineHeight), &bold);
            drawHand(p, seat, QPointF(0, (rows + 1) * lineHeight));
        }
    }

    const DealDiagram& d;
    const DiagramStyle& style;
    QFont text, bold, suits;
    QFontMetricsF tm, bm, sm;
    double lineHeight = 0, gap = 0;
    double left = 0, middle = 0, right = 0, top = 0, centre = 0, bottom = 0;
    double width = 0, height = 0;
};
} // namespace

std::vector<std::array<QString, 4>> AuctionGrid(const std::array<QString, 4>& columns) {
    // Cell by cell in the order of bidding, South's first; South is the grid's last column.
    std::array<QStringList, 4> cells;
    qsizetype rows = 0;
    for (int seat = 0; seat < SeatCount; ++seat) {
        cells[std::size_t(seat)] = columns[std::size_t(seat)].split(CR);
        cells[std::size_t(seat)].removeLast();
        rows = qMax(rows, cells[std::size_t(seat)].size());
    }
    std::vector<QString> order;
    for (qsizetype row = 0; row < rows; ++row)
        for (int seat = 0; seat < SeatCount; ++seat)
            order.push_back(row < cells[std::size_t(seat)].size() ? cells[std::size_t(seat)][row]
                                                                   : QString());
    const auto called = [](const QString& call) { return !call.isEmpty(); };
    const auto first = std::find_if(order.begin(), order.end(), called);
    if (first == order.end()) return {};
    const qsizetype from = first - order.begin();
    const qsizetype to = order.rend() - std::find_if(order.rbegin(), order.rend(), called);
    // In bidding order a grid row holds West, North and East of a screen row, then South of the
    // next one: cell n of the bidding order is grid place n + 3.
    const qsizetype firstRow = (from + 3) / 4;
    std::vector<std::array<QString, 4>> grid;
    for (qsizetype n = from; n < to; ++n) {
        const std::size_t row = std::size_t((n + 3) / 4 - firstRow);
        if (row >= grid.size()) grid.resize(row + 1);
        grid[row][std::size_t((n + 3) % 4)] = order[std::size_t(n)];
    }
    return grid;
}

QFont DiagramTextFont(double points, bool bold) {
    return LegacyFont(points, bold);
}

QFont DiagramSuitFont(double points) {
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPointSizeF(points);
    return font;
}

QSizeF DealDiagramSize(const DealDiagram& diagram, const DiagramStyle& style,
                       QPaintDevice* device) {
    return Layout(diagram, style, device).size();
}

void DrawDealDiagram(QPainter& painter, const DealDiagram& diagram, const DiagramStyle& style,
                     const QPointF& topLeft) {
    Layout(diagram, style, painter.device()).draw(painter, topLeft);
}
