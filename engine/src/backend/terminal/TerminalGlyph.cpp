/*
 * Reduces a cell to what a terminal can show, settling the blanks first.
 */
#include "backend/terminal/TerminalGlyph.h"

#include <morvane/core/Color.h>

namespace mv {

TerminalGlyph TerminalGlyph::of(char character, int color) {
    // Where char is signed, a byte such as 0xe9 would be negative and pass for a control byte.
    const unsigned char byte = static_cast<unsigned char>(character);
    if (byte <= ' ' || byte == 0x7f || color == BLACK)
        return TerminalGlyph{' ', BLACK};
    const char shown = byte > 0x7f ? '?' : character;
    return TerminalGlyph{shown, color >= BLACK && color <= WHITE ? color : WHITE};
}

} // namespace mv
