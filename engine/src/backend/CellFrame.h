#ifndef MORVANE_BACKEND_CELLFRAME_H
#define MORVANE_BACKEND_CELLFRAME_H

#include "backend/FrameCell.h"

#include <vector>

namespace mv {

// The frame as data: every cell drawn since the last presentFrame, in drawing order, so that a
// later cell covers an earlier one where they overlap. Back ends only read it.
class CellFrame {
public:
    CellFrame(int columns, int rows);

    // Keeps the storage, so that a steady game stops allocating once its busiest frame is seen.
    void clear();
    void add(float x, float y, char character, int color);

    int getColumns() const { return m_columns; }
    int getRows() const { return m_rows; }
    int getCount() const { return static_cast<int>(m_cells.size()); }
    bool isEmpty() const { return m_cells.empty(); }
    const FrameCell& operator[](int index) const { return m_cells[static_cast<std::size_t>(index)]; }
    const FrameCell* begin() const { return m_cells.data(); }
    const FrameCell* end() const { return m_cells.data() + m_cells.size(); }

private:
    int m_columns;
    int m_rows;
    std::vector<FrameCell> m_cells;
};

} // namespace mv

#endif
