#ifndef MORVANE_BACKEND_WEB_WEBINPUTMAPPING_H
#define MORVANE_BACKEND_WEB_WEBINPUTMAPPING_H

#include <morvane/core/Keyboard.h>
#include <morvane/core/Mouse.h>

namespace mv {

// The engine key of a page's key event, from the event's `key` (what the key types on the
// player's layout) and `code` (where the key sits on the keyboard). Letters follow the layout, as
// on the desktop, so that an AZERTY player's A is A; everything else, digits and the keypad
// included, goes by position, since `key` cannot tell the keypad's minus from the main one.
// Null or unknown strings give UNDEFINED_KEY.
Keyboard::Key translateWebKey(const char* key, const char* code);

// The engine button of a mouse event's `button` (0 main, 1 middle, 2 secondary).
MouseButton translateWebButton(int button);

// Notches turned, positive away from the player, from a wheel event's `deltaY` and `deltaMode`
// (0 pixels, 1 lines, 2 pages).
float translateWebWheel(double deltaY, int deltaMode);

} // namespace mv

#endif
