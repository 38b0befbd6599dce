#ifndef MORVANE_BACKEND_DESKTOP_GLYPHTABLE_H
#define MORVANE_BACKEND_DESKTOP_GLYPHTABLE_H

#include "backend/desktop/PixelRect.h"

#include <SFML/Graphics.hpp>

#include <array>

namespace mv {

// Where sf::Text puts a character's quad and which part of the font's texture page it shows, for
// every byte, so that drawing paths that build their own quads draw exactly what sf::Text draws.
class GlyphTable {
public:
    GlyphTable();

    // Reads the glyphs of every byte once, which also settles the font's texture page.
    void setFont(const sf::Font* font, unsigned int characterSize);
    bool hasFont() const;
    // The page the quads' texture rectangles lie on; null without a font.
    const sf::Texture* getPage() const;

    // The quad of the character with sf::Text's origin at (x, y), and the part of the page it
    // shows; false when the character draws nothing (a blank, a tab, a line end, or no font).
    bool quadFor(char character, float x, float y, PixelRect& area, PixelRect& texture) const;
    // The width and height no character's quad exceeds.
    sf::Vector2f getLargestQuad() const;

private:
    struct Glyph {
        PixelRect bounds;
        PixelRect textureRect;
        bool visible;
    };

    const sf::Font* m_font;
    unsigned int m_characterSize;
    // Indexed by the character's byte.
    std::array<Glyph, 256> m_glyphs;
    sf::Vector2f m_largestQuad;
};

} // namespace mv

#endif
