#ifndef MORVANE_RESOURCES_SPRITEFILE_H
#define MORVANE_RESOURCES_SPRITEFILE_H

#include <morvane/resources/Sprite.h>

#include <istream>
#include <memory>
#include <string>

namespace mv {

// The most frames a sprite file may declare. Beyond it the header is taken as corrupt; below it the
// frames are still read before any frame slot is allocated, so only what the file really holds is.
constexpr int MAX_SPRITE_FRAMES = 100000;
// A sprite file larger than this is refused unread.
constexpr std::size_t MAX_SPRITE_FILE_BYTES = 16u << 20;

// Reads a sprite file: frame count, width, height and slowdown lines, a colour word, then the
// frames, height lines each. Writes one log line per problem and returns null when the file
// cannot give a sprite; the lines do not repeat the file's name, which the caller knows and
// logs with its own failure. The label is left for the caller to set.
std::unique_ptr<Sprite> readSpriteFile(const std::string& fileName);

// The same from a stream already open.
std::unique_ptr<Sprite> readSpriteFile(std::istream& in);

// Reads an integer the way atoi does (blanks, a sign, digits; 0 without digits), clamped to the
// int range instead of overflowing.
int readLeadingInt(const std::string& text);

} // namespace mv

#endif
