#ifndef MORVANE_MAP_CELLRANGE_H
#define MORVANE_MAP_CELLRANGE_H

#include <morvane/core/Rect.h>
#include <morvane/core/Vec2.h>

namespace mv {

// Cells left to right and top to bottom, both ends included; empty when right < left or
// bottom < top.
struct CellRange {
    int left;
    int top;
    int right;
    int bottom;
};

// The cells of a width x height map placed at `origin` that a box overlaps by more than an edge
// (cell (x, y) is the unit square centred on origin + (x, y)); a box of no width or height meets
// the cells its edge or point lies in. Clipped to the map.
CellRange cellsUnderBox(Rect box, Vec2 origin, int width, int height);

// The cells of the map that fall, whole or in part, inside the view.
CellRange cellsInView(Vec2 origin, Rect view, int width, int height);

} // namespace mv

#endif
