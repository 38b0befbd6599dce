/*
 * Gathers a frame's cells and defers the choice of how to paint them until draw(), so the font and
 * screen size go to both the quad batch and the composer beforehand. addCell() looks up each glyph
 * at once and stores the result in m_cells, which draw() hands over and empties. The flag
 * m_targetClear runs through the frame: clear() sets it, noteTargetDrawn() and draw() drop it, and
 * either way of drawing is told its value.
 */
#include <morvane/display/CellBatch.h>

namespace mv {

CellBatch::CellBatch()
    : m_glyphs(),
      m_cells(),
      m_glyphCount(0),
      m_way(BatchWay::CHEAPEST),
      m_composeFrom(NEVER_COMPOSE),
      m_quads(),
      m_composer(),
      m_targetClear(true),
      m_drawnQuads(0) {}

void CellBatch::setFont(const sf::Font* font, unsigned int characterSize) {
    m_glyphs.setFont(font, characterSize);
    m_quads.setPage(m_glyphs.getPage());
    m_composer.setGlyphs(&m_glyphs);
}

void CellBatch::setScreenSize(unsigned int width, unsigned int height) {
    m_quads.setScreenSize(width, height);
    m_composer.setScreenSize(width, height);
}

void CellBatch::setWay(BatchWay way) { m_way = way; }
void CellBatch::setComposeFrom(int glyphs) { m_composeFrom = glyphs; }
int CellBatch::getComposeFrom() const { return m_composeFrom; }
BatchWay CellBatch::getWay() const { return m_way; }

void CellBatch::addCell(float x, float y, char character, sf::Color color,
                        float backgroundLeft, float backgroundTop, float backgroundWidth, float backgroundHeight) {
    if (!m_glyphs.hasFont())
        return;
    BatchedCell cell;
    cell.background = sf::FloatRect(backgroundLeft, backgroundTop, backgroundWidth, backgroundHeight);
    cell.color = color;
    cell.character = character;
    // A character without a glyph is still stored, since its background has to cover what lies
    // below; only m_glyphCount leaves it out.
    cell.hasGlyph = m_glyphs.quadFor(character, x, y, cell.glyphArea, cell.glyphTexture);
    m_glyphCount += cell.hasGlyph;
    m_cells.push_back(cell);
}

void CellBatch::clear() {
    m_cells.clear();
    m_glyphCount = 0;
    m_quads.clear();
    m_targetClear = true;
}

void CellBatch::noteTargetDrawn() { m_targetClear = false; }

bool CellBatch::isEmpty() const { return m_cells.empty(); }

int CellBatch::draw(sf::RenderTarget& target) {
    m_drawnQuads = 0;
    int drawCalls = 0;
    // With CHEAPEST and a threshold of 1000, 999 glyphs go out as quads and 1000 are composed.
    const bool compose = m_way == BatchWay::COMPOSED ||
                         (m_way == BatchWay::CHEAPEST && m_glyphCount >= m_composeFrom);
    // Composing can fail (no render texture, an atlas too small for the frame); quads cannot.
    const int composedCalls = compose && !m_cells.empty() ? m_composer.draw(m_cells, m_targetClear, target) : -1;
    if (composedCalls >= 0) {
        drawCalls = composedCalls;
        m_drawnQuads = composedCalls;
    } else {
        // The quads are rebuilt from m_cells at each draw, and the note about the target goes in
        // before the first cell.
        m_quads.clear();
        if (!m_targetClear)
            m_quads.noteTargetDrawn();
        for (const BatchedCell& cell : m_cells)
            m_quads.addCell(cell);
        m_drawnQuads = m_quads.getQuadCount();
        drawCalls = m_quads.draw(target);
    }
    m_cells.clear();
    m_glyphCount = 0;
    // Whatever was drawn now stays on the target, and the caller may draw there too.
    m_targetClear = false;
    return drawCalls;
}

int CellBatch::getDrawnQuadCount() const { return m_drawnQuads; }

} // namespace mv
