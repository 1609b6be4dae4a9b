// The four suit symbols, drawn as vector paths: the table's suit pictures and the icon use them.
#pragma once

#include "core/bridge/Bridge.h"

#include <QPainterPath>

class QPainter;
class QRectF;

// The symbol filling a 100 x 100 box.
QPainterPath SuitPath(Suit suit);
// Fills `box` with the symbol, in its colour, outlined in black.
void DrawSuit(QPainter& painter, Suit suit, const QRectF& box);
// Spade, heart, diamond and club stacked from top to bottom, fitted to `box`.
void DrawSuitColumn(QPainter& painter, const QRectF& box);
