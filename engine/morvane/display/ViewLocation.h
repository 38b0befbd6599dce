#ifndef MORVANE_VIEWLOCATION_H
#define MORVANE_VIEWLOCATION_H

namespace mv {

// The nine places of the screen a HUD object's text can be centred on. Held as int, so that a value
// outside them can be stored and reported back.
enum ViewLocation : int {
    TOP_LEFT = 0,
    TOP_CENTER = 1,
    TOP_RIGHT = 2,
    MIDDLE_LEFT = 3,
    MIDDLE_CENTER = 4,
    MIDDLE_RIGHT = 5,
    BOTTOM_LEFT = 6,
    BOTTOM_CENTER = 7,
    BOTTOM_RIGHT = 8,
};

} // namespace mv

#endif
