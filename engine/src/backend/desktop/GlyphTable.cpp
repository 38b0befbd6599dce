#include "backend/desktop/GlyphTable.h"

#include "backend/desktop/SfmlCompat.h"

#include <algorithm>
#include <cstdint>
#include <string>

namespace mv {

namespace {

// sf::Text pads every glyph quad by one texel so that smoothing at the edges matches.
constexpr float GLYPH_PADDING = 1.0f;

} // namespace

GlyphTable::GlyphTable() : m_font(nullptr), m_characterSize(0), m_glyphs(), m_largestQuad() {}

void GlyphTable::setFont(const sf::Font* font, unsigned int characterSize) {
    m_font = font;
    m_characterSize = characterSize;
    m_largestQuad = sf::Vector2f();
    for (int byte = 0; byte < 256; ++byte) {
        Glyph& glyph = m_glyphs[static_cast<std::size_t>(byte)];
        glyph.visible = false;
        if (!m_font)
            continue;
        // The code point sf::Text gets from a one-character std::string: the locale widens the
        // byte, and in the "C" locale a byte above 127 becomes no character at all (the missing
        // glyph).
        const sf::String text(std::string(1, static_cast<char>(byte)));
        const std::uint32_t code = text.isEmpty() ? 0 : text[0];
        // sf::Text skips a carriage return and draws no quad for a blank, a tab or a newline;
        // every other character, control characters included, gets its glyph's quad.
        glyph.visible = code != ' ' && code != '\t' && code != '\n' && code != '\r';
        if (!glyph.visible)
            continue;
        const sf::Glyph& fontGlyph = m_font->getGlyph(code, m_characterSize, true);
        glyph.bounds = sfml::toPixelRect(fontGlyph.bounds);
        glyph.textureRect = sfml::toPixelRect(fontGlyph.textureRect);
        m_largestQuad.x = std::max(m_largestQuad.x, glyph.bounds.width + 2 * GLYPH_PADDING);
        m_largestQuad.y = std::max(m_largestQuad.y, glyph.bounds.height + 2 * GLYPH_PADDING);
    }
}

bool GlyphTable::hasFont() const { return m_font != nullptr; }

const sf::Texture* GlyphTable::getPage() const { return m_font ? &m_font->getTexture(m_characterSize) : nullptr; }

bool GlyphTable::quadFor(char character, float x, float y, PixelRect& area, PixelRect& texture) const {
    const Glyph& glyph = m_glyphs[static_cast<unsigned char>(character)];
    if (!glyph.visible)
        return false;
    // Text places the baseline one character size below its origin.
    area = PixelRect(x + glyph.bounds.left - GLYPH_PADDING,
                     y + static_cast<float>(m_characterSize) + glyph.bounds.top - GLYPH_PADDING,
                     glyph.bounds.width + 2 * GLYPH_PADDING, glyph.bounds.height + 2 * GLYPH_PADDING);
    texture = PixelRect(glyph.textureRect.left - GLYPH_PADDING, glyph.textureRect.top - GLYPH_PADDING,
                        glyph.textureRect.width + 2 * GLYPH_PADDING, glyph.textureRect.height + 2 * GLYPH_PADDING);
    return true;
}

sf::Vector2f GlyphTable::getLargestQuad() const { return m_largestQuad; }

} // namespace mv
