/*
 * Turns a frame's positioned characters into an array of entries stored row by row. resolve blanks
 * the array and then writes the cells in drawing order; at reads one back.
 */
#include "backend/CellGrid.h"

#include <cmath>

namespace mv {

// A negative size becomes 0 before the cast to size_t, which would make it enormous.
CellGrid::CellGrid(int columns, int rows)
    : m_columns(columns > 0 ? columns : 0),
      m_rows(rows > 0 ? rows : 0),
      m_entries(static_cast<std::size_t>(m_columns) * static_cast<std::size_t>(m_rows), Entry{' ', 0}) {}

void CellGrid::clear() {
    for (Entry& entry : m_entries)
        entry = Entry{' ', 0};
}

int CellGrid::nearestCell(float position, int count) {
    // Compared as floats before any conversion, so that huge and NaN positions stay defined.
    const float rounded = std::floor(position + 0.5f);
    // Written as a negation so that NaN, which fails every comparison, is refused too. With 160
    // columns 159.4 gives 159, while 159.5 rounds to 160 and is off the grid.
    if (!(rounded >= 0.0f) || rounded >= static_cast<float>(count))
        return -1;
    return static_cast<int>(rounded);
}

void CellGrid::resolve(const CellFrame& frame) {
    clear();
    for (const FrameCell& cell : frame) {
        const int column = nearestCell(cell.x, m_columns);
        const int row = nearestCell(cell.y, m_rows);
        if (column < 0 || row < 0)
            continue;
        m_entries[static_cast<std::size_t>(row) * static_cast<std::size_t>(m_columns) + static_cast<std::size_t>(column)] =
            Entry{cell.character, cell.color};
    }
}

CellGrid::Entry CellGrid::at(int column, int row) const {
    if (column < 0 || row < 0 || column >= m_columns || row >= m_rows)
        return Entry{' ', 0};
    return m_entries[static_cast<std::size_t>(row) * static_cast<std::size_t>(m_columns) + static_cast<std::size_t>(column)];
}

} // namespace mv
