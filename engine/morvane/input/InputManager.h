#ifndef MORVANE_INPUTMANAGER_H
#define MORVANE_INPUTMANAGER_H

#include <morvane/core/Manager.h>
#include <morvane/core/Vec2.h>

#include <SFML/Window/Event.hpp>

namespace mv {

// Turns the window's key and mouse events into engine events delivered to every object.
class InputManager : public Manager {
public:
    static InputManager& getInstance();
    ~InputManager() override;

    // -1 when the display has no window.
    int startUp() override;
    void shutDown() override;

    // Handles every event waiting on the display's window, in order.
    void pollInput();
    // Handles one window event as pollInput would.
    void handleWindowEvent(const sf::Event& event);

private:
    InputManager();
};

// A pixel position in the window as a position in screen cells, through the display's scaling
// of its picture into the window.
Vec2 pixelsToCells(int x, int y);

} // namespace mv

#endif
