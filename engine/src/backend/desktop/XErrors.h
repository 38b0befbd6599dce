#ifndef MORVANE_BACKEND_DESKTOP_XERRORS_H
#define MORVANE_BACKEND_DESKTOP_XERRORS_H

// Xlib's own name for a connection, declared here so that its macros stay out of this header.
struct _XDisplay;

namespace mv {

// The engine's own handlers for X errors, in place of Xlib's, which print to the terminal and
// end the process on the spot (status 1, nothing saved). A lost connection (the server ended, or
// another program had it close ours, as xkill does) and an error about the game's own window
// (another program destroyed it) are logged once and make the display lost (setDisplayLoss):
// the back end then reports the window closed and stops drawing, and the program ends as after
// a stop signal, saving what it keeps. Any other error is logged once for each kind and request,
// and the game goes on.
void catchXErrors();

// Lets the process run on after the connection is lost, where Xlib would end it: every later
// call on the connection does nothing. For each connection the engine or the window library
// draws through; a connection without it still ends the process, after the one log line.
void surviveLostConnection(_XDisplay* display);

// The game's window, whose errors mean it is gone; 0 for none.
void watchWindow(unsigned long window);

// Whether a connection or the window was lost since catchXErrors.
bool isDisplayLost();

} // namespace mv

#endif
