/*
 * Carries a key and the action on it as a plain pair of values; a new event holds the undefined
 * key and action until the setters fill them in.
 */
#include <morvane/world/EventKeyboard.h>

#include <morvane/core/Constants.h>

namespace mv {

EventKeyboard::EventKeyboard()
    : Event(&KEYBOARD_EVENT_TYPE), m_key(Keyboard::UNDEFINED_KEY), m_action(UNDEFINED_KEYBOARD_ACTION) {}
EventKeyboard::~EventKeyboard() = default;

Keyboard::Key EventKeyboard::getKey() const { return m_key; }
void EventKeyboard::setKey(Keyboard::Key key) { m_key = key; }
KeyboardAction EventKeyboard::getAction() const { return m_action; }
void EventKeyboard::setAction(KeyboardAction action) { m_action = action; }

} // namespace mv
