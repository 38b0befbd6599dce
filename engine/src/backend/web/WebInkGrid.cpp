/*
 * Remembers, in one byte a cell, where ink has been put since the last clear. markInk() and
 * isBlank() take boxes in fractions of a cell and turn them into ranges of whole cells through
 * span(), so both agree on which cells a box touches. Parts of a box beyond the grid are cut off.
 */
#include "backend/web/WebInkGrid.h"

#include <algorithm>
#include <cmath>

namespace mv {

WebInkGrid::WebInkGrid(int columns, int rows)
    : m_columns(std::max(columns, 0)),
      m_rows(std::max(rows, 0)),
      m_ink(static_cast<std::size_t>(m_columns) * static_cast<std::size_t>(m_rows), 0) {}

void WebInkGrid::clear() { std::fill(m_ink.begin(), m_ink.end(), std::uint8_t(0)); }

bool WebInkGrid::span(float from, float to, int count, int& first, int& last) {
    // Compared as floats, so that huge and NaN edges touch nothing rather than overflow.
    if (!(to > from) || !(to > 0.0f) || !(from < static_cast<float>(count)))
        return false;
    first = from <= 0.0f ? 0 : static_cast<int>(std::floor(from));
    // The cell the right edge falls in is touched only if the box reaches into it.
    const float end = std::ceil(to);
    // In a grid of 10, edges 1.5 and 3.0 give cells 1 to 2, while 1.5 and 3.1 give 1 to 3.
    last = end >= static_cast<float>(count) ? count - 1 : static_cast<int>(end) - 1;
    return first <= last;
}

void WebInkGrid::markInk(float left, float top, float right, float bottom) {
    int firstColumn = 0, lastColumn = 0, firstRow = 0, lastRow = 0;
    if (!span(left, right, m_columns, firstColumn, lastColumn) || !span(top, bottom, m_rows, firstRow, lastRow))
        return;
    for (int row = firstRow; row <= lastRow; ++row) {
        std::uint8_t* line = m_ink.data() + static_cast<std::size_t>(row) * static_cast<std::size_t>(m_columns);
        std::fill(line + firstColumn, line + lastColumn + 1, std::uint8_t(1));
    }
}

bool WebInkGrid::isBlank(float left, float top, float right, float bottom) const {
    int firstColumn = 0, lastColumn = 0, firstRow = 0, lastRow = 0;
    // An empty box, or one wholly off the grid, covers no ink and so counts as blank.
    if (!span(left, right, m_columns, firstColumn, lastColumn) || !span(top, bottom, m_rows, firstRow, lastRow))
        return true;
    for (int row = firstRow; row <= lastRow; ++row) {
        const std::uint8_t* line = m_ink.data() + static_cast<std::size_t>(row) * static_cast<std::size_t>(m_columns);
        if (std::any_of(line + firstColumn, line + lastColumn + 1, [](std::uint8_t ink) { return ink != 0; }))
            return false;
    }
    return true;
}

} // namespace mv
