/*
 * Decodes one mouse report into an input event. readNumber walks a cursor over the button code,
 * column and row, and the bits of the code then choose between a wheel turn, a motion and a
 * button. The caller's event is written only once the whole report has been accepted.
 */
#include "backend/terminal/MouseReport.h"

#include "backend/ButtonNumber.h"

namespace mv {

namespace {

constexpr int MOTION_BIT = 32;
constexpr int WHEEL_BIT = 64;
constexpr int EXTRA_BUTTONS_BIT = 128;
constexpr std::size_t MAX_DIGITS = 5;

// Reads one unsigned decimal number ending at the separator; false when there is none.
bool readNumber(const char*& cursor, const char* end, char separator, int& number) {
    number = 0;
    std::size_t digits = 0;
    while (cursor < end && *cursor >= '0' && *cursor <= '9') {
        // Five digits keep the number at 99999 or less, so it cannot overflow.
        if (++digits > MAX_DIGITS)
            return false;
        number = number * 10 + (*cursor - '0');
        ++cursor;
    }
    if (digits == 0 || cursor == end || *cursor != separator)
        return false;
    ++cursor;
    return true;
}

MouseButton buttonOf(int code) {
    return code & EXTRA_BUTTONS_BIT ? UNDEFINED_MOUSE_BUTTON : buttonNumbered(code & 3);
}

} // namespace

bool MouseReport::decode(const char* text, std::size_t length, int originColumn, int originRow, InputEvent& event) {
    // The shortest report, such as "0;1;1M", has six bytes.
    if (!text || length < 6 || length > MAX_LENGTH || !isFinal(text[length - 1]))
        return false;
    const char* cursor = text;
    const char* const last = text + length - 1;
    int code = 0;
    int column = 0;
    int row = 0;
    if (!readNumber(cursor, last, ';', code) || !readNumber(cursor, last, ';', column))
        return false;
    // The row runs up to the final byte, which readNumber takes as its separator.
    if (!readNumber(cursor, text + length, *last, row) || cursor != text + length)
        return false;
    if (column < 1 || row < 1)
        return false;

    const bool released = *last == 'm';
    InputEvent decoded;
    // With the origin at column 5, row 2, the report "0;11;6M" gives (5, 3). Left of or above the
    // picture the position is negative.
    decoded.position = Vec2(static_cast<float>(column - 1 - originColumn), static_cast<float>(row - 1 - originRow));
    if (code & WHEEL_BIT) {
        // Code 64 turns the wheel by 1 and 65 by -1; 66 and 67 are the sideways wheel.
        if (released || (code & 3) > 1)
            return false;
        decoded.kind = InputEvent::WHEEL_TURNED;
        decoded.wheelDelta = (code & 3) == 0 ? 1.0f : -1.0f;
    } else if (code & MOTION_BIT) {
        decoded.kind = InputEvent::POINTER_MOVED;
    } else {
        decoded.kind = released ? InputEvent::BUTTON_UP : InputEvent::BUTTON_DOWN;
        decoded.button = buttonOf(code);
    }
    event = decoded;
    return true;
}

} // namespace mv
