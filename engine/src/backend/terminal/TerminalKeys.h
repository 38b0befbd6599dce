#ifndef MORVANE_BACKEND_TERMINAL_TERMINALKEYS_H
#define MORVANE_BACKEND_TERMINAL_TERMINALKEYS_H

#include <morvane/core/Keyboard.h>

namespace mv {

// The engine's keys for what ncurses' wgetch returns: characters, and key codes for the sequences
// the terminal's description (and the back end, see TerminalInput) names.
class TerminalKeys {
public:
    // Codes the back end teaches ncurses for sequences terminal descriptions leave out, chosen far
    // above the codes ncurses hands out itself.
    static constexpr int MOUSE_REPORT = 0x7000;
    static constexpr int KEYPAD_MINUS = 0x7001;
    static constexpr int FOCUS_IN = 0x7002;
    static constexpr int FOCUS_OUT = 0x7003;

    // Letters of either case are their key, as the desktop's keys are; the digits above the
    // letters are NUM0 to NUM9. A terminal does not tell the main keyboard's minus from the
    // keypad's except in its keypad mode, so '-' is the main keyboard's key, UNDEFINED_KEY, as on
    // the desktop, and only KEYPAD_MINUS is MINUS. Anything not in the engine's table is
    // UNDEFINED_KEY.
    static Keyboard::Key fromCode(int code);
};

} // namespace mv

#endif
