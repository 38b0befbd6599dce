#ifndef MORVANE_BACKEND_DESKTOP_BATCHEDCELL_H
#define MORVANE_BACKEND_DESKTOP_BATCHEDCELL_H

#include "backend/desktop/PixelRect.h"

#include <SFML/Graphics/Color.hpp>

namespace mv {

// One drawChar call as the batch keeps it until the frame is drawn: the black background
// rectangle, then the glyph quad over the font's page, in screen pixels.
struct BatchedCell {
    PixelRect background;
    PixelRect glyphArea;
    PixelRect glyphTexture;
    sf::Color color;
    char character;
    // False for a character that draws nothing but its background.
    bool hasGlyph;
};

} // namespace mv

#endif
