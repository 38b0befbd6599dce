#ifndef MORVANE_MOUSE_H
#define MORVANE_MOUSE_H

namespace mv {

enum MouseAction {
    UNDEFINED_MOUSE_ACTION = -1,
    CLICKED = 0,
    MOVED = 1,
    // Broadcast only when a game asks for them (InputManager::setMouseReleasesAndWheel).
    RELEASED = 2,
    WHEEL = 3,
};

enum MouseButton {
    UNDEFINED_MOUSE_BUTTON = -1,
    LEFT = 0,
    RIGHT = 1,
    MIDDLE = 2,
};

} // namespace mv

#endif
