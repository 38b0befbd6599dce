#ifndef MORVANE_INPUTMANAGER_H
#define MORVANE_INPUTMANAGER_H

#include <morvane/core/Keyboard.h>
#include <morvane/core/Manager.h>
#include <morvane/core/Mouse.h>
#include <morvane/core/Vec2.h>

namespace mv {

// Turns the back end's key and mouse events into engine events delivered to every object, and
// keeps what is held down for games that would rather ask.
class InputManager : public Manager {
public:
    static InputManager& getInstance();
    ~InputManager() override;

    // -1 when the display cannot start. Turns key repeat off unless the game asked for it.
    int startUp() override;
    void shutDown() override;

    // Handles every event waiting on the display's back end, in order.
    void pollInput();

    // Whether the key, or the button, is held down: pressed and not released since. Losing the
    // keyboard focus lets go of everything, since the releases go to another window.
    bool isKeyDown(Keyboard::Key key) const;
    bool isMouseButtonDown(MouseButton button) const;
    // Whether the key was pressed in the last pollInput (this frame's input), even when released
    // again in the same frame: a tap, for code that reads keys once a frame (a frame hook).
    bool wasKeyPressed(Keyboard::Key key) const;
    // Where the pointer was last reported, in screen cells; (0, 0) before it was.
    Vec2 getMousePosition() const;

    // Off unless a game asks: a held key gives one press and, later, one release. On, the back
    // end repeats a held key's press event, as a text field would.
    void setKeyRepeat(bool repeat);
    bool getKeyRepeat() const;
    // Whether key presses and releases still reach the world while the game is paused (they do
    // not unless set): a game that pauses on a key needs that key to resume. The mouse never does.
    void setKeysHeardWhilePaused(bool heard);
    // Off unless a game asks: only clicks and moves are broadcast. On, a button's release is an
    // EventMouse RELEASED and a turn of the wheel one WHEEL, with the notches turned.
    void setMouseReleasesAndWheel(bool broadcast);
    bool getMouseReleasesAndWheel() const;

private:
    InputManager();
};

} // namespace mv

#endif
