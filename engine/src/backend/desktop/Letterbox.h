#ifndef MORVANE_BACKEND_DESKTOP_LETTERBOX_H
#define MORVANE_BACKEND_DESKTOP_LETTERBOX_H

#include <SFML/Graphics/Rect.hpp>
#include <SFML/System/Vector2.hpp>

namespace mv {

// The logical picture shown scaled into a window of another size: as large as fits with its own
// aspect, centred, with black bars on the sides it does not fill. Window pixels map back into
// logical pixels through the same box.
class Letterbox {
public:
    // A window the picture's own size: nothing scaled, nothing moved.
    Letterbox(float logicalWidth, float logicalHeight);
    Letterbox(unsigned int windowWidth, unsigned int windowHeight, float logicalWidth, float logicalHeight);

    // The picture's box in the window, in whole pixels.
    sf::IntRect getPixelBox() const;
    // The same box as fractions of the window, as a view's viewport takes it.
    sf::FloatRect getViewport() const;
    // A window pixel as a logical position; a pixel on a bar as the nearest pixel of the picture.
    sf::Vector2f toLogical(int x, int y) const;

private:
    sf::Vector2u m_window;
    sf::Vector2f m_logical;
    // The picture's box in the window: its top-left pixel and its size.
    sf::Vector2i m_boxCorner;
    sf::Vector2i m_boxSize;
};

} // namespace mv

#endif
