#ifndef MORVANE_BACKEND_OPENFAILURE_H
#define MORVANE_BACKEND_OPENFAILURE_H

#include <string>

namespace mv {

// Why the last back end that failed to open could not, in words for the person at the screen
// ("the X screen at DISPLAY=:1 has 8-bit colour, and the window needs 16 bits or more"), where
// the back end can say more than that it failed; empty otherwise. A back end sets it beside its
// one log line; the display clears it before each open and hands it on to the program.
void setOpenFailure(const std::string& reason);
void clearOpenFailure();
const std::string& openFailure();

// Why the window or the terminal went away while the program ran, in words for the person at
// the screen ("the connection to the X server at DISPLAY=:1 was lost"); empty while it is there.
// A back end sets it beside its one log line and then reports the device closed, so that the
// frame loop ends; the display clears it before each open and hands it on to the program, which
// saves what it keeps and says so.
void setDisplayLoss(const std::string& reason);
void clearDisplayLoss();
const std::string& displayLoss();

} // namespace mv

#endif
