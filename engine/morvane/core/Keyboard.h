#ifndef MORVANE_KEYBOARD_H
#define MORVANE_KEYBOARD_H

namespace mv {

enum KeyboardAction {
    UNDEFINED_KEYBOARD_ACTION = -1,
    KEY_PRESSED = 0,
    KEY_RELEASED = 1,
};

namespace Keyboard {

// The engine's own key codes, so that game code never sees the window library's.
enum Key {
    UNDEFINED_KEY = -1,
    SPACE, RETURN, ESCAPE, TAB,
    LEFTARROW, RIGHTARROW, UPARROW, DOWNARROW,
    PAUSE, MINUS, PLUS, TILDE, PERIOD, COMMA, SLASH,
    LEFTCONTROL, RIGHTCONTROL, LEFTSHIFT, RIGHTSHIFT,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    NUM1, NUM2, NUM3, NUM4, NUM5, NUM6, NUM7, NUM8, NUM9, NUM0,
};

} // namespace Keyboard

// The key codes' type by its short name.
using Key = Keyboard::Key;

} // namespace mv

#endif
