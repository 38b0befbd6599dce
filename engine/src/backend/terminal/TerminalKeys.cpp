/*
 * Translates one wgetch result into an engine key. Letters, digits 1 to 9 and function keys are
 * computed as offsets into the Keyboard enumeration, and the rest goes through a table.
 */
#include "backend/terminal/TerminalKeys.h"

#include <curses.h>

namespace mv {

Keyboard::Key TerminalKeys::fromCode(int code) {
    // The offsets need A to Z, NUM1 to NUM9 and F1 to F12 to be consecutive in Keyboard: 'c' and
    // 'C' both give A + 2, and KEY_F(3) gives F1 + 2.
    if (code >= 'a' && code <= 'z')
        return static_cast<Keyboard::Key>(Keyboard::A + (code - 'a'));
    if (code >= 'A' && code <= 'Z')
        return static_cast<Keyboard::Key>(Keyboard::A + (code - 'A'));
    if (code >= '1' && code <= '9')
        return static_cast<Keyboard::Key>(Keyboard::NUM1 + (code - '1'));
    if (code >= KEY_F(1) && code <= KEY_F(12))
        return static_cast<Keyboard::Key>(Keyboard::F1 + (code - KEY_F(1)));
    switch (code) {
    case '0':
        return Keyboard::NUM0;
    case ' ':
        return Keyboard::SPACE;
    // Enter arrives as a carriage return or a line feed depending on the terminal's input modes,
    // and as KEY_ENTER from some keypads.
    case '\r':
    case '\n':
    case KEY_ENTER:
        return Keyboard::RETURN;
    case 27:
        return Keyboard::ESCAPE;
    case '\t':
        return Keyboard::TAB;
    case KEY_LEFT:
        return Keyboard::LEFTARROW;
    case KEY_RIGHT:
        return Keyboard::RIGHTARROW;
    case KEY_UP:
        return Keyboard::UPARROW;
    case KEY_DOWN:
        return Keyboard::DOWNARROW;
    case KEYPAD_MINUS:
        return Keyboard::MINUS;
    case '=':
    case '+':
        return Keyboard::PLUS;
    case '`':
    case '~':
        return Keyboard::TILDE;
    case '.':
        return Keyboard::PERIOD;
    case ',':
        return Keyboard::COMMA;
    case '/':
        return Keyboard::SLASH;
    default:
        return Keyboard::UNDEFINED_KEY;
    }
}

} // namespace mv
