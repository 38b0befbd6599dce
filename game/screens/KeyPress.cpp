/*
 * Matches an event against one key by type first, then by action and key; a failed cast counts as
 * no press.
 */
#include "screens/KeyPress.h"

#include <morvane/core/Constants.h>
#include <morvane/world/EventKeyboard.h>

#include <string>

bool isKeyPress(const mv::Event* event, mv::Keyboard::Key key) {
    if (event->getType() != mv::KEYBOARD_EVENT_TYPE)
        return false;
    const auto* keyboard = dynamic_cast<const mv::EventKeyboard*>(event);
    return keyboard && keyboard->getAction() == mv::KEY_PRESSED && keyboard->getKey() == key;
}
