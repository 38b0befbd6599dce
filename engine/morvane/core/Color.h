#ifndef MORVANE_COLOR_H
#define MORVANE_COLOR_H

#include <string>

namespace mv {

// Held and passed as int: any value outside BLACK to WHITE is drawn white.
enum Color {
    // No colour of its own: an object so drawn takes its sprite's.
    UNDEFINED_COLOR = -1,
    BLACK = 0,
    RED = 1,
    GREEN = 2,
    YELLOW = 3,
    BLUE = 4,
    MAGENTA = 5,
    CYAN = 6,
    WHITE = 7,
    CUSTOM = 8,
};

// The colour a sprite file's colour line names: "black" to "white", or "cutom" for CUSTOM.
// Matching is exact and case-sensitive. Returns false for any other text.
bool colorFromWord(const std::string& word, int& color);

} // namespace mv

#endif
