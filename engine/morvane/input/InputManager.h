#ifndef MORVANE_INPUTMANAGER_H
#define MORVANE_INPUTMANAGER_H

#include <morvane/core/Manager.h>

namespace sf {
class Event;
}

namespace mv {

// Turns the back end's key and mouse events into engine events delivered to every object.
class InputManager : public Manager {
public:
    static InputManager& getInstance();
    ~InputManager() override;

    // -1 when the display cannot start.
    int startUp() override;
    void shutDown() override;

    // Handles every event waiting on the display's back end, in order.
    void pollInput();
    // Handles one event of the desktop window as pollInput would.
    void handleWindowEvent(const sf::Event& event);

private:
    InputManager();
};

} // namespace mv

#endif
