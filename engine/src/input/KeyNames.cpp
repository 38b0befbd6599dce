/*
 * Looks up a key's log text by using its enum value as an index into a fixed table.
 */
#include "input/KeyNames.h"

namespace mv {

const char* keyLogName(Keyboard::Key key) {
    static const char* const names[] = {
        "SPACE", "RETURN", "ESCAPE", "TAB",
        "LEFT ARROW", "RIGHT ARROW", "UP ARROW", "DOWN ARROW",
        "PAUSE", "MINUS", "PLUS", "TILDE", "PERIOD", "COMMA", "SLASH",
        "LEFT CONTROL", "RIGHT CONTROL", "LEFT SHIFT", "RIGHT SHIFT",
        "F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10", "F11", "F12",
        "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M",
        "N", "O", "P", "Q", "R", "S", "T", "U", "V", "W", "X", "Y", "Z",
        "1", "2", "3", "4", "5", "6", "7", "8", "9", "0",
    };
    constexpr int count = static_cast<int>(sizeof(names) / sizeof(names[0]));
    // This checks the number of names, not their order: a key added in the middle of the enum
    // needs its name at the same place here.
    static_assert(count == Keyboard::NUM0 + 1, "one name per engine key");
    // Tested before indexing, so a value outside the enum's keys yields a printable name.
    if (key < 0 || key >= count)
        return "UNDEFINED";
    return names[key];
}

} // namespace mv
