#include "backend/CellFrame.h"

namespace mv {

CellFrame::CellFrame(int columns, int rows) : m_columns(columns), m_rows(rows) {
    // A full screen, so that ordinary frames never grow the storage.
    m_cells.reserve(static_cast<std::size_t>(columns) * static_cast<std::size_t>(rows));
}

void CellFrame::clear() { m_cells.clear(); }

void CellFrame::add(float x, float y, char character, int color) { m_cells.push_back(FrameCell{x, y, character, color}); }

} // namespace mv
