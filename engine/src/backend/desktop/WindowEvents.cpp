/*
 * Turns SFML's tagged event union straight into the engine's input event. The event's type decides
 * which union member is read; keys and buttons are then translated, and pointer positions go from
 * window pixels to the logical picture and on to cells. With a back end open,
 * translateDesktopEvent leaves the work to it; otherwise it derives the cell size from default
 * settings.
 */
#include "backend/desktop/WindowEvents.h"

#include "backend/desktop/DesktopBackend.h"
#include "backend/desktop/DesktopEvents.h"
#include "backend/desktop/KeyTable.h"

#include <SFML/Window/Event.hpp>

namespace mv {

namespace {

// Buttons beyond the three named here become undefined, but their events are still passed on.
MouseButton translateButton(sf::Mouse::Button button) {
    switch (button) {
        case sf::Mouse::Left: return LEFT;
        case sf::Mouse::Right: return RIGHT;
        case sf::Mouse::Middle: return MIDDLE;
        default: return UNDEFINED_MOUSE_BUTTON;
    }
}

Vec2 toCells(int x, int y, const Letterbox& letterbox, float cellWidth, float cellHeight) {
    // The window may show the logical picture scaled; cells are measured in the picture.
    const sf::Vector2f logical = letterbox.toLogical(x, y);
    // Fractions of a cell are kept: logical y 50 with cells 20 high gives 2.5.
    return Vec2(logical.x / cellWidth, logical.y / cellHeight);
}

} // namespace

bool translateWindowEvent(const sf::Event& event, const Letterbox& letterbox, float cellWidth, float cellHeight,
                          InputEvent& input) {
    // The caller may reuse one object for many events, so old keys, buttons and positions are
    // wiped before the new kind is filled in.
    input = InputEvent();
    switch (event.type) {
        case sf::Event::Closed: input.kind = InputEvent::CLOSED; return true;
        case sf::Event::LostFocus: input.kind = InputEvent::FOCUS_LOST; return true;
        case sf::Event::GainedFocus: input.kind = InputEvent::FOCUS_GAINED; return true;
        case sf::Event::KeyPressed:
        case sf::Event::KeyReleased:
            // Both key events fill the same union member, event.key, so one branch serves them and
            // only the kind differs.
            input.kind = event.type == sf::Event::KeyPressed ? InputEvent::KEY_PRESS : InputEvent::KEY_RELEASE;
            input.key = translateKey(event.key.code);
            return true;
        case sf::Event::MouseButtonPressed:
        case sf::Event::MouseButtonReleased:
            input.kind = event.type == sf::Event::MouseButtonPressed ? InputEvent::BUTTON_DOWN
                                                                     : InputEvent::BUTTON_UP;
            input.button = translateButton(event.mouseButton.button);
            input.position = toCells(event.mouseButton.x, event.mouseButton.y, letterbox, cellWidth, cellHeight);
            return true;
        case sf::Event::MouseMoved:
            input.kind = InputEvent::POINTER_MOVED;
            input.position = toCells(event.mouseMove.x, event.mouseMove.y, letterbox, cellWidth, cellHeight);
            return true;
        case sf::Event::MouseWheelScrolled:
            input.kind = InputEvent::WHEEL_TURNED;
            input.wheelDelta = event.mouseWheelScroll.delta;
            input.position = toCells(event.mouseWheelScroll.x, event.mouseWheelScroll.y, letterbox, cellWidth, cellHeight);
            return true;
        // Resizes, text and other events without a case end here, with input left at its defaults.
        default: return false;
    }
}

bool translateDesktopEvent(const sf::Event& event, InputEvent& input) {
    if (DesktopBackend* open = DesktopBackend::getOpen())
        return open->translate(event, input);
    const BackendSettings screen;
    const float width = static_cast<float>(screen.widthPixels);
    const float height = static_cast<float>(screen.heightPixels);
    // The casts to float keep the division from dropping fractions: 1000 pixels over 80 columns
    // give cells 12.5 wide, not 12.
    return translateWindowEvent(event, Letterbox(width, height), width / static_cast<float>(screen.columns),
                                height / static_cast<float>(screen.rows), input);
}

} // namespace mv
