#ifndef MORVANE_BACKEND_TERMINAL_HELDKEYS_H
#define MORVANE_BACKEND_TERMINAL_HELDKEYS_H

#include "backend/InputEvent.h"

#include <deque>

namespace mv {

// Which keys count as held where the terminal reports presses only. A terminal repeats a held key
// at its own rate after its own delay; a key counts as held from its press while those repeats keep
// coming, and is released when they stop: firstHold after the press (longer than the usual
// repeat delays, 250 to 660 ms), repeatHold after each repeat (a few repeat periods, for a slow
// link). A tap is thus held for firstHold. Terminals repeat only the last key pressed, so a key
// held while another is pressed is released once its hold runs out.
//
// Where the terminal reports releases (the kitty protocol), each press holds its key until the
// release comes.
class HeldKeys {
public:
    static constexpr int FIRST_HOLD_MS = 700;
    static constexpr int REPEAT_HOLD_MS = 150;

    void setHolds(int firstHoldMs, int repeatHoldMs);

    // A press from a terminal without releases, at now (milliseconds on a steady clock): a
    // KEY_PRESS, the first one or a repeat.
    void press(Keyboard::Key key, long long now, std::deque<InputEvent>& events);
    // A press, repeat or release from a terminal that reports them.
    void reported(Keyboard::Key key, bool released, std::deque<InputEvent>& events);
    // Releases the keys whose hold has run out by now.
    void expire(long long now, std::deque<InputEvent>& events);
    // Releases every held key (focus lost, the terminal lent to the shell).
    void releaseAll(std::deque<InputEvent>& events);

private:
    static constexpr int KEY_COUNT = Keyboard::NUM0 + 1;
    // When each key's hold runs out; 0 for a key not held, -1 for one held until its release.
    long long m_until[KEY_COUNT] = {};
    int m_firstHold = FIRST_HOLD_MS;
    int m_repeatHold = REPEAT_HOLD_MS;
};

} // namespace mv

#endif
