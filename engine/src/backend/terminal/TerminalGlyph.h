#ifndef MORVANE_BACKEND_TERMINAL_TERMINALGLYPH_H
#define MORVANE_BACKEND_TERMINAL_TERMINALGLYPH_H

namespace mv {

// What one cell of the picture becomes in a terminal: a printable ASCII character in one of the
// terminal's eight colours, whose numbers are the engine's BLACK to WHITE. Cells that look alike
// compare equal, so that the screen diff sends only what the player would see change.
struct TerminalGlyph {
    char character = ' ';
    int color = 0;

    // Colours outside BLACK to WHITE (CUSTOM among them) are white. Control bytes draw nothing, as
    // on the desktop, and a BLACK character is invisible on its black background, so both are
    // blanks; bytes past ASCII have no portable glyph and show as '?'. Every blank is the same
    // blank, whatever colour it was drawn in.
    static TerminalGlyph of(char character, int color);

    bool isBlank() const { return character == ' '; }
    bool operator==(const TerminalGlyph& other) const { return character == other.character && color == other.color; }
    bool operator!=(const TerminalGlyph& other) const { return !(*this == other); }
};

} // namespace mv

#endif
