#ifndef MORVANE_BACKEND_TERMINAL_TERMINALRESTORE_H
#define MORVANE_BACKEND_TERMINAL_TERMINALRESTORE_H

#include <cstddef>
#include <termios.h>

namespace mv {

// Gives the terminal back from any way out, a signal handler's included: the modes found when the
// back end opened, the bytes that stop mouse reports, show the cursor and leave the alternate
// screen, and standard error with what was held of it (HeldErrorOutput). endwin cannot run in a signal handler, so this keeps everything it needs ready beforehand
// and uses only write(2) and tcsetattr.
class TerminalRestore {
public:
    // Remembers how to give the terminal on fd back; replaces what an earlier arm remembered. Only
    // this process restores: a child forked meanwhile (an audio trial, say) that dies leaves the
    // parent's screen alone.
    static void arm(int fd, const struct termios& modes, const char* undo, std::size_t length);
    // The terminal was given back the ordinary way.
    static void disarm();
    static bool isArmed();

    // Async-signal-safe. Does nothing when not armed, and restores at most once per arm.
    static void restoreNow();

    // Writes every byte, past interruptions; gives up when the terminal is gone. Async-signal-safe.
    static void writeAll(int fd, const char* bytes, std::size_t length);

    // Whether the signal's default action ends the program: SIGINT, SIGTERM, SIGHUP, SIGQUIT, the
    // faults, the user, timer, limit and pipe signals, and the real-time ones.
    static bool endsTheProgram(int signalNumber);

    // For each ending signal that nobody handles, installs a handler that restores the terminal and
    // lets the default action end the program, so that the shell sees the signal as it would have.
    // A signal the program handles itself (a frame loop that ends cleanly on SIGTERM) is left to
    // it. Installed before ncurses starts, these also keep ncurses' own SIGINT, SIGTERM and SIGTSTP
    // handlers out of the way: the first two exit with status 1, the last knows nothing of the
    // modes written past ncurses (the mouse's).
    //
    // Stops are caught too: SIGTSTP, where nobody handles it, gives the terminal back as it was
    // found before the process stops; SIGCONT (after SIGTSTP, or after a SIGSTOP that nobody can
    // catch) leaves word for the back end to take the terminal again (takeContinued).
    static void catchSignals();
    // Puts back what catchSignals replaced, where nobody has replaced it since.
    static void releaseSignals();

    // Whether SIGTSTP stops the process through this class's handler, as a shell's job control
    // expects of Control-Z.
    static bool catchesStops();
    // True once after each SIGCONT since the last call: the terminal's modes and screen may be the
    // shell's now.
    static bool takeContinued();
};

} // namespace mv

#endif
