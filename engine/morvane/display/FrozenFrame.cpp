/*
 * Keeps a picture of the world as a list of drawn cells and repeats it under a banner. The first
 * draw() after clear() runs drawWorld(), which paints and records in one pass; later ones replay
 * the list without asking the world's objects again.
 */
#include <morvane/display/FrozenFrame.h>

#include <morvane/display/Color.h>
#include <morvane/display/DisplayManager.h>
#include <morvane/world/WorldManager.h>

namespace mv {

void FrozenFrame::capture() {
    DisplayManager& display = DisplayManager::getInstance();
    std::vector<DrawnCell>* recorder = display.getCellRecorder();
    m_cells.clear();
    // The display holds one recorder at a time, so the current one is set aside and put back after
    // the world is drawn.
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
    drawBanner();
}

void FrozenFrame::drawBanner() const {
    DisplayManager& display = DisplayManager::getInstance();
    const Vec2 corner = WorldManager::getInstance().getViewRect().getTopLeft();
    const int columns = display.getColumns();
    const int rows = display.getRows();
    // A row off the grid falls back to the middle one, row 12 of 24.
    const float row = static_cast<float>(m_bannerRow >= 0 && m_bannerRow < rows ? m_bannerRow : rows / 2);
    // Cleared first, so that the banner reads alike over any picture.
    for (int column = 0; column < columns; ++column)
        display.drawChar(corner + Vec2(static_cast<float>(column), row), ' ', BLACK);
    const int length = static_cast<int>(m_bannerText.size());
    // On 80 columns a text of 20 starts at column 30; one longer than the grid starts at a
    // negative column and overhangs both sides.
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
