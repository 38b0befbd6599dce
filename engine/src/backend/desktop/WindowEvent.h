#ifndef MORVANE_BACKEND_DESKTOP_WINDOWEVENT_H
#define MORVANE_BACKEND_DESKTOP_WINDOWEVENT_H

#include "backend/CellGeometry.h"
#include "backend/InputEvent.h"
#include "backend/desktop/Letterbox.h"

#include <SFML/System/Vector2.hpp>
#include <SFML/Window/Keyboard.hpp>
#include <SFML/Window/Mouse.hpp>

namespace mv::sfml {

// What the desktop back end reads of an SFML window event, the same whichever SFML major the
// engine is built against: SFML 2 hands out a tagged union, SFML 3 a variant. Still in SFML's
// terms (its keys, its buttons, window pixels); the back end turns it into the engine's.
struct WindowEvent {
    enum Kind {
        // Every event the engine does not act on: text, joysticks, touch, the pointer entering.
        OTHER,
        CLOSED,
        FOCUS_LOST,
        FOCUS_GAINED,
        RESIZED,
        KEY_PRESSED,
        KEY_RELEASED,
        BUTTON_PRESSED,
        BUTTON_RELEASED,
        MOUSE_MOVED,
        // The vertical wheel only.
        WHEEL_SCROLLED,
    };

    Kind kind = OTHER;
    sf::Keyboard::Key key = sf::Keyboard::Key::Unknown;
    sf::Mouse::Button button = sf::Mouse::Button::Left;
    // The pointer, in window pixels, for the button, move and wheel kinds.
    sf::Vector2i position;
    // RESIZED: the window's new size in pixels.
    sf::Vector2u size;
    // WHEEL_SCROLLED: notches, positive away from the player; fractional on precise devices.
    float wheelDelta = 0;
};

} // namespace mv::sfml

namespace sf {
class Event;
}

namespace mv {

// The window event as the engine's, pointer positions mapped through the letterbox into screen
// cells; false for events the engine has no use for.
bool translateWindowEvent(const sfml::WindowEvent& event, const Letterbox& letterbox, const CellGeometry& cells,
                          InputEvent& input);

// A window event in the engine's terms, as the open desktop window would give it to polling
// (or an unscaled window's, when none is open); a resize refits the open window's picture.
// False for events the engine has no use for.
bool translateDesktopEvent(const sf::Event& event, InputEvent& input);

} // namespace mv

#endif
