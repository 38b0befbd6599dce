#include "backend/desktop/Letterbox.h"

#include <cmath>

namespace mv {

namespace {

// A window coordinate on a bar (between the window's edge and the picture's) moved onto the
// picture's nearest pixel; any other left as it is.
int ontoPicture(int at, int start, int length, int window) {
    if (at >= 0 && at < start)
        return start;
    if (at >= start + length && at < window)
        return start + length - 1;
    return at;
}

} // namespace

Letterbox::Letterbox(float logicalWidth, float logicalHeight)
    : Letterbox(static_cast<unsigned int>(logicalWidth), static_cast<unsigned int>(logicalHeight), logicalWidth,
                logicalHeight) {}

Letterbox::Letterbox(unsigned int windowWidth, unsigned int windowHeight, float logicalWidth, float logicalHeight)
    : m_window(windowWidth, windowHeight), m_logical(logicalWidth, logicalHeight), m_boxCorner(), m_boxSize() {
    const double width = windowWidth;
    const double height = windowHeight;
    // The limiting side is filled exactly; the other follows the picture's aspect.
    double boxWidth = width;
    double boxHeight = height;
    if (width * logicalHeight <= height * logicalWidth)
        boxHeight = width * logicalHeight / logicalWidth;
    else
        boxWidth = height * logicalWidth / logicalHeight;
    m_boxSize = sf::Vector2i(static_cast<int>(std::lround(boxWidth)), static_cast<int>(std::lround(boxHeight)));
    m_boxCorner = sf::Vector2i((static_cast<int>(windowWidth) - m_boxSize.x) / 2,
                               (static_cast<int>(windowHeight) - m_boxSize.y) / 2);
}

sf::IntRect Letterbox::getPixelBox() const { return sf::IntRect(m_boxCorner, m_boxSize); }

sf::FloatRect Letterbox::getViewport() const {
    if (m_window.x == 0 || m_window.y == 0)
        return sf::FloatRect(sf::Vector2f(0, 0), sf::Vector2f(1, 1));
    const float width = static_cast<float>(m_window.x);
    const float height = static_cast<float>(m_window.y);
    return sf::FloatRect(
        sf::Vector2f(static_cast<float>(m_boxCorner.x) / width, static_cast<float>(m_boxCorner.y) / height),
        sf::Vector2f(static_cast<float>(m_boxSize.x) / width, static_cast<float>(m_boxSize.y) / height));
}

sf::Vector2f Letterbox::toLogical(int x, int y) const {
    if (m_boxSize.x <= 0 || m_boxSize.y <= 0)
        return sf::Vector2f(static_cast<float>(x), static_cast<float>(y));
    // A pointer on a bar is at the nearest edge of the picture, as the window's own edge stops it
    // where there are no bars; beyond the window it maps as it is.
    const int inX = ontoPicture(x, m_boxCorner.x, m_boxSize.x, static_cast<int>(m_window.x));
    const int inY = ontoPicture(y, m_boxCorner.y, m_boxSize.y, static_cast<int>(m_window.y));
    // In double, so that a whole-pixel window of the picture's aspect maps its centre exactly.
    const double logicalX = static_cast<double>(inX - m_boxCorner.x) * m_logical.x / m_boxSize.x;
    const double logicalY = static_cast<double>(inY - m_boxCorner.y) * m_logical.y / m_boxSize.y;
    return sf::Vector2f(static_cast<float>(logicalX), static_cast<float>(logicalY));
}

} // namespace mv
