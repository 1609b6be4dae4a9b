// A bridge deal as a diagram drawn onto any QPainter (a page of a PDF, an image, a widget): the
// four hands around a compass box, the board's label, dealer and vulnerability, the auction as
// a grid under it and, when known, the double-dummy tricks and par. Needs no widget.
#pragma once

#include "core/bridge/Deal.h"
#include "core/bridge/DoubleDummy.h"

#include <QFont>
#include <QSizeF>
#include <QStringList>
#include <array>
#include <optional>
#include <vector>

class QPainter;
class QPaintDevice;
class QPointF;

struct DealDiagram {
    std::array<std::optional<Hand>, SeatCount> hands; // by Seat; nothing: not shown
    QStringList label;                                // "Board 3", "Lesson 2, page 4"
    std::optional<int> dealer;                        // the seat marked as dealer
    std::optional<Vulnerability> vulnerable;          // marked when known
    // The auction as a grid of West, North, East and South columns, row by row; an empty cell
    // stands for a call not shown.
    std::vector<std::array<QString, 4>> auction;
    std::optional<DoubleDummy> analysis;
};

struct DiagramStyle {
    double points = 10;      // the size of the diagram's text
    bool fourColours = false; // each suit its own colour, not hearts and diamonds red alone
};

// The auction of the lesson window's bidding columns (South, West, North, East, each cell ended
// by CR, as the player fills them) as rows of West, North, East, South; the rows before the
// first call are left out.
std::vector<std::array<QString, 4>> AuctionGrid(const std::array<QString, 4>& columns);

// The face of the diagram's text and of the suit symbols, which the text face may lack.
QFont DiagramTextFont(double points, bool bold = false);
QFont DiagramSuitFont(double points);

// The size the diagram takes on `device` at `style`, in the device's units.
QSizeF DealDiagramSize(const DealDiagram& diagram, const DiagramStyle& style,
                       QPaintDevice* device);
// Draws the diagram with its top left corner at `topLeft`, at the size DealDiagramSize tells.
void DrawDealDiagram(QPainter& painter, const DealDiagram& diagram, const DiagramStyle& style,
                     const QPointF& topLeft);
