#ifndef MORVANE_TEXTALIGNMENT_H
#define MORVANE_TEXTALIGNMENT_H

namespace mv {

// Where a line of text stands against the position it is drawn at.
enum TextAlignment {
    // The first character at the position.
    ALIGN_LEFT = 0,
    // The middle character (of an even length, the one right of the middle) at the position, as
    // ViewObject centres its line.
    ALIGN_CENTER = 1,
    // The last character at the position.
    ALIGN_RIGHT = 2,
};

} // namespace mv

#endif
