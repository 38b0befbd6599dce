#ifndef MORVANE_BACKEND_DESKTOP_KEYTABLE_H
#define MORVANE_BACKEND_DESKTOP_KEYTABLE_H

#include <morvane/core/Keyboard.h>

#include <SFML/Window/Keyboard.hpp>

namespace mv {

// The engine key a window-library key stands for; UNDEFINED_KEY for keys the engine lacks.
Keyboard::Key translateKey(sf::Keyboard::Key key);


} // namespace mv

#endif
