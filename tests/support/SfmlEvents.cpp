/*
 * Builds sf::Event values by hand and pushes them into the engine's input path without needing a
 * window to produce them. Two sets of builders offer the same public functions: one for SFML 3,
 * where each kind of event is a struct wrapped in sf::Event, and one for SFML 2, where a type tag
 * says which union member counts. The preprocessor keeps one set, so a change to a builder usually
 * has to be made in both halves. Events from either set reach the engine through feed, which
 * translates first and delivers only what translated.
 */
#include "SfmlEvents.h"

// Stops the build when these are not the SFML headers the engine was built with.
#include "backend/desktop/SfmlCompat.h"
#include "backend/desktop/WindowEvent.h"
#include "input/InputDelivery.h"

namespace sfmlevents {

#if MORVANE_SFML_MAJOR >= 3

namespace {

// Works for any SFML 3 event struct with a position member. The braces give the other fields their
// initial values, so a field the caller leaves alone is not garbage.
template <typename Pointer>
Pointer at(sf::Vector2i position) {
    Pointer event{};
    event.position = position;
    return event;
}

// Button is the event struct, pressed or released, and which is the mouse button. The caller must
// name the struct, since the arguments do not reveal it.
template <typename Button>
sf::Event button(sf::Mouse::Button which, sf::Vector2i position) {
    Button event = at<Button>(position);
    event.button = which;
    return sf::Event(event);
}

// Only the code is set. The scancode and the modifier flags keep their initial values, so the key
// arrives as if no modifier were held.
template <typename Key>
sf::Event key(sf::Keyboard::Key code) {
    Key event{};
    event.code = code;
    return sf::Event(event);
}

sf::Event wheel(sf::Mouse::Wheel which, float delta, sf::Vector2i position) {
    sf::Event::MouseWheelScrolled event = at<sf::Event::MouseWheelScrolled>(position);
    event.wheel = which;
    event.delta = delta;
    return sf::Event(event);
}

} // namespace

sf::Event closed() { return sf::Event(sf::Event::Closed{}); }
sf::Event focusLost() { return sf::Event(sf::Event::FocusLost{}); }
sf::Event focusGained() { return sf::Event(sf::Event::FocusGained{}); }
sf::Event resized(sf::Vector2u size) { return sf::Event(sf::Event::Resized{size}); }
sf::Event keyPressed(sf::Keyboard::Key code) { return key<sf::Event::KeyPressed>(code); }
sf::Event keyReleased(sf::Keyboard::Key code) { return key<sf::Event::KeyReleased>(code); }

sf::Event buttonPressed(sf::Mouse::Button which, sf::Vector2i position) {
    return button<sf::Event::MouseButtonPressed>(which, position);
}

sf::Event buttonReleased(sf::Mouse::Button which, sf::Vector2i position) {
    return button<sf::Event::MouseButtonReleased>(which, position);
}

sf::Event mouseMoved(sf::Vector2i position) { return sf::Event(at<sf::Event::MouseMoved>(position)); }

sf::Event wheelScrolled(float delta, sf::Vector2i position) {
    return wheel(sf::Mouse::Wheel::Vertical, delta, position);
}

// Both versions of this list have fourteen entries: MouseMovedRaw exists only in SFML 3, and the
// SFML 2 list has MouseWheelMoved in its place. A kind added to one list needs a look at the
// other.
std::vector<NamedEvent> otherEvents() {
    const sf::Vector2i inside(120, 45);
    return {
        {"TextEntered", sf::Event(sf::Event::TextEntered{U'a'})},
        {"HorizontalWheel", wheel(sf::Mouse::Wheel::Horizontal, 1, inside)},
        {"MouseMovedRaw", sf::Event(sf::Event::MouseMovedRaw{sf::Vector2i(3, -2)})},
        {"MouseEntered", sf::Event(sf::Event::MouseEntered{})},
        {"MouseLeft", sf::Event(sf::Event::MouseLeft{})},
        {"JoystickButtonPressed", sf::Event(sf::Event::JoystickButtonPressed{0, 1})},
        {"JoystickButtonReleased", sf::Event(sf::Event::JoystickButtonReleased{0, 1})},
        {"JoystickMoved", sf::Event(sf::Event::JoystickMoved{0, sf::Joystick::Axis::X, 50})},
        {"JoystickConnected", sf::Event(sf::Event::JoystickConnected{0})},
        {"JoystickDisconnected", sf::Event(sf::Event::JoystickDisconnected{0})},
        {"TouchBegan", sf::Event(sf::Event::TouchBegan{0, inside})},
        {"TouchMoved", sf::Event(sf::Event::TouchMoved{0, inside})},
        {"TouchEnded", sf::Event(sf::Event::TouchEnded{0, inside})},
        {"SensorChanged", sf::Event(sf::Event::SensorChanged{sf::Sensor::Type::Accelerometer, sf::Vector3f()})},
    };
}

#else

namespace {

// The tag decides which union member a reader may look at, so the SFML 2 builders set it here and
// then fill only the member that belongs to it.
sf::Event ofType(sf::Event::EventType type) {
    sf::Event event{};
    event.type = type;
    return event;
}

// Pressed and released events share the union's key member, so the type alone tells them apart.
sf::Event key(sf::Event::EventType type, sf::Keyboard::Key code) {
    sf::Event event = ofType(type);
    event.key.code = code;
    return event;
}

// SFML 2 keeps the position as two separate integers, hence the copy by coordinate.
sf::Event button(sf::Event::EventType type, sf::Mouse::Button which, sf::Vector2i position) {
    sf::Event event = ofType(type);
    event.mouseButton.button = which;
    event.mouseButton.x = position.x;
    event.mouseButton.y = position.y;
    return event;
}

// Both wheels arrive as MouseWheelScrolled and differ only in the wheel field.
sf::Event wheel(sf::Mouse::Wheel which, float delta, sf::Vector2i position) {
    sf::Event event = ofType(sf::Event::MouseWheelScrolled);
    event.mouseWheelScroll.wheel = which;
    event.mouseWheelScroll.delta = delta;
    event.mouseWheelScroll.x = position.x;
    event.mouseWheelScroll.y = position.y;
    return event;
}

} // namespace

sf::Event closed() { return ofType(sf::Event::Closed); }
sf::Event focusLost() { return ofType(sf::Event::LostFocus); }
sf::Event focusGained() { return ofType(sf::Event::GainedFocus); }

sf::Event resized(sf::Vector2u size) {
    sf::Event event = ofType(sf::Event::Resized);
    event.size.width = size.x;
    event.size.height = size.y;
    return event;
}

sf::Event keyPressed(sf::Keyboard::Key code) { return key(sf::Event::KeyPressed, code); }
sf::Event keyReleased(sf::Keyboard::Key code) { return key(sf::Event::KeyReleased, code); }

sf::Event buttonPressed(sf::Mouse::Button which, sf::Vector2i position) {
    return button(sf::Event::MouseButtonPressed, which, position);
}

sf::Event buttonReleased(sf::Mouse::Button which, sf::Vector2i position) {
    return button(sf::Event::MouseButtonReleased, which, position);
}

sf::Event mouseMoved(sf::Vector2i position) {
    sf::Event event = ofType(sf::Event::MouseMoved);
    event.mouseMove.x = position.x;
    event.mouseMove.y = position.y;
    return event;
}

sf::Event wheelScrolled(float delta, sf::Vector2i position) {
    return wheel(sf::Mouse::VerticalWheel, delta, position);
}

// The text and the two wheel events are filled in. The others carry little more than their type,
// so a test can rely on the kind but not on a button, axis or finger.
std::vector<NamedEvent> otherEvents() {
    const sf::Vector2i inside(120, 45);
    sf::Event text = ofType(sf::Event::TextEntered);
    text.text.unicode = U'a';
    // SFML 2 sends this deprecated event beside MouseWheelScrolled for one turn of the vertical
    // wheel, so code that answered both would count the turn twice.
    sf::Event oldWheel = ofType(sf::Event::MouseWheelMoved);
    oldWheel.mouseWheel.delta = 1;
    oldWheel.mouseWheel.x = inside.x;
    oldWheel.mouseWheel.y = inside.y;
    return {
        {"TextEntered", text},
        {"HorizontalWheel", wheel(sf::Mouse::HorizontalWheel, 1, inside)},
        {"MouseWheelMoved", oldWheel},
        {"MouseEntered", ofType(sf::Event::MouseEntered)},
        {"MouseLeft", ofType(sf::Event::MouseLeft)},
        {"JoystickButtonPressed", ofType(sf::Event::JoystickButtonPressed)},
        {"JoystickButtonReleased", ofType(sf::Event::JoystickButtonReleased)},
        {"JoystickMoved", ofType(sf::Event::JoystickMoved)},
        {"JoystickConnected", ofType(sf::Event::JoystickConnected)},
        {"JoystickDisconnected", ofType(sf::Event::JoystickDisconnected)},
        {"TouchBegan", ofType(sf::Event::TouchBegan)},
        {"TouchMoved", ofType(sf::Event::TouchMoved)},
        {"TouchEnded", ofType(sf::Event::TouchEnded)},
        {"SensorChanged", ofType(sf::Event::SensorChanged)},
    };
}

#endif

// An event that does not translate is dropped here. Nothing is returned, so a test can tell a
// dropped event from a delivered one only by what the engine does.
void feed(const sf::Event& event) {
    mv::InputEvent input;
    if (mv::translateDesktopEvent(event, input))
        mv::deliverInputEvent(input);
}

} // namespace sfmlevents
