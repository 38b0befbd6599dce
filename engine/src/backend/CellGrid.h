#ifndef MORVANE_BACKEND_CELLGRID_H
#define MORVANE_BACKEND_CELLGRID_H

#include "backend/CellFrame.h"

#include <vector>

namespace mv {

// A frame seen as whole cells: each drawn cell lands on the grid cell nearest its position
// (fractional positions rounded half up), and the last one drawn there wins, as on the screen.
// Cells off the grid are left out. An undrawn cell is a space in BLACK.
class CellGrid {
public:
    struct Entry {
        char character;
        int color;
    };

    CellGrid(int columns, int rows);

    // Replaces the grid's contents with the frame's; the grid keeps its own size.
    void resolve(const CellFrame& frame);
    void clear();

    int getColumns() const { return m_columns; }
    int getRows() const { return m_rows; }
    // A space in BLACK outside the grid.
    Entry at(int column, int row) const;

    // The grid cell a position falls in, -1 when off the grid (NaN included).
    static int nearestCell(float position, int count);

private:
    int m_columns;
    int m_rows;
    std::vector<Entry> m_entries;
};

} // namespace mv

#endif
