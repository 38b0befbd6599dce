#ifndef MORVANE_INPUT_KEYNAMES_H
#define MORVANE_INPUT_KEYNAMES_H

#include <morvane/core/Keyboard.h>

namespace mv {

// How a press of the key is written in the log after "Key Pressed ", e.g. "LEFT ARROW" or "7".
const char* keyLogName(Keyboard::Key key);

} // namespace mv

#endif
