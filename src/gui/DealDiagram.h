// A bridge deal as a diagram drawn onto any QPainter (a page of a PDF, an image, a widget): the
// four hands around a compass box, the board's label, dealer and vulnerability, the auction as
// a grid under it and, when known, the double-dummy tricks and par. Needs no widget.
#pragma once

#include "core/bridge/Deal.h"
#include "core/bridge/DoubleDummy.h"
#include "core/lesson/LessonScreen.h"

#include <QFont>
#include <QSizeF>
#include <QStringList>
#include <array>
#include <memory>
#include <optional>
#include <vector>

class QPainter;
class QPaintDevice;
class QPointF;

struct DealDiagram {
    BySeat<std::optional<Hand>> hands;       // nothing: not shown
    BySeat<QStringList> words;               // rows shown in place of a seat's hand, as written
    QStringList label;                       // "Board 3", "Lesson 2, page 4"
    std::optional<Seat> dealer;              // marked when known
    std::optional<Vulnerability> vulnerable; // marked when known
    // The auction as a grid of West, North, East and South columns, row by row; an empty cell
    // stands for a call not shown.
    std::vector<std::array<QString, 4>> auction;
    std::optional<DoubleDummy> analysis;
};

struct DiagramStyle {
    double points = 10;      // the size of the diagram's text
    bool fourColours = false; // each suit its own colour, not hearts and diamonds red alone
};

// The grid's column of each seat's calls: West, North, East, South.
constexpr int GridColumn(Seat seat) {
    return (Index(seat) + 3) % SeatCount;
}
// The auction of the lesson window's bidding columns as rows of the grid, from the row of the
// first call.
std::vector<std::array<QString, 4>> AuctionGrid(const std::array<QString, SeatCount>& columns);

// The face of the diagram's text and of the suit symbols, which the text face may lack, laid
// out as a PDF page places them (PdfDocument::unshaped).
QFont DiagramTextFont(double points, bool bold = false);
QFont DiagramSuitFont(double points);

// A diagram laid out once on a device at a style, for a page that places it by its size
// before it draws it. The diagram and the style must outlive it.
class LaidOutDiagram {
public:
    LaidOutDiagram(const DealDiagram& diagram, const DiagramStyle& style, QPaintDevice* device);
    ~LaidOutDiagram();
    // In the device's units.
    QSizeF size() const;
    // Draws it with its top left corner at `topLeft`, on a painter of the same device.
    void draw(QPainter& painter, const QPointF& topLeft) const;

private:
    class Layout;
    std::unique_ptr<Layout> layout;
};
