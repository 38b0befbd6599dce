#ifndef SHARKGAME_KEYPRESS_H
#define SHARKGAME_KEYPRESS_H

#include <morvane/core/Keyboard.h>

namespace mv {
class Event;
}

// Whether the event is a press (not a release) of the key.
bool isKeyPress(const mv::Event* event, mv::Keyboard::Key key);

#endif
