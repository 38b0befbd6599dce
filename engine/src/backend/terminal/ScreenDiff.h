#ifndef MORVANE_BACKEND_TERMINAL_SCREENDIFF_H
#define MORVANE_BACKEND_TERMINAL_SCREENDIFF_H

#include "backend/CellGrid.h"
#include "backend/terminal/TerminalGlyph.h"

#include <vector>

namespace mv {

// Remembers what was last written to each cell of the terminal, so that a frame touches only the
// cells whose look changed. ncurses diffs its own screens as well; this keeps a steady frame from
// costing a pass over every cell of its window, and is what makes "only changed cells" testable.
class ScreenDiff {
public:
    struct Change {
        int column;
        int row;
        TerminalGlyph glyph;
    };

    ScreenDiff(int columns, int rows);

    // The terminal's contents are unknown (just opened, cleared, resized): the next update sends
    // every cell.
    void invalidate();

    // Fills changes with the cells of the grid that differ from what was last written, row by row,
    // and takes the grid as written. Cells outside this diff's size are ignored.
    void update(const CellGrid& grid, std::vector<Change>& changes);

    int getColumns() const { return m_columns; }
    int getRows() const { return m_rows; }

private:
    int m_columns;
    int m_rows;
    bool m_known;
    std::vector<TerminalGlyph> m_written;
};

} // namespace mv

#endif
