#ifndef MORVANE_BACKEND_TERMINAL_TERMINALINPUT_H
#define MORVANE_BACKEND_TERMINAL_TERMINALINPUT_H

#include "backend/InputEvent.h"

#include <deque>
#include <string>

namespace mv {

// Turns what the terminal sends into the engine's events, reading through the current ncurses
// screen: ncurses decodes the key sequences (and waits its ESCDELAY to tell a lone Escape from the
// start of one); this adds the mouse reports, which ncurses reads only in the form the terminal's
// description names, and sequences no description knows.
//
// A terminal reports presses only, so every key gives KEY_PRESS followed at once by KEY_RELEASE,
// and a held key repeats at the terminal's own rate. Control-C, which the raw terminal passes on as
// a byte instead of a signal, asks the program to end (CLOSED), as a window's close button does.
class TerminalInput {
public:
    // Teaches the current screen the mouse report's introducer and the sequences that the usual
    // descriptions leave out (arrows in cursor mode, the keypad's minus in keypad mode).
    void teachKeys();

    // Where the picture's top-left cell lies on the terminal, so that mouse positions are in the
    // picture's cells.
    void setOrigin(int column, int row);

    // Reads everything waiting and appends the events it makes; true when the terminal changed size.
    bool read(std::deque<InputEvent>& events);

private:
    void addKey(Keyboard::Key key, std::deque<InputEvent>& events);
    void readEscape(std::deque<InputEvent>& events);
    // False when the report is still incomplete: the rest is read with the next call.
    bool readReport(std::deque<InputEvent>& events);

    int m_originColumn = 0;
    int m_originRow = 0;
    bool m_readingReport = false;
    std::string m_report;
};

} // namespace mv

#endif
