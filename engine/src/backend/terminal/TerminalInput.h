#ifndef MORVANE_BACKEND_TERMINAL_TERMINALINPUT_H
#define MORVANE_BACKEND_TERMINAL_TERMINALINPUT_H

#include "backend/InputEvent.h"
#include "backend/terminal/HeldKeys.h"

#include <deque>
#include <string>

namespace mv {

// Turns what the terminal sends into the engine's events, reading through the current ncurses
// screen: ncurses decodes the key sequences its terminal description names when they arrive
// whole; this reads the rest (mouse reports, focus reports, the kitty keyboard protocol's keys,
// sequences no description knows) and every sequence that arrives in pieces.
//
// A lone Escape byte may be the Escape key or the first piece of a sequence split by a slow link
// (ESC, a pause, "[<35;10;5M"). It is taken for the key only once ESCAPE_WAIT_MS pass with nothing
// after it, a wait long enough for the gaps of an SSH link (vim and tmux wait about as long); where
// the terminal speaks the kitty protocol the key comes as a sequence of its own, at once, and a
// lone Escape byte is never the key.
//
// Keys are held as HeldKeys says: until their release where the terminal reports releases (the
// kitty protocol), otherwise while the terminal's repeats keep coming. Control-C, which the raw
// terminal passes on as a byte instead of a signal, asks the program to end (CLOSED), as a window's
// close button does; Control-Z asks for the process to be suspended (Notices::suspend).
class TerminalInput {
public:
    static constexpr int ESCAPE_WAIT_MS = 200;
    // A sequence begun but never finished (a link that dropped its end) is dropped after this.
    static constexpr int SEQUENCE_GIVE_UP_MS = 1000;

    // What the bytes said beside the player's keys and mouse.
    struct Notices {
        bool resized = false;
        // Control-Z.
        bool suspend = false;
        // The terminal answered the kitty protocol's query: it speaks the protocol.
        bool kittyAnswered = false;
        // The last focus report read: 1 gained, -1 lost, 0 none.
        int focus = 0;
    };

    // Teaches the current screen the mouse report's introducer, the focus reports and the
    // sequences that the usual descriptions leave out (arrows in cursor mode, the keypad's minus in
    // keypad mode).
    void teachKeys();

    // Where the picture's top-left cell lies on the terminal, so that mouse positions are in the
    // picture's cells.
    void setOrigin(int column, int row);

    // Keys come as the kitty protocol reports them: presses, repeats and releases.
    void setKittyKeys(bool on) { m_kitty = on; }
    void setHolds(int firstHoldMs, int repeatHoldMs) { m_held.setHolds(firstHoldMs, repeatHoldMs); }

    // Reads everything waiting at now (milliseconds on a steady clock) and appends the events it
    // makes, releases of keys whose hold ran out and an Escape whose wait is over included.
    Notices read(std::deque<InputEvent>& events, long long now);
    // Whether bytes read so far wait for more before they mean anything (a lone Escape, a piece
    // of a sequence).
    bool isWaiting() const { return !m_sequence.empty(); }
    // Releases every key held.
    void releaseKeys(std::deque<InputEvent>& events) { m_held.releaseAll(events); }
    // Forgets what an earlier terminal sent: the sequence begun, the keys held, the protocol.
    void forget();

private:
    void take(int code, long long now, std::deque<InputEvent>& events, Notices& notices);
    void continueSequence(int code, long long now, std::deque<InputEvent>& events, Notices& notices);
    void finishSequence(long long now, std::deque<InputEvent>& events, Notices& notices);
    void pressKey(Keyboard::Key key, long long now, std::deque<InputEvent>& events);

    int m_originColumn = 0;
    int m_originRow = 0;
    bool m_kitty = false;
    // The bytes of the sequence being read, its Escape first; empty when none is.
    std::string m_sequence;
    long long m_sequenceStart = 0;
    HeldKeys m_held;
};

} // namespace mv

#endif
