#ifndef MORVANE_BACKEND_TERMINAL_TERMINALSIZE_H
#define MORVANE_BACKEND_TERMINAL_TERMINALSIZE_H

#include <string>

namespace mv {

// A terminal's size in character cells.
struct TerminalSize {
    int columns = 0;
    int rows = 0;

    // Whether a picture of the needed size fits in a terminal of this one.
    bool holds(const TerminalSize& needed) const { return columns >= needed.columns && rows >= needed.rows; }

    // The size of the terminal on the descriptor; 0 x 0 when it is not a terminal.
    static TerminalSize of(int fd);
};

// One line naming both sizes, for the log, for standard error and for the screen:
// "The terminal is 80 x 24 characters; it must be at least 160 x 48."
std::string terminalTooSmallMessage(const TerminalSize& found, const TerminalSize& needed);

} // namespace mv

#endif
