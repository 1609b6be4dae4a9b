// The diagram's layout: a three by three grid of the board's facts, the hands, the compass box
// and the analysis, with the auction under it; a single hand stands alone under its facts.
#include "gui/DealDiagram.h"

#include "gui/LegacyFont.h"
#include "gui/PdfDocument.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QRegularExpression>
#include <algorithm>

namespace {
const BySuit<char16_t> SuitSymbols{{u'♠', u'♥', u'♦', u'♣'}};
// The order must match that of Suits: callLine() turns a letter's place here into an index there.
const char SuitLetters[] = "SHDC";

QColor suitColour(Suit suit, bool fourColours) {
    static const QColor red(204, 0, 0), orange(224, 108, 0), green(0, 128, 0);
    if (suit == Suit::Hearts) return red;
    if (suit == Suit::Diamonds) return fourColours ? orange : red;
    if (suit == Suit::Clubs && fourColours) return green;
    return Qt::black;
}


// Unknown comes out as "?", though facts() leaves it out before it asks.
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
    // True sends the run to the suit face, both when it is measured and when it is drawn.
    bool symbol = false;
    QColor colour = Qt::black;
};
using Line = std::vector<Run>;

Run symbolRun(Suit suit, bool fourColours) {
    return {QString(QChar(SuitSymbols[suit])), true, suitColour(suit, fourColours)};
}

// Text in which a suit letter after a level ("1S", "4HX-1") is shown as its symbol.
Line callLine(const QString& text, bool fourColours) {
    static const QRegularExpression level(QStringLiteral("([1-7])([SHDC])(?![A-Za-z])"));
    Line line;
    // `at` is the end of the text already placed. "1S" gives the runs "1", the spade symbol and an
    // empty rest; "Pass" gives itself as a single run.
    qsizetype at = 0;
    for (const QRegularExpressionMatch& match : level.globalMatch(text)) {
        line.push_back({text.mid(at, match.capturedEnd(1) - at)});
        const int suit = int(QByteArray(SuitLetters).indexOf(match.captured(2).at(0).toLatin1()));
        line.push_back(symbolRun(Suits[std::size_t(suit)], fourColours));
        at = match.capturedEnd(2);
    }
    line.push_back({text.mid(at)});
    return line;
}

QString holdingText(const std::vector<int>& ranks) {
    if (ranks.empty()) return QStringLiteral("—");
    std::vector<int> sorted = ranks;
    // Sorting through reverse iterators puts the highest rank first, and unique needs equal ranks
    // side by side: 9, 12, 9 becomes 12, 9.
    std::sort(sorted.rbegin(), sorted.rend());
    sorted.erase(std::unique(sorted.begin(), sorted.end()), sorted.end());
    QStringList cards;
    for (const int rank : sorted) cards << RankText(rank);
    return cards.join(u' ');
}

} // namespace

// Measures once in the constructor, then draws from those numbers. alone(), noSeat() or neither
// picks one of three arrangements; measure() and draw() must choose alike and use the same
// offsets, or the drawing leaves the size it reported. The diagram is read again through a
// reference at each drawing, so a change made to it after construction would no longer fit the
// measures.
class LaidOutDiagram::Layout {
public:
    Layout(const DealDiagram& diagram, const DiagramStyle& style, QPaintDevice* device)
        : d(diagram), style(style), text(DiagramTextFont(style.points)),
          bold(DiagramTextFont(style.points, true)), suits(DiagramSuitFont(style.points)),
          tm(text, device), bm(bold, device), sm(suits, device) {
        // The taller face sets the row, so symbols and text share one line height. measure() works
        // in these units and has to come after them.
        lineHeight = qMax(tm.lineSpacing(), sm.lineSpacing());
        gap = lineHeight;
        measure();
    }

    QSizeF size() const { return {width, height}; }

    void draw(QPainter& p, const QPointF& at) const {
        // Drawing moves the origin and changes font, pen and brush; the caller gets its own back
        // at the end.
        p.save();
        p.translate(at);
        if (alone()) {
            drawAlone(p);
        } else if (noSeat()) {
            drawFacts(p, QPointF(0, 0));
            drawAuction(p);
        } else {
            drawFacts(p, QPointF(0, 0));
            for (const Seat seat : Seats) drawHand(p, seat, handCorner(seat));
            drawCompass(p);
            drawAnalysis(p);
            drawAuction(p);
        }
        p.restore();
    }

private:
    // Words count as much as a hand, so a seat with words alone still has its place in the layout.
    bool shown(Seat seat) const { return d.hands[seat] || !d.words[seat].isEmpty(); }
    bool alone() const {
        return std::count_if(Seats.begin(), Seats.end(), [&](Seat s) { return shown(s); }) == 1;
    }
    bool noSeat() const {
        return std::none_of(Seats.begin(), Seats.end(), [&](Seat s) { return shown(s); });
    }
    // South is a fallback for when nothing is shown; the callers ask only after alone() has held.
    Seat shownSeat() const {
        for (const Seat seat : Seats)
            if (shown(seat)) return seat;
        return Seat::South;
    }

    // Measuring and drawing both take their rows from here, so the rows counted are the rows
    // drawn. An unknown vulnerability gets no row.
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
        // Text and symbols sit on one baseline, set by the larger ascent, so a mixed line stays
        // level.
        const double baseline = at.y() + qMax(tm.ascent(), sm.ascent());
        for (const Run& run : line) {
            p.setFont(run.symbol ? suits : face ? *face : text);
            p.setPen(run.colour);
            p.drawText(QPointF(at.x(), baseline), run.text);
            // Moves on by the width in the face just used. `face` is measured on the painter's
            // device, while the layout was measured on its own, so the two must agree.
            at.rx() += run.symbol ? sm.horizontalAdvance(run.text)
                                  : QFontMetricsF(face ? *face : text, p.device())
                                        .horizontalAdvance(run.text);
        }
    }

    Line suitRow(const Hand& hand, Suit suit) const {
        return {symbolRun(suit, style.fourColours),
                {QStringLiteral(" ") + holdingText(hand.ranks[suit])}};
    }
    // A hand's rows, or the words in its place: four rows at most, as the table shows.
    std::vector<Line> handRows(Seat seat) const {
        std::vector<Line> rows;
        // A hand wins over words for the same seat. A seat with neither gives no rows, so it takes
        // no width and draws nothing.
        if (d.hands[seat]) {
            for (const Suit suit : Suits) rows.push_back(suitRow(*d.hands[seat], suit));
        } else {
            for (const QString& row : d.words[seat].mid(0, HandRows)) rows.push_back({{row}});
        }
        return rows;
    }
    double handWidth(Seat seat) const {
        double w = 0;
        for (const Line& row : handRows(seat)) w = qMax(w, lineWidth(row));
        return w;
    }
    void drawHand(QPainter& p, Seat seat, QPointF at) const {
        const std::vector<Line> rows = handRows(seat);
        for (std::size_t row = 0; row < rows.size(); ++row)
            drawLine(p, rows[row], at + QPointF(0, double(row) * lineHeight));
    }

    // The analysis: a row of strains over a row of tricks for each declarer, then the par.
    double strainCell() const { return tm.horizontalAdvance(QStringLiteral("NT")) + gap / 2; }
    double declarerCell() const { return tm.horizontalAdvance(QStringLiteral("W")) + gap / 2; }
    // Needs the analysis to be there; both callers test for it first. A positive score gets its
    // sign here and a negative one brings its own: 420 gives "NS +420", -50 gives "NS -50".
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
    // The strains, four declarers and the par: rows 0 to 5 in drawAnalysis().
    double analysisHeight() const { return d.analysis ? 6 * lineHeight : 0; }
    void drawAnalysis(QPainter& p) const {
        if (!d.analysis) return;
        // The lower right cell of the grid, below East's hand and level with South's.
        const QPointF at(left + middle + 2 * gap, top + centre + 2 * gap);
        // Row 0 holds the strains and the tricks follow from row 1; the first column is left free
        // for the declarer's letter.
        const auto cellAt = [&](Strain strain, double row) {
            return at + QPointF(declarerCell() + Index(strain) * strainCell(), row * lineHeight);
        };
        // No trump stands first among the strains, so a suit's place in Suits is one less than its
        // strain's index.
        for (const Strain strain : Strains)
            drawLine(p,
                     {strain == Strain::NoTrump
                          ? Run{StrainText(strain)}
                          : symbolRun(Suits[std::size_t(Index(strain) - 1)], style.fourColours)},
                     cellAt(strain, 0));
        for (std::size_t row = 0; row < PbnDeclarers.size(); ++row) {
            const Seat seat = PbnDeclarers[row];
            drawLine(p, {{QString(SeatLetter(seat))}}, at + QPointF(0, double(row + 1) * lineHeight),
                     &bold);
            for (const Strain strain : Strains)
                drawLine(p, {{QString::number(d.analysis->tricks[seat][strain])}},
                         cellAt(strain, double(row + 1)));
        }
        drawLine(p, parLine(), at + QPointF(0, 5 * lineHeight));
    }

    // The auction under the diagram, a column for each seat from West.
    double auctionCell() const {
        // Starts from a heading's width in bold, so short calls do not squeeze the names. Colour
        // does not change a width, so `false` serves for either style.
        double w = bm.horizontalAdvance(QStringLiteral("North"));
        for (const auto& row : d.auction)
            for (const QString& call : row) w = qMax(w, lineWidth(callLine(call, false)));
        return w + gap;
    }
    double auctionWidth() const { return d.auction.empty() ? 0 : 4 * auctionCell(); }
    // An empty auction takes no room, not even the gap. Three rows of calls take the gap, the
    // headings and three lines: five line heights in all.
    double auctionHeight() const {
        return d.auction.empty() ? 0 : gap + (1 + double(d.auction.size())) * lineHeight;
    }
    void drawAuction(QPainter& p) const {
        if (d.auction.empty()) return;
        const double cell = auctionCell();
        // Centred under the diagram; measure() makes `width` no less than the four columns, so the
        // left edge is not negative. The top is counted up from the bottom, stepping over the gap
        // that auctionHeight() includes.
        const QPointF at((width - 4 * cell) / 2, height - auctionHeight() + gap);
        for (const Seat seat : Seats) {
            const int column = GridColumn(seat);
            drawLine(p, {{SeatName(seat)}}, at + QPointF(column * cell, 0), &bold);
            for (std::size_t row = 0; row < d.auction.size(); ++row)
                drawLine(p, callLine(d.auction[row][std::size_t(column)], style.fourColours),
                         at + QPointF(column * cell, double(row + 1) * lineHeight));
        }
    }

    // The label's first line heads the facts.
    bool boldFact(int line) const { return line == 0 && !d.label.isEmpty(); }
    double factsWidth() const {
        double w = 0;
        const QStringList lines = facts();
        // Each line is measured in the face it is drawn in. Without a label the first fact is no
        // heading and stays plain.
        for (int n = 0; n < lines.size(); ++n)
            w = qMax(w, (boldFact(n) ? bm : tm).horizontalAdvance(lines[n]));
        return w;
    }
    void drawFacts(QPainter& p, QPointF at) const {
        const QStringList lines = facts();
        for (int n = 0; n < lines.size(); ++n)
            drawLine(p, {{lines[n]}}, at + QPointF(0, n * lineHeight),
                     boldFact(n) ? &bold : nullptr);
    }

    // The compass box in the middle, the vulnerable pairs' sides marked red, the dealer's
    // letter in bold.
    QRectF compass() const {
        // The side equals the centre row's height, and `middle` is never narrower, so the box
        // fits. With a line height of 10 and a middle of 100, the box is 40 wide and starts 30
        // into its column.
        const double side = 4 * lineHeight;
        return {left + gap + (middle - side) / 2, top + gap + (centre - side) / 2, side, side};
    }
    void drawCompass(QPainter& p) const {
        const QRectF box = compass();
        p.setPen(QPen(Qt::black, lineHeight / 16));
        p.setBrush(Qt::NoBrush);
        p.drawRect(box);
        // No vulnerability given counts as Unknown, which paints no bar.
        const Vulnerability v = d.vulnerable.value_or(Vulnerability::Unknown);
        const double bar = lineHeight / 4;
        const QColor red = suitColour(Suit::Hearts, false);
        if (v == Vulnerability::NorthSouth || v == Vulnerability::Both) {
            p.fillRect(QRectF(box.left(), box.top(), box.width(), bar), red);
            p.fillRect(QRectF(box.left(), box.bottom() - bar, box.width(), bar), red);
        }
        if (v == Vulnerability::EastWest || v == Vulnerability::Both) {
            p.fillRect(QRectF(box.left(), box.top(), bar, box.height()), red);
            p.fillRect(QRectF(box.right() - bar, box.top(), bar, box.height()), red);
        }
        // One and a half bars in from the edge keeps a letter clear of the red: with a line height
        // of 16 the bar is 4 and the letter starts 6 in.
        const double inset = bar * 1.5;
        const double letter = tm.height();
        for (const Seat seat : Seats) {
            const QString name(SeatLetter(seat));
            // With no dealer known the comparison is false for each seat and no letter is bold.
            // The width is then taken in the chosen face, so a bold letter is centred too.
            const QFont& face = d.dealer == seat ? bold : text;
            const double w = QFontMetricsF(face, p.device()).horizontalAdvance(name);
            QPointF at;
            switch (seat) {
            case Seat::North: at = {box.center().x() - w / 2, box.top() + inset}; break;
            case Seat::South:
                at = {box.center().x() - w / 2, box.bottom() - inset - letter};
                break;
            case Seat::West: at = {box.left() + inset, box.center().y() - letter / 2}; break;
            case Seat::East: at = {box.right() - inset - w, box.center().y() - letter / 2}; break;
            }
            drawLine(p, {{name}}, at, &face);
        }
    }

    void measure() {
        // One seat: the grid's columns and rows stay 0, and neither compass nor analysis gets
        // room, as draw() leaves them out.
        if (alone()) {
            const Seat seat = shownSeat();
            width = std::max({factsWidth(), bm.horizontalAdvance(SeatName(seat)), handWidth(seat),
                              auctionWidth()});
            // Half a line of space and the seat's name make the 1.5. With three facts the name
            // starts at 3.5 lines and the hand at 4.5, as drawAlone() places them.
            height = (facts().size() + 1.5 + HandRows) * lineHeight + auctionHeight();
            return;
        }
        if (noSeat()) { // an auction alone
            width = qMax(factsWidth(), auctionWidth());
            height = double(facts().size()) * lineHeight + auctionHeight();
            return;
        }
        // The left column holds the facts above West's hand and the right one East's hand above
        // the analysis, so each takes the wider of its two.
        left = qMax(factsWidth(), handWidth(Seat::West));
        // At least the compass box's side, even when neither North nor South is shown.
        middle = std::max({handWidth(Seat::North), handWidth(Seat::South), 4 * lineHeight});
        right = qMax(handWidth(Seat::East), analysisWidth());
        // The facts share the top row with North's hand. The taller decides, so a long label
        // pushes the middle row down instead of running into West's hand.
        top = qMax(double(facts().size()), double(HandRows)) * lineHeight;
        centre = 4 * lineHeight;
        bottom = qMax(HandRows * lineHeight, analysisHeight());
        // The two gaps stand between the three columns. A wide auction can widen the whole; the
        // grid then keeps to the left.
        width = qMax(left + middle + right + 2 * gap, auctionWidth());
        height = top + centre + bottom + 2 * gap + auctionHeight();
    }

    // These corners repeat the sums in measure(), with a gap after each column and row, and must
    // change with them. West and East start level with the top of the compass box.
    QPointF handCorner(Seat seat) const {
        switch (seat) {
        case Seat::North: return {left + gap, 0};
        case Seat::South: return {left + gap, top + centre + 2 * gap};
        case Seat::West: return {0, top + gap};
        case Seat::East: break;
        }
        return {left + middle + 2 * gap, top + gap};
    }

    void drawAlone(QPainter& p) const {
        drawFacts(p, QPointF(0, 0));
        const double rows = double(facts().size()) + 0.5;
        drawLine(p, {{SeatName(shownSeat())}}, QPointF(0, rows * lineHeight), &bold);
        drawHand(p, shownSeat(), QPointF(0, (rows + 1) * lineHeight));
        drawAuction(p);
    }

    const DealDiagram& d;
    const DiagramStyle& style;
    // The fonts stand before their metrics because members are initialised in this order and each
    // metric is built from its font.
    QFont text, bold, suits;
    QFontMetricsF tm, bm, sm;
    double lineHeight = 0, gap = 0;
    double left = 0, middle = 0, right = 0, top = 0, centre = 0, bottom = 0;
    double width = 0, height = 0;
};

std::vector<std::array<QString, 4>> AuctionGrid(const std::array<QString, SeatCount>& columns) {
    // A call at a column left of the one before, or at the same, begins the next row.
    std::vector<std::array<QString, 4>> grid;
    // One past the last column, so the first call always opens a row and grid.back() has a row to
    // give.
    int before = 4;
    for (const TableCall& call : AuctionOnTable(columns)) {
        const int column = GridColumn(call.seat);
        // Calls in columns 2, 3, 0 give a row whose first two cells are empty, then a second row
        // begun by the call in column 0.
        if (column <= before) grid.emplace_back();
        grid.back()[std::size_t(column)] = call.bid;
        before = column;
    }
    return grid;
}

QFont DiagramTextFont(double points, bool bold) {
    return PdfDocument::unshaped(LegacyFont(points, bold));
}

QFont DiagramSuitFont(double points) {
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPointSizeF(points);
    return PdfDocument::unshaped(font);
}

LaidOutDiagram::LaidOutDiagram(const DealDiagram& diagram, const DiagramStyle& style,
                               QPaintDevice* device)
    : layout(std::make_unique<Layout>(diagram, style, device)) {}

// Defined here, where Layout is complete: unique_ptr cannot delete a type that the header only
// declares.
LaidOutDiagram::~LaidOutDiagram() = default;

QSizeF LaidOutDiagram::size() const {
    return layout->size();
}

void LaidOutDiagram::draw(QPainter& painter, const QPointF& topLeft) const {
    layout->draw(painter, topLeft);
}
