/*
 * Compares each cell's glyph with the one last written there and lists those that differ.
 */
#include "backend/terminal/ScreenDiff.h"

namespace mv {

// A negative size becomes 0. m_written is sized from m_columns and m_rows, so they must stay
// declared before it.
ScreenDiff::ScreenDiff(int columns, int rows)
    : m_columns(columns > 0 ? columns : 0),
      m_rows(rows > 0 ? rows : 0),
      m_known(false),
      m_written(static_cast<std::size_t>(m_columns) * static_cast<std::size_t>(m_rows)) {}

void ScreenDiff::invalidate() { m_known = false; }

void ScreenDiff::update(const CellGrid& grid, std::vector<Change>& changes) {
    changes.clear();
    std::size_t index = 0;
    for (int row = 0; row < m_rows; ++row) {
        for (int column = 0; column < m_columns; ++column, ++index) {
            const CellGrid::Entry entry = grid.at(column, row);
            const TerminalGlyph glyph = TerminalGlyph::of(entry.character, entry.color);
            if (m_known && m_written[index] == glyph)
                continue;
            // Recorded at once, so the caller must draw each change it is given.
            m_written[index] = glyph;
            changes.push_back(Change{column, row, glyph});
        }
    }
    m_known = true;
}

} // namespace mv
