/*
 * A plain switch from device number to MouseButton, keeping no state between calls.
 */
#include "backend/ButtonNumber.h"

namespace mv {

MouseButton buttonNumbered(int number) {
    switch (number) {
    case 0:
        return LEFT;
    case 1:
        return MIDDLE;
    case 2:
        return RIGHT;
    default:
        return UNDEFINED_MOUSE_BUTTON;
    }
}

} // namespace mv
