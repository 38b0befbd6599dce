/*
 * Maps the engine's colour constants to fully saturated RGB through a single switch with no state.
 * WHITE has no case of its own and takes the default.
 */
#include <morvane/core/Color.h>

#include "backend/desktop/ScreenColor.h"

namespace mv {

sf::Color toScreenColor(int color) {
    switch (color) {
        case BLACK: return sf::Color(0, 0, 0);
        case RED: return sf::Color(255, 0, 0);
        case GREEN: return sf::Color(0, 255, 0);
        case YELLOW: return sf::Color(255, 255, 0);
        case BLUE: return sf::Color(0, 0, 255);
        case MAGENTA: return sf::Color(255, 0, 255);
        case CYAN: return sf::Color(0, 255, 255);
        default: return sf::Color(255, 255, 255);
    }
}

} // namespace mv
