#ifndef MORVANE_EVENTMOUSE_H
#define MORVANE_EVENTMOUSE_H

#include <morvane/core/Vec2.h>
#include <morvane/world/Event.h>
#include <morvane/core/Mouse.h>

namespace mv {

// A click or a movement of the pointer; the position is in screen cells.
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

private:
    MouseAction m_action;
    MouseButton m_button;
    Vec2 m_position;
};

} // namespace mv

#endif
