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

    // Whether key presses and releases still reach the world while the game is paused (they do
    // not unless set): a game that pauses on a key needs that key to resume. The mouse never does.
    void setKeysHeardWhilePaused(bool heard);

private:
    InputManager();

    bool m_keysHeardWhilePaused;
    // The focus loss paused the game, so getting the focus back resumes it; a pause the game
    // made itself outlasts the focus going and coming back.
    bool m_pausedByFocus;
};

// A pixel position in the window as a position in screen cells, through the display's scaling
// of its picture into the window.
Vec2 pixelsToCells(int x, int y);

} // namespace mv

#endif
