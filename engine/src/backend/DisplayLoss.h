#ifndef MORVANE_BACKEND_DISPLAYLOSS_H
#define MORVANE_BACKEND_DISPLAYLOSS_H

#include <string>

namespace mv {

// Why the window or the terminal went away while the program ran, in words for the person at
// the screen ("the connection to the X server at DISPLAY=:1 was lost"); empty while it is there.
// A back end sets it beside its one log line and then reports the device closed, so that the
// frame loop ends; the display hands it on to the program, which saves what it keeps and says so.
void setDisplayLoss(const std::string& reason);
void clearDisplayLoss();
const std::string& displayLoss();

} // namespace mv

#endif
