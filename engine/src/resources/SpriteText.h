#ifndef MORVANE_RESOURCES_SPRITETEXT_H
#define MORVANE_RESOURCES_SPRITETEXT_H

#include <morvane/resources/Sprite.h>

#include <memory>
#include <string>

namespace mv {

// The most cells a sprite made from text may have, its frames together.
constexpr std::size_t MAX_SPRITE_TEXT_CELLS = 1u << 22;

// A sprite from a picture written in the program: its lines separated by newlines, its frames by
// an empty line; one newline at the very start and one at the very end are dropped, so that a raw
// string literal may open and close on lines of its own. The sprite is as wide as the longest
// line and as high as the highest frame, shorter ones filled out with spaces. Null when the
// text holds no character to draw, or would make more than MAX_SPRITE_TEXT_CELLS cells.
std::unique_ptr<Sprite> spriteFromText(const std::string& text, int color, int slowdown);

} // namespace mv

#endif
