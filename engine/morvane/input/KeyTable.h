#ifndef MORVANE_KEYTABLE_H
#define MORVANE_KEYTABLE_H

#include <morvane/core/Keyboard.h>

#include <SFML/Window/Keyboard.hpp>

namespace mv {

// The engine key a window-library key stands for; UNDEFINED_KEY for keys the engine lacks.
Keyboard::Key translateKey(sf::Keyboard::Key key);

// How a press of the key is written in the log after "Key Pressed ", e.g. "LEFT ARROW" or "7".
const char* keyLogName(Keyboard::Key key);

} // namespace mv

#endif
