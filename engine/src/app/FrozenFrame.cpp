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
    drawPausedLine();
}

void FrozenFrame::drawPausedLine() const {
    DisplayManager& display = DisplayManager::getInstance();
    const int length = static_cast<int>(PAUSED_TEXT.size());
    const float column = static_cast<float>((display.getColumns() - length) / 2);
    const float row = static_cast<float>(display.getRows() / 2);
    display.drawString(display.getViewOrigin() + Vec2(column, row), PAUSED_TEXT, WHITE);
}

void FrozenFrame::clear() {
    m_cells.clear();
    m_captured = false;
}

} // namespace mv
