#ifndef MORVANE_BACKEND_TERMINAL_TERMINALTYPE_H
#define MORVANE_BACKEND_TERMINAL_TERMINALTYPE_H

namespace mv {

// Whether the terminal type (TERM) can show a picture: ncurses must know its description, and the
// description must be able to move the cursor ("dumb" and the printing terminals cannot).
class TerminalType {
public:
    enum Fitness { USABLE, UNKNOWN, UNADDRESSABLE };

    // Reads the description for the terminal on fd and leaves none behind; the terminal itself is
    // left untouched.
    static Fitness check(int fd);
};

} // namespace mv

#endif
