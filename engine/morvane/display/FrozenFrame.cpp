#include <morvane/display/FrozenFrame.h>

#include <morvane/display/Color.h>
#include <morvane/display/DisplayManager.h>
#include <morvane/world/WorldManager.h>

namespace mv {

void FrozenFrame::capture() {
    DisplayManager& display = DisplayManager::getInstance();
    std::vector<DrawnCell>* recorder = display.getCellRecorder();
    m_cells.clear();
    display.setCellRecorder(&m_cells);
    WorldManager::getInstance().drawWorld();
    display.setCellRecorder(recorder);
    // Whoever records the cells still sees this frame's.
    if (recorder)
        recorder->insert(recorder->end(), m_cells.begin(), m_cells.end());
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
    const Vec2 corner = WorldManager::getInstance().getViewRect().getTopLeft();
    const int length = static_cast<int>(PAUSED_TEXT.size());
    const float column = static_cast<float>((display.getColumns() - length) / 2);
    const float row = static_cast<float>(display.getRows() / 2);
    display.drawString(corner + Vec2(column, row), PAUSED_TEXT, WHITE);
}

void FrozenFrame::clear() {
    m_cells.clear();
    m_captured = false;
}

} // namespace mv
