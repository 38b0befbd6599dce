/*
 * Draws a frame by clearing the window to black, which the batch's skipped backgrounds rely on,
 * and then passing the cells through the batch in order.
 */
#include "backend/desktop/QuadRenderer.h"

namespace mv {

QuadRenderer::QuadRenderer(sf::RenderWindow& window, const sf::Texture* page, unsigned int screenWidth,
                           unsigned int screenHeight)
    : CellRenderer(window) {
    m_batch.setPage(page);
    m_batch.setScreenSize(screenWidth, screenHeight);
}

void QuadRenderer::draw(const std::vector<BatchedCell>& cells) {
    getWindow().clear(sf::Color::Black);
    m_batch.clear();
    for (const BatchedCell& cell : cells)
        m_batch.addCell(cell);
    // Read before drawing, because drawing empties the batch and resets the count.
    const int quads = m_batch.getQuadCount();
    recordDrawn(m_batch.draw(getWindow()), quads);
}

const char* QuadRenderer::getName() const { return "quads"; }

} // namespace mv
