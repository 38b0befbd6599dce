#ifndef MORVANE_BACKEND_TERMINAL_CONTROLSEQUENCE_H
#define MORVANE_BACKEND_TERMINAL_CONTROLSEQUENCE_H

#include <morvane/core/Keyboard.h>

#include <cstddef>

namespace mv {

// What a terminal means by one control sequence it sends, from the bytes after "ESC [" up to and
// including the final byte: a key in the legacy forms ("A", "15~", "1;5A") or in the kitty
// keyboard protocol's ("97u", "97;1:3u", "1;1:2A": code, modifiers and event type), a focus
// report ("I", "O"), the kitty protocol's answer to its query ("?0u"), or a device attributes
// answer ("?62;22c"). Mouse reports ("<...") are MouseReport's.
struct ControlSequence {
    enum Kind { KEY, FOCUS_GAINED, FOCUS_LOST, KITTY_ANSWER, DEVICE_ANSWER, UNKNOWN };
    // The kitty protocol's event types; keys in the legacy forms are presses.
    enum Action { PRESS = 1, REPEAT = 2, RELEASE = 3 };

    Kind kind = UNKNOWN;
    Keyboard::Key key = Keyboard::UNDEFINED_KEY;
    Action action = PRESS;
    // Whether the sequence named its event type, as only the kitty protocol does.
    bool hasAction = false;
    // Control held with the key (kitty reports Control-C and Control-Z this way).
    bool control = false;
    // The character the key is, for control's meaning: 'c' for Control-C; 0 for keys without one.
    int character = 0;

    static ControlSequence decode(const char* text, std::size_t length);
    // The key a final letter names, in "ESC [ x" and in "ESC O x" alike: the arrows, F1 to F4.
    static Keyboard::Key letterKey(int final);

    // Whether a byte may stand inside a control sequence, and whether it ends one.
    static bool isInner(int byte) { return byte >= 0x20 && byte <= 0x3f; }
    static bool isFinal(int byte) { return byte >= 0x40 && byte <= 0x7e; }
};

} // namespace mv

#endif
