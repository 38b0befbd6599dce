#ifndef MORVANE_BACKEND_TERMINAL_MOUSEREPORT_H
#define MORVANE_BACKEND_TERMINAL_MOUSEREPORT_H

#include "backend/InputEvent.h"

#include <cstddef>

namespace mv {

// The terminal's mouse reports in the SGR form (mode 1006) with motion (mode 1003): after the
// introducer "ESC [ <" come "button;column;row", 1-based, and 'M' for a press or a motion, 'm' for
// a release. The button number carries the button in its low two bits, shift, meta and control in
// 4, 8 and 16, motion in 32, the wheel in 64 and the extra buttons in 128.
class MouseReport {
public:
    // The longest report worth reading: three numbers of up to five digits, two separators and the
    // final byte. Anything longer is noise, read past and dropped.
    static constexpr std::size_t MAX_LENGTH = 18;

    // Whether a byte ends a report.
    static bool isFinal(char byte) { return byte == 'M' || byte == 'm'; }

    // Decodes the bytes after the introducer, final byte included, into an event at the screen
    // cell (column - 1, row - 1) less the picture's origin on the terminal. False for a report that
    // is malformed or means nothing to the engine (a sideways wheel, a wheel "release").
    static bool decode(const char* text, std::size_t length, int originColumn, int originRow, InputEvent& event);
};

} // namespace mv

#endif
