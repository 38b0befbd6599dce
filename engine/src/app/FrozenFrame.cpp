/*
 * Holds a paused picture by listening in on the display's cell recorder while the world draws
 * once, then drawing the kept cells again on later frames. The recorder slot in DisplayState is
 * shared, so the capture borrows it and puts it back. The banner goes over the picture either way.
 */
#include "app/FrozenFrame.h"

#include <morvane/core/Color.h>
#include <morvane/display/DisplayManager.h>
#include <morvane/world/WorldManager.h>

#include "display/DisplayState.h"

namespace mv {

void FrozenFrame::keepCell(void* frozenFrame, const DrawnCell& cell) {
    FrozenFrame& frame = *static_cast<FrozenFrame*>(frozenFrame);
    frame.m_cells.push_back(cell);
    if (frame.m_recordCell)
        frame.m_recordCell(frame.m_recorder, cell);
}

void FrozenFrame::capture() {
    DisplayState& state = displayState();
    m_cells.clear();
    m_recorder = state.recorder;
    m_recordCell = state.recordCell;
    // keepCell passes each cell on to the recorder saved above, so both must be saved before this
    // line replaces them.
    state.recorder = this;
    state.recordCell = &FrozenFrame::keepCell;
    WorldManager::getInstance().drawWorld();
    state.recorder = m_recorder;
    state.recordCell = m_recordCell;
    m_captured = true;
}

void FrozenFrame::draw() {
    if (!m_captured) {
        capture();
    } else {
        DisplayManager& display = DisplayManager::getInstance();
        for (const DrawnCell& cell : m_cells)
            display.drawChar(cell.position, cell.character, cell.color);
    }
    // Drawn after the capture has given the recorder back, so the banner is not among the kept
    // cells and a changed one shows at the next draw.
    drawBanner();
}

void FrozenFrame::drawBanner() const {
    DisplayManager& display = DisplayManager::getInstance();
    // Drawing takes world positions, so the view's corner is added to each screen column and row.
    const Vec2 corner = display.getViewOrigin();
    const int columns = display.getColumns();
    const int rows = display.getRows();
    // With 24 rows, -1 and 24 both give row 12.
    const float row = static_cast<float>(m_bannerRow >= 0 && m_bannerRow < rows ? m_bannerRow : rows / 2);
    // Cleared first, so that the banner reads alike over any picture.
    for (int column = 0; column < columns; ++column)
        display.drawChar(corner + Vec2(static_cast<float>(column), row), ' ', BLACK);
    const int length = static_cast<int>(m_bannerText.size());
    const float column = static_cast<float>((columns - length) / 2);
    display.drawString(corner + Vec2(column, row), m_bannerText, WHITE);
}

void FrozenFrame::setBanner(int row, const char* hint) {
    m_bannerRow = row;
    m_bannerText = PAUSED_TEXT;
    if (hint && *hint)
        m_bannerText.append("   ").append(hint);
}

void FrozenFrame::clear() {
    m_cells.clear();
    m_captured = false;
}

} // namespace mv
