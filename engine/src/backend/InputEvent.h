#ifndef MORVANE_BACKEND_INPUTEVENT_H
#define MORVANE_BACKEND_INPUTEVENT_H

#include <morvane/core/Keyboard.h>
#include <morvane/core/Mouse.h>
#include <morvane/core/Vec2.h>

namespace mv {

// What a back end reports of the player's devices, already in the engine's terms: keys as
// Keyboard::Key, buttons as MouseButton, pointer positions in screen cells (x pixels over the
// cell width, through any scaling of the picture; the view's corner is not added).
struct InputEvent {
    enum Kind {
        // The player asked the program to end (the window closed, the page left).
        CLOSED,
        // The game's window lost or regained the player's attention; the loop pauses meanwhile.
        FOCUS_LOST,
        FOCUS_GAINED,
        KEY_PRESS,
        KEY_RELEASE,
        BUTTON_DOWN,
        BUTTON_UP,
        POINTER_MOVED,
        WHEEL_TURNED,
    };

    Kind kind = CLOSED;
    Keyboard::Key key = Keyboard::UNDEFINED_KEY;
    MouseButton button = UNDEFINED_MOUSE_BUTTON;
    // The pointer's position for every mouse kind.
    Vec2 position;
    // WHEEL_TURNED: notches turned, positive away from the player.
    float wheelDelta = 0;
};

} // namespace mv

#endif
