/*
 * Carries one mouse action with its button, position and wheel movement. A new event starts with
 * an undefined action and button and a wheel delta of 0. Each setter changes its own field alone
 * and checks nothing against the others.
 */
#include <morvane/world/EventMouse.h>

#include <morvane/core/Constants.h>

namespace mv {

EventMouse::EventMouse()
    : Event(&MOUSE_EVENT_TYPE), m_action(UNDEFINED_MOUSE_ACTION), m_button(UNDEFINED_MOUSE_BUTTON), m_position(), m_wheelDelta(0) {}
EventMouse::~EventMouse() = default;

MouseAction EventMouse::getAction() const { return m_action; }
void EventMouse::setAction(MouseAction action) { m_action = action; }
MouseButton EventMouse::getButton() const { return m_button; }
void EventMouse::setButton(MouseButton button) { m_button = button; }
Vec2 EventMouse::getPosition() const { return m_position; }
void EventMouse::setPosition(Vec2 position) { m_position = position; }
float EventMouse::getWheelDelta() const { return m_wheelDelta; }
void EventMouse::setWheelDelta(float delta) { m_wheelDelta = delta; }

} // namespace mv
