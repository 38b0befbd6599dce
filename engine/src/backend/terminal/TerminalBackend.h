#ifndef MORVANE_BACKEND_TERMINAL_TERMINALBACKEND_H
#define MORVANE_BACKEND_TERMINAL_TERMINALBACKEND_H

#include "backend/Backend.h"
#include "backend/CellGrid.h"
#include "backend/terminal/ScreenDiff.h"
#include "backend/terminal/TerminalInput.h"
#include "backend/terminal/TerminalSize.h"

#include <cstdio>
#include <deque>
#include <string>
#include <termios.h>
#include <unistd.h>
#include <vector>

// ncurses' screen, named here without its header and its macros.
struct screen;

namespace mv {

// The picture drawn in the terminal the program runs in, through ncurses: the alternate screen with
// the cursor hidden, each cell of the frame on the nearest terminal cell in the terminal's colours
// on black, the picture centred when the terminal is larger. Only cells whose look changed are
// written, and ncurses sends only what differs from the screen it knows. Keys and the mouse (SGR
// reports with motion) come back as the engine's events; see TerminalInput.
//
// The terminal is given back as it was found by close, at exit, on the signals that end the
// program, and around a stop (SIGTSTP or Control-Z gives it back, and after SIGCONT it is taken
// again and the picture drawn anew; see TerminalRestore). open fails when the terminal cannot hold
// the picture, or cannot move its cursor (TERM=dumb); when it shrinks below that during play, the
// back end sends FOCUS_LOST and shows how large it must be, then FOCUS_GAINED once it is large
// enough again. Focus reports (mode 1004) pause the game the same way while the terminal's window
// is not the player's. A terminal that hangs up (its input ends, its output fails) ends the
// program as SIGHUP does, whether or not SIGHUP arrives (requestStop).
//
// Where the terminal speaks the kitty keyboard protocol (it answers the query open sends), keys
// are asked for with their repeats and releases, and Escape comes unambiguous; see TerminalInput
// and HeldKeys for the others.
class TerminalBackend : public Backend {
public:
    // The terminal on the given descriptors (a pseudo-terminal in tests); the process's own by default.
    explicit TerminalBackend(int inputFd = STDIN_FILENO, int outputFd = STDOUT_FILENO);
    ~TerminalBackend() override;
    TerminalBackend(const TerminalBackend&) = delete;
    TerminalBackend& operator=(const TerminalBackend&) = delete;

    const char* getName() const override { return "terminal"; }

    int open(const BackendSettings& settings) override;
    void close() override;
    bool isOpen() const override { return m_screen != nullptr; }

    void present(const CellFrame& frame) override;
    bool pollEvent(InputEvent& event) override;

    // The process's audio device: the desktop's sound where an output opens, silence otherwise.

    // The terminal's size as the last open or resize found it; with getNeededSize and
    // terminalTooSmallMessage, what a program prints when open fails for want of room.
    TerminalSize getFoundSize() const { return m_found; }
    TerminalSize getNeededSize() const { return m_needed; }
    // Whether the terminal is too small for the picture now (play is paused meanwhile).
    bool isTooSmall() const { return m_tooSmall; }
    // Whether the terminal answered the kitty keyboard protocol's query, so that keys come with
    // their releases.
    bool speaksKittyKeys() const { return m_kitty; }
    // Whether the terminal reported that its window lost the player's attention (focus reports).
    bool isUnfocused() const { return !m_focused; }
    // Whether bytes read so far wait for more before they mean anything (a lone Escape, a piece
    // of a sequence); the next poll may make events of them.
    bool isWaitingForInput() const { return m_input.isWaiting(); }
    // Whether the terminal hung up; nothing is drawn or read after that.
    bool hasHungUp() const { return m_hungUp; }

    // How long a key counts as held after its press and after each repeat where the terminal
    // reports no releases (HeldKeys: 700 and 150 ms by default); for a terminal whose repeat delay
    // is longer than usual.
    void setKeyHold(int firstHoldMs, int repeatHoldMs) { m_input.setHolds(firstHoldMs, repeatHoldMs); }

private:
    void fail(const char* reason);
    void configureScreen();
    void fitToTerminal();
    void drawGrid();
    void drawSizeNotice();
    void armRestore();
    void updatePause();
    bool checkHangUp();
    bool takeTerminalBack();
    void suspend();
    void startKittyKeys();

    int m_inputFd;
    int m_outputFd;
    std::FILE* m_in;
    std::FILE* m_out;
    ::screen* m_screen;
    struct termios m_foundModes;
    // The modes play runs in, put back after a stop.
    struct termios m_playModes;
    std::string m_undo;
    std::string m_takeBack;

    TerminalSize m_needed;
    TerminalSize m_found;
    bool m_tooSmall;
    bool m_focused;
    bool m_paused;
    bool m_kitty;
    bool m_hungUp;
    // Stopped or continued in the background: the shell has the terminal.
    bool m_lent;
    int m_originColumn;
    int m_originRow;

    CellGrid m_grid;
    ScreenDiff m_diff;
    std::vector<ScreenDiff::Change> m_changes;
    TerminalInput m_input;
    std::deque<InputEvent> m_events;
};

// A terminal back end for the display to open; the caller owns it.
Backend* createTerminalBackend();

// Gives the terminal back at once, from anywhere a signal handler included (async-signal-safe).
// For a handler that ends the program itself; a handler that only asks the frame loop to stop
// needs nothing, since close and the exit path restore the terminal.
void restoreTerminalNow();

} // namespace mv

#endif
