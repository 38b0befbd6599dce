#include "backend/web/WebInputMapping.h"

#include "backend/ButtonNumber.h"

#include <cstring>

namespace mv {

namespace {

struct NamedKey {
    const char* code;
    // The event's `key` for the same key where that names it alone, so that a device that
    // reports no position (an on-screen keyboard) still works; null where it is ambiguous.
    const char* key;
    Keyboard::Key engineKey;
};

// Keys the engine has, other than letters and digits. Keys left out (the main keyboard's minus,
// the keypad's plus and digits, Backspace, the brackets, ...) have no engine key.
constexpr NamedKey NAMED_KEYS[] = {
    {"Space", " ", Keyboard::SPACE},
    {"Enter", "Enter", Keyboard::RETURN},
    {"NumpadEnter", nullptr, Keyboard::RETURN},
    {"Escape", "Escape", Keyboard::ESCAPE},
    {"Tab", "Tab", Keyboard::TAB},
    {"ArrowLeft", "ArrowLeft", Keyboard::LEFTARROW},
    {"ArrowRight", "ArrowRight", Keyboard::RIGHTARROW},
    {"ArrowUp", "ArrowUp", Keyboard::UPARROW},
    {"ArrowDown", "ArrowDown", Keyboard::DOWNARROW},
    {"Pause", "Pause", Keyboard::PAUSE},
    {"NumpadSubtract", nullptr, Keyboard::MINUS},
    {"Equal", nullptr, Keyboard::PLUS},
    {"Backquote", nullptr, Keyboard::TILDE},
    {"Period", nullptr, Keyboard::PERIOD},
    {"Comma", nullptr, Keyboard::COMMA},
    {"Slash", nullptr, Keyboard::SLASH},
    {"ControlLeft", nullptr, Keyboard::LEFTCONTROL},
    {"ControlRight", nullptr, Keyboard::RIGHTCONTROL},
    {"ShiftLeft", nullptr, Keyboard::LEFTSHIFT},
    {"ShiftRight", nullptr, Keyboard::RIGHTSHIFT},
    {"F1", "F1", Keyboard::F1},
    {"F2", "F2", Keyboard::F2},
    {"F3", "F3", Keyboard::F3},
    {"F4", "F4", Keyboard::F4},
    {"F5", "F5", Keyboard::F5},
    {"F6", "F6", Keyboard::F6},
    {"F7", "F7", Keyboard::F7},
    {"F8", "F8", Keyboard::F8},
    {"F9", "F9", Keyboard::F9},
    {"F10", "F10", Keyboard::F10},
    {"F11", "F11", Keyboard::F11},
    {"F12", "F12", Keyboard::F12},
};

bool equals(const char* a, const char* b) { return a && b && std::strcmp(a, b) == 0; }

// A one-character ASCII letter of either case, as the engine letter.
Keyboard::Key letterOf(const char* text) {
    if (!text || text[0] == '\0' || text[1] != '\0')
        return Keyboard::UNDEFINED_KEY;
    const char letter = text[0];
    if (letter >= 'a' && letter <= 'z')
        return static_cast<Keyboard::Key>(Keyboard::A + (letter - 'a'));
    if (letter >= 'A' && letter <= 'Z')
        return static_cast<Keyboard::Key>(Keyboard::A + (letter - 'A'));
    return Keyboard::UNDEFINED_KEY;
}

// "KeyA" to "KeyZ" and "Digit0" to "Digit9".
Keyboard::Key letterOrDigitAt(const char* code) {
    if (!code)
        return Keyboard::UNDEFINED_KEY;
    if (std::strncmp(code, "Key", 3) == 0) {
        const char letter = code[3];
        if (letter >= 'A' && letter <= 'Z' && code[4] == '\0')
            return static_cast<Keyboard::Key>(Keyboard::A + (letter - 'A'));
        return Keyboard::UNDEFINED_KEY;
    }
    if (std::strncmp(code, "Digit", 5) == 0) {
        const char digit = code[5];
        if (digit < '0' || digit > '9' || code[6] != '\0')
            return Keyboard::UNDEFINED_KEY;
        // The engine counts its digits from 1, with 0 after 9, as they lie on the keyboard.
        return digit == '0' ? Keyboard::NUM0 : static_cast<Keyboard::Key>(Keyboard::NUM1 + (digit - '1'));
    }
    return Keyboard::UNDEFINED_KEY;
}

} // namespace

Keyboard::Key translateWebKey(const char* key, const char* code) {
    const Keyboard::Key letter = letterOf(key);
    if (letter != Keyboard::UNDEFINED_KEY)
        return letter;
    const Keyboard::Key placed = letterOrDigitAt(code);
    if (placed != Keyboard::UNDEFINED_KEY)
        return placed;
    for (const NamedKey& named : NAMED_KEYS) {
        if (equals(code, named.code))
            return named.engineKey;
    }
    // Only a key that reports no position falls back on its name: one with a position the
    // engine lacks (the keypad's Enter excepted above) stays undefined.
    if (code && code[0] != '\0' && std::strcmp(code, "Unidentified") != 0)
        return Keyboard::UNDEFINED_KEY;
    for (const NamedKey& named : NAMED_KEYS) {
        if (equals(key, named.key))
            return named.engineKey;
    }
    return Keyboard::UNDEFINED_KEY;
}

MouseButton translateWebButton(int button) { return buttonNumbered(button); }

float translateWebWheel(double deltaY, int deltaMode) {
    // Browsers report one notch as 100 pixels or 3 lines; a page is taken as one notch.
    double notches = 0;
    switch (deltaMode) {
    case 0:
        notches = deltaY / 100.0;
        break;
    case 1:
        notches = deltaY / 3.0;
        break;
    case 2:
        notches = deltaY;
        break;
    default:
        return 0;
    }
    // The page counts down the page as positive; the engine counts away from the player.
    return deltaY == deltaY ? static_cast<float>(-notches) : 0.0f;
}

} // namespace mv
