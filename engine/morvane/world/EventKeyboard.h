#ifndef MORVANE_EVENTKEYBOARD_H
#define MORVANE_EVENTKEYBOARD_H

#include <morvane/core/Keyboard.h>
#include <morvane/world/Event.h>

namespace mv {

// A key pressed or released in the window.
class EventKeyboard : public Event {
public:
    EventKeyboard();
    ~EventKeyboard() override;

    Keyboard::Key getKey() const;
    void setKey(Keyboard::Key key);
    KeyboardAction getAction() const;
    void setAction(KeyboardAction action);

private:
    Keyboard::Key m_key;
    KeyboardAction m_action;
};

} // namespace mv

#endif
