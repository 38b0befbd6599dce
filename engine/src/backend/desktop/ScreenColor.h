#ifndef MORVANE_BACKEND_DESKTOP_SCREENCOLOR_H
#define MORVANE_BACKEND_DESKTOP_SCREENCOLOR_H

#include <SFML/Graphics/Color.hpp>

namespace mv {

// The screen colour of a Color value; anything outside BLACK to WHITE is white.
sf::Color toScreenColor(int color);

} // namespace mv

#endif
