#include <morvane/display/CellBatch.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace mv {

namespace {

// sf::Text pads every glyph quad by one texel so that smoothing at the edges matches.
constexpr float GLYPH_PADDING = 1.0f;

} // namespace

CellBatch::CellBatch()
    : m_font(nullptr),
      m_characterSize(0),
      m_glyphs(),
      m_whiteTexel(1.0f, 1.0f),
      m_vertices(),
      m_coverage() {}

void CellBatch::setFont(const sf::Font* font, unsigned int characterSize) {
    m_font = font;
    m_characterSize = characterSize;
    for (GlyphQuad& quad : m_glyphs)
        quad.known = false;
    if (!m_font)
        return;
    // Printable ASCII up front settles the font's texture page before the first frame.
    for (int code = 32; code < 127; ++code)
        glyphFor(static_cast<char>(code));
}

void CellBatch::setScreenSize(unsigned int width, unsigned int height) { m_coverage.setScreenSize(width, height); }

const CellBatch::GlyphQuad& CellBatch::glyphFor(char character) {
    GlyphQuad& quad = m_glyphs[static_cast<unsigned char>(character)];
    if (quad.known)
        return quad;
    quad.known = true;
    // The code point sf::Text gets from a one-character std::string: the locale widens the byte,
    // and in the "C" locale a byte above 127 becomes no character at all (the missing glyph).
    const sf::String text(std::string(1, character));
    const sf::Uint32 code = text.isEmpty() ? 0 : text[0];
    // sf::Text skips a carriage return and draws no quad for a blank, a tab or a newline; every
    // other character, control characters included, gets its glyph's quad.
    quad.visible = code != ' ' && code != '\t' && code != '\n' && code != '\r';
    if (quad.visible) {
        const sf::Glyph& glyph = m_font->getGlyph(code, m_characterSize, true);
        quad.bounds = glyph.bounds;
        quad.textureRect = sf::FloatRect(glyph.textureRect);
    }
    return quad;
}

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

void CellBatch::addCell(float x, float y, char character, sf::Color color,
                        float backgroundLeft, float backgroundTop, float backgroundWidth, float backgroundHeight) {
    if (!m_font)
        return;
    // A black background changes only the pixels that earlier glyphs of this frame painted; over
    // the rest, still the black of the clear, it changes nothing. So only the part of it over
    // earlier glyph quads is drawn, and nothing when there are none.
    sf::FloatRect part;
    if (m_coverage.coveredPart(sf::FloatRect(backgroundLeft, backgroundTop, backgroundWidth, backgroundHeight), part))
        appendQuad(part, sf::FloatRect(m_whiteTexel.x, m_whiteTexel.y, 0, 0), sf::Color::Black);

    const GlyphQuad& glyph = glyphFor(character);
    if (!glyph.visible)
        return;
    // Text places the baseline one character size below its origin.
    const sf::FloatRect area(x + glyph.bounds.left - GLYPH_PADDING,
                             y + static_cast<float>(m_characterSize) + glyph.bounds.top - GLYPH_PADDING,
                             glyph.bounds.width + 2 * GLYPH_PADDING, glyph.bounds.height + 2 * GLYPH_PADDING);
    const sf::FloatRect texture(glyph.textureRect.left - GLYPH_PADDING, glyph.textureRect.top - GLYPH_PADDING,
                                glyph.textureRect.width + 2 * GLYPH_PADDING,
                                glyph.textureRect.height + 2 * GLYPH_PADDING);
    appendQuad(area, texture, color);
    m_coverage.add(area);
}

void CellBatch::clear() {
    m_vertices.clear();
    m_coverage.clear();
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
