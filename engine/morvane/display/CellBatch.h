#ifndef MORVANE_CELLBATCH_H
#define MORVANE_CELLBATCH_H

#include <morvane/display/GlyphCoverage.h>

#include <SFML/Graphics.hpp>

#include <array>
#include <vector>

namespace mv {

// Collects a frame's character cells into one triangle list over the font's glyph page, so that a
// full screen costs one draw call instead of two per cell. The pixels match drawing each cell as
// a black rectangle followed by a bold sf::Text, in call order.
class CellBatch {
public:
    CellBatch();

    // Reads the glyphs of printable ASCII once, which also settles the font's texture page.
    void setFont(const sf::Font* font, unsigned int characterSize);

    // Background rectangle at (left, top) of the given size, then the character at (x, y).
    void addCell(float x, float y, char character, sf::Color color,
                 float backgroundLeft, float backgroundTop, float backgroundWidth, float backgroundHeight);

    void clear();
    bool isEmpty() const;
    // Draws everything collected; returns the number of draw calls issued.
    int draw(sf::RenderTarget& target) const;

    // Quads collected since the last clear: backgrounds that can change a pixel, and glyphs.
    int getQuadCount() const;

    // The screen the cells are drawn on: backgrounds wholly outside it, or over nothing drawn
    // yet this frame, are left out.
    void setScreenSize(unsigned int width, unsigned int height);

private:
    struct GlyphQuad {
        sf::FloatRect bounds;
        sf::FloatRect textureRect;
        bool visible;
        bool known;
    };

    const GlyphQuad& glyphFor(char character);
    void appendQuad(sf::FloatRect area, sf::FloatRect texture, sf::Color color);

    const sf::Font* m_font;
    unsigned int m_characterSize;
    // Indexed by the character's byte, filled in on first use.
    std::array<GlyphQuad, 256> m_glyphs;
    sf::Vector2f m_whiteTexel;
    std::vector<sf::Vertex> m_vertices;
    GlyphCoverage m_coverage;
};

} // namespace mv

#endif
