/*
 * Tries to compose each frame in memory first and keeps a quad renderer ready for frames the
 * composer turns down, recording the counts of whichever way drew.
 */
#include "backend/desktop/ComposedRenderer.h"

namespace mv {

ComposedRenderer::ComposedRenderer(const GlyphTable& glyphs, unsigned int screenWidth, unsigned int screenHeight)
    : m_composer(), m_quads(glyphs.getPage(), screenWidth, screenHeight) {
    m_composer.setGlyphs(&glyphs);
    m_composer.setScreenSize(screenWidth, screenHeight);
}

void ComposedRenderer::draw(const std::vector<BatchedCell>& cells, sf::RenderTarget& target) {
    if (cells.empty()) {
        recordDrawn(0, 0);
        return;
    }
    const int drawCalls = m_composer.draw(cells, true, target);
    // A negative count means the composer gave up, so the quads draw the whole frame again from
    // its first cell.
    if (drawCalls >= 0) {
        recordDrawn(drawCalls, drawCalls);
        return;
    }
    m_quads.draw(cells, target);
    recordDrawn(m_quads.getDrawCallCount(), m_quads.getQuadCount());
}

const char* ComposedRenderer::getName() const { return "composed"; }

} // namespace mv
