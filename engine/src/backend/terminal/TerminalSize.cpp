/*
 * Asks the kernel for a terminal's window size and words the complaint about one that is too
 * small.
 */
#include "backend/terminal/TerminalSize.h"

#include <sys/ioctl.h>

namespace mv {

TerminalSize TerminalSize::of(int fd) {
    struct winsize size {};
    if (ioctl(fd, TIOCGWINSZ, &size) != 0)
        return TerminalSize{};
    // A terminal may report 0 x 0 itself, which reads like a failure.
    return TerminalSize{size.ws_col, size.ws_row};
}

std::string terminalTooSmallMessage(const TerminalSize& found, const TerminalSize& needed) {
    return "The terminal is " + std::to_string(found.columns) + " x " + std::to_string(found.rows) +
           " characters; it must be at least " + std::to_string(needed.columns) + " x " +
           std::to_string(needed.rows) + ".";
}

} // namespace mv
