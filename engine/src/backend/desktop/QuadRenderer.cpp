#include "backend/desktop/QuadRenderer.h"

namespace mv {

QuadRenderer::QuadRenderer(const sf::Texture* page, unsigned int screenWidth, unsigned int screenHeight) {
    m_batch.setPage(page);
    m_batch.setScreenSize(screenWidth, screenHeight);
}

void QuadRenderer::draw(const std::vector<BatchedCell>& cells, sf::RenderTarget& target) {
    m_batch.clear();
    for (const BatchedCell& cell : cells)
        m_batch.addCell(cell);
    const int quads = m_batch.getQuadCount();
    recordDrawn(m_batch.draw(target), quads);
}

const char* QuadRenderer::getName() const { return "quads"; }

} // namespace mv
