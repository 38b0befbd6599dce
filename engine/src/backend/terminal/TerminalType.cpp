/*
 * Looks the terminal type up in terminfo and sorts it by whether it can move the cursor.
 */
#include "backend/terminal/TerminalType.h"

#include <curses.h>
#include <term.h>

namespace mv {

TerminalType::Fitness TerminalType::check(int fd) {
    int found = 0;
    if (setupterm(nullptr, fd, &found) != OK || found != 1)
        return UNKNOWN;
    const char* move = tigetstr("cup");
    // Null means absent, -1 not a string capability.
    const bool addressable = move && move != reinterpret_cast<const char*>(-1);
    del_curterm(cur_term);
    return addressable ? USABLE : UNADDRESSABLE;
}

} // namespace mv
