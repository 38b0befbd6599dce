#ifndef MORVANE_EVENTMOUSE_H
#define MORVANE_EVENTMOUSE_H

#include <morvane/core/Mouse.h>
#include <morvane/core/Vec2.h>
#include <morvane/world/Event.h>

namespace mv {

// A click or a movement of the pointer (and, where a game asks for them, a button's release or
// a turn of the wheel); the position is in screen cells.
class EventMouse : public Event {
public:
    EventMouse();
    ~EventMouse() override;

    MouseAction getAction() const;
    void setAction(MouseAction action);
    MouseButton getButton() const;
    void setButton(MouseButton button);
    Vec2 getPosition() const;
    void setPosition(Vec2 position);
    // For WHEEL: the notches turned, positive away from the player; 0 for every other action.
    float getWheelDelta() const;
    void setWheelDelta(float delta);

private:
    MouseAction m_action;
    MouseButton m_button;
    Vec2 m_position;
    float m_wheelDelta;
};

} // namespace mv

#endif
