/*
 * Turns window events, already freed of SFML version differences by sfml::describe, into the
 * engine's input events. Keys go through translateKey, buttons through translateButton, and
 * pointer positions through the letterbox and then the cell size. translateDesktopEvent hands the
 * event to the open back end, or uses default settings when there is none.
 */
#include "backend/desktop/WindowEvent.h"

#include "backend/desktop/DesktopBackend.h"
#include "backend/desktop/KeyTable.h"
#include "backend/desktop/SfmlCompat.h"

namespace mv {

namespace {

// An extra button still yields an event, with the undefined button in it.
MouseButton translateButton(sf::Mouse::Button button) {
    switch (button) {
        case sf::Mouse::Button::Left: return LEFT;
        case sf::Mouse::Button::Right: return RIGHT;
        case sf::Mouse::Button::Middle: return MIDDLE;
        default: return UNDEFINED_MOUSE_BUTTON;
    }
}

Vec2 toCells(sf::Vector2i pixel, const Letterbox& letterbox, const CellGeometry& cells) {
    // The window may show the logical picture scaled; cells are measured in the picture.
    const sf::Vector2f logical = letterbox.toLogical(pixel.x, pixel.y);
    // The quotient is not rounded here: logical x 105 with cells 10 wide gives 10.5, the middle of
    // column 10.
    return Vec2(logical.x / cells.getWidth(), logical.y / cells.getHeight());
}

} // namespace

bool translateWindowEvent(const sfml::WindowEvent& event, const Letterbox& letterbox, const CellGeometry& cells,
                          InputEvent& input) {
    using Window = sfml::WindowEvent;
    // Clears what an earlier event left in the caller's object, so fields the kind does not set
    // hold their defaults; this happens even when the result is false.
    input = InputEvent();
    switch (event.kind) {
        case Window::CLOSED: input.kind = InputEvent::CLOSED; return true;
        case Window::FOCUS_LOST: input.kind = InputEvent::FOCUS_LOST; return true;
        case Window::FOCUS_GAINED: input.kind = InputEvent::FOCUS_GAINED; return true;
        case Window::KEY_PRESSED:
        case Window::KEY_RELEASED:
            input.kind = event.kind == Window::KEY_PRESSED ? InputEvent::KEY_PRESS : InputEvent::KEY_RELEASE;
            input.key = translateKey(event.key);
            return true;
        case Window::BUTTON_PRESSED:
        case Window::BUTTON_RELEASED:
            input.kind = event.kind == Window::BUTTON_PRESSED ? InputEvent::BUTTON_DOWN : InputEvent::BUTTON_UP;
            input.button = translateButton(event.button);
            input.position = toCells(event.position, letterbox, cells);
            return true;
        case Window::MOUSE_MOVED:
            input.kind = InputEvent::POINTER_MOVED;
            input.position = toCells(event.position, letterbox, cells);
            return true;
        case Window::WHEEL_SCROLLED:
            input.kind = InputEvent::WHEEL_TURNED;
            input.wheelDelta = event.wheelDelta;
            input.position = toCells(event.position, letterbox, cells);
            return true;
        // A new size carries no input for the game, so it ends here as false, like the kinds the
        // engine ignores.
        case Window::RESIZED:
        case Window::OTHER: return false;
    }
    return false;
}

bool translateDesktopEvent(const sf::Event& event, InputEvent& input) {
    const sfml::WindowEvent described = sfml::describe(event);
    if (DesktopBackend* open = DesktopBackend::getOpen())
        return open->translate(described, input);
    // A letterbox built from the default picture size stands in for the window's.
    const BackendSettings screen;
    return translateWindowEvent(described,
                                Letterbox(static_cast<float>(screen.widthPixels), static_cast<float>(screen.heightPixels)),
                                CellGeometry(screen), input);
}

} // namespace mv
