#ifndef MORVANE_TESTS_SFML_EVENTS_H
#define MORVANE_TESTS_SFML_EVENTS_H

#include <SFML/Window/Event.hpp>

#include <vector>

// SFML window events as a window would deliver them, for feeding the engine's input path; built
// the same way whichever SFML major the engine is built against (a tagged union in SFML 2, a
// variant in SFML 3). Pointer positions are window pixels.
namespace sfmlevents {

sf::Event closed();
sf::Event focusLost();
sf::Event focusGained();
sf::Event resized(sf::Vector2u size);
sf::Event keyPressed(sf::Keyboard::Key key);
sf::Event keyReleased(sf::Keyboard::Key key);
sf::Event buttonPressed(sf::Mouse::Button button, sf::Vector2i position);
sf::Event buttonReleased(sf::Mouse::Button button, sf::Vector2i position);
sf::Event mouseMoved(sf::Vector2i position);
// The vertical wheel, delta notches away from the player.
sf::Event wheelScrolled(float delta, sf::Vector2i position);

struct NamedEvent {
    const char* name;
    sf::Event event;
};

// One event of every other kind the window delivers (text, the horizontal wheel, the pointer
// entering and leaving, joysticks, touch, sensors, and what only one SFML major has), each
// named for a failure message.
std::vector<NamedEvent> otherEvents();

// Hands the event to the engine's input as the desktop window's polling would: mapped through
// the open window's letterbox, or an unscaled window's when none is open.
void feed(const sf::Event& event);

} // namespace sfmlevents

#endif
