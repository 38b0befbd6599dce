#ifndef MORVANE_BACKEND_WEB_WEBINKGRID_H
#define MORVANE_BACKEND_WEB_WEBINKGRID_H

#include <cstdint>
#include <vector>

namespace mv {

// Which screen cells a frame has put ink on so far, cell by cell. A cell's black background
// painted where no ink lies changes nothing on a screen cleared to black; software WebGL pays
// for every pixel it paints, and most of a game's cells (the blanks of its pictures) are such
// backgrounds. The grid errs one way only: a cell any ink quad touched counts as inked.
class WebInkGrid {
public:
    WebInkGrid(int columns, int rows);

    int getColumns() const { return m_columns; }
    int getRows() const { return m_rows; }
    // Every cell blank again, for a new frame.
    void clear();
    // Marks the cells a box touches; the box is in cells, right and bottom edges excluded. The
    // parts off the grid are off the picture, where nothing shows.
    void markInk(float left, float top, float right, float bottom);
    // Whether no cell the box touches has ink.
    bool isBlank(float left, float top, float right, float bottom) const;

private:
    // The range of cells a box touches along one side, clipped to the grid; empty when none.
    static bool span(float from, float to, int count, int& first, int& last);

    int m_columns;
    int m_rows;
    std::vector<std::uint8_t> m_ink;
};

} // namespace mv

#endif
