/*
 * Collects the cells of a text screen as textured triangles, so that one draw call can paint them
 * all from the font's texture page. An addCell call may queue a black background and then a glyph,
 * and vertex order is paint order. A coarse grid of blocks records where glyphs have gone, so that
 * a background can be dropped where it would hide nothing. A frame runs clear, then addCell calls,
 * then draw, with the font and screen size set beforehand.
 */
#include "CellBatch.h"

#include <algorithm>
#include <cmath>

namespace mv {

namespace {

// sf::Text pads every glyph quad by one texel so that smoothing at the edges matches.
constexpr float GLYPH_PADDING = 1.0f;

} // namespace

// SFML keeps a small white square at the top left corner of a font page, so sampling at (1, 1)
// gives the plain vertex colour and lets backgrounds share the glyphs' texture.
CellBatch::CellBatch()
    : m_font(nullptr),
      m_characterSize(0),
      m_asciiGlyphs(),
      m_otherGlyph(),
      m_whiteTexel(1.0f, 1.0f),
      m_vertices(),
      m_blockColumns(0),
      m_blockRows(0),
      m_drawnBlocks() {}

void CellBatch::setFont(const sf::Font* font, unsigned int characterSize) {
    m_font = font;
    m_characterSize = characterSize;
    if (!m_font)
        return;
    for (int code = 0; code < 128; ++code) {
        GlyphQuad& quad = m_asciiGlyphs[static_cast<std::size_t>(code)];
        quad.visible = false;
        // sf::Text draws no quad for blanks and control characters it treats as spacing.
        if (code < 32 || code == 127 || code == ' ')
            continue;
        // Rectangles are in texture pixels and stay valid when the page grows, so they can be
        // cached. The last argument selects bold, and glyphFor must ask for the same style.
        const sf::Glyph& glyph = m_font->getGlyph(static_cast<sf::Uint32>(code), characterSize, true);
        quad.bounds = glyph.bounds;
        quad.textureRect = sf::FloatRect(glyph.textureRect);
        quad.visible = true;
    }
}

// Rounds up so that a partly filled last block counts: with 16-pixel blocks, 100 pixels would give
// (100 + 15) / 16 = 7. It also wipes the marks while queued vertices stay, so call it between
// frames.
void CellBatch::setScreenSize(unsigned int width, unsigned int height) {
    m_blockColumns = static_cast<int>((width + BLOCK_SIZE - 1) / BLOCK_SIZE);
    m_blockRows = static_cast<int>((height + BLOCK_SIZE - 1) / BLOCK_SIZE);
    m_drawnBlocks.assign(static_cast<std::size_t>(m_blockColumns * m_blockRows), 0);
}

const CellBatch::GlyphQuad& CellBatch::glyphFor(char character) {
    // Going through unsigned char keeps bytes above 127 from turning negative: 0xE9 becomes code
    // 233.
    const unsigned char code = static_cast<unsigned char>(character);
    if (code < 128 && (m_asciiGlyphs[code].visible || code <= ' ' || code == 127))
        return m_asciiGlyphs[code];
    // Characters beyond ASCII are rare: ask the font each time (it may grow its page).
    const sf::Glyph& glyph = m_font->getGlyph(code, m_characterSize, true);
    // This one slot is overwritten by the next such character, so the caller must finish with the
    // reference before calling again.
    m_otherGlyph.bounds = glyph.bounds;
    m_otherGlyph.textureRect = sf::FloatRect(glyph.textureRect);
    m_otherGlyph.visible = glyph.textureRect.width > 0 && glyph.textureRect.height > 0;
    return m_otherGlyph;
}

// The two triangles share the diagonal from top right to bottom left. getQuadCount relies on there
// being six vertices per quad.
void CellBatch::appendQuad(sf::FloatRect area, sf::FloatRect texture, sf::Color color) {
    const float right = area.left + area.width;
    const float bottom = area.top + area.height;
    const float u2 = texture.left + texture.width;
    const float v2 = texture.top + texture.height;
    m_vertices.emplace_back(sf::Vector2f(area.left, area.top), color, sf::Vector2f(texture.left, texture.top));
    m_vertices.emplace_back(sf::Vector2f(right, area.top), color, sf::Vector2f(u2, texture.top));
    m_vertices.emplace_back(sf::Vector2f(area.left, bottom), color, sf::Vector2f(texture.left, v2));
    m_vertices.emplace_back(sf::Vector2f(area.left, bottom), color, sf::Vector2f(texture.left, v2));
    m_vertices.emplace_back(sf::Vector2f(right, area.top), color, sf::Vector2f(u2, texture.top));
    m_vertices.emplace_back(sf::Vector2f(right, bottom), color, sf::Vector2f(u2, v2));
}

// An empty grid answers true, so without a screen size no background is dropped. Whole blocks are
// tested, so true can also come back for pixels that are still blank.
bool CellBatch::mayCoverDrawnPixels(sf::FloatRect area) const {
    if (m_drawnBlocks.empty())
        return true;
    // One pixel of margin: a quad's edge pixel is touched by rasterisation rules either way.
    const int left = static_cast<int>(std::floor((area.left - 1) / BLOCK_SIZE));
    const int top = static_cast<int>(std::floor((area.top - 1) / BLOCK_SIZE));
    const int right = static_cast<int>(std::floor((area.left + area.width + 1) / BLOCK_SIZE));
    const int bottom = static_cast<int>(std::floor((area.top + area.height + 1) / BLOCK_SIZE));
    if (right < 0 || bottom < 0 || left >= m_blockColumns || top >= m_blockRows)
        return false;
    for (int row = std::max(top, 0); row <= std::min(bottom, m_blockRows - 1); ++row)
        for (int column = std::max(left, 0); column <= std::min(right, m_blockColumns - 1); ++column)
            if (m_drawnBlocks[static_cast<std::size_t>(row * m_blockColumns + column)])
                return true;
    return false;
}

void CellBatch::markDrawn(sf::FloatRect area) {
    if (m_drawnBlocks.empty())
        return;
    // Off-screen areas need no separate test: clamping leaves left above right, or top above
    // bottom, and the loops do nothing.
    const int left = std::max(static_cast<int>(std::floor((area.left - 1) / BLOCK_SIZE)), 0);
    const int top = std::max(static_cast<int>(std::floor((area.top - 1) / BLOCK_SIZE)), 0);
    const int right = std::min(static_cast<int>(std::floor((area.left + area.width + 1) / BLOCK_SIZE)), m_blockColumns - 1);
    const int bottom = std::min(static_cast<int>(std::floor((area.top + area.height + 1) / BLOCK_SIZE)), m_blockRows - 1);
    for (int row = top; row <= bottom; ++row)
        for (int column = left; column <= right; ++column)
            m_drawnBlocks[static_cast<std::size_t>(row * m_blockColumns + column)] = 1;
}

void CellBatch::addCell(float x, float y, char character, sf::Color color,
                        float backgroundLeft, float backgroundTop, float backgroundWidth, float backgroundHeight) {
    if (!m_font)
        return;
    // A black background over pixels nothing has drawn on this frame changes nothing.
    const sf::FloatRect background(backgroundLeft, backgroundTop, backgroundWidth, backgroundHeight);
    // Tested before this cell's glyph is marked, so its own glyph cannot force a background.
    // Blanks get here too, and so erase what lies below them.
    if (mayCoverDrawnPixels(background))
        appendQuad(background, sf::FloatRect(m_whiteTexel.x, m_whiteTexel.y, 0, 0), sf::Color::Black);

    const GlyphQuad& glyph = glyphFor(character);
    if (!glyph.visible)
        return;
    // Text places the baseline one character size below its origin.
    const sf::FloatRect area(x + glyph.bounds.left - GLYPH_PADDING,
                             y + static_cast<float>(m_characterSize) + glyph.bounds.top - GLYPH_PADDING,
                             glyph.bounds.width + 2 * GLYPH_PADDING, glyph.bounds.height + 2 * GLYPH_PADDING);
    // Padded like the area above, so one texel still maps to one pixel. With y 100, size 16 and
    // bounds.top -12, that area starts at 100 + 16 - 12 - 1 = 103.
    const sf::FloatRect texture(glyph.textureRect.left - GLYPH_PADDING, glyph.textureRect.top - GLYPH_PADDING,
                                glyph.textureRect.width + 2 * GLYPH_PADDING,
                                glyph.textureRect.height + 2 * GLYPH_PADDING);
    appendQuad(area, texture, color);
    // Backgrounds are not marked, because black pixels look the same as undrawn ones.
    markDrawn(area);
}

void CellBatch::clear() {
    m_vertices.clear();
    std::fill(m_drawnBlocks.begin(), m_drawnBlocks.end(), 0);
}

bool CellBatch::isEmpty() const { return m_vertices.empty(); }

int CellBatch::draw(sf::RenderTarget& target) const {
    if (m_vertices.empty() || !m_font)
        return 0;
    sf::RenderStates states;
    states.texture = &m_font->getTexture(m_characterSize);
    target.draw(m_vertices.data(), m_vertices.size(), sf::Triangles, states);
    return 1;
}

int CellBatch::getQuadCount() const { return static_cast<int>(m_vertices.size() / 6); }

} // namespace mv
