/*
 * Turns a picture written as text into a sprite in two passes. The first splits the text into
 * lines and frames and finds the widest line and the highest frame; the second pads each frame to
 * that size, so that its cells match the row-by-row indexing of Frame::draw.
 */
#include "resources/SpriteText.h"

#include <morvane/resources/Frame.h>

#include <algorithm>
#include <vector>

namespace mv {

std::unique_ptr<Sprite> spriteFromText(const std::string& text, int color, int slowdown) {
    std::size_t begin = !text.empty() && text.front() == '\n' ? 1 : 0;
    // The size test keeps a lone newline from being dropped twice.
    std::size_t end = text.size() > begin && text.back() == '\n' ? text.size() - 1 : text.size();
    if (begin >= end)
        return nullptr;

    std::vector<std::vector<std::string>> frames(1);
    std::size_t width = 0;
    std::size_t height = 0;
    // "ab\n\nc" gives two frames, 2 wide and 1 high, the second padded to "c ".
    while (begin <= end) {
        std::size_t lineEnd = text.find('\n', begin);
        if (lineEnd == std::string::npos || lineEnd > end)
            lineEnd = end;
        const std::string line = text.substr(begin, lineEnd - begin);
        if (line.empty()) {
            // Several empty lines in a row still make a single break.
            if (!frames.back().empty())
                frames.emplace_back();
        } else {
            frames.back().push_back(line);
            width = std::max(width, line.size());
            height = std::max(height, frames.back().size());
        }
        begin = lineEnd + 1;
    }
    // An empty line at the end has opened a frame that got no lines.
    if (frames.back().empty())
        frames.pop_back();
    // Lines of very different lengths would make far more cells than the text has characters.
    if (frames.empty() || width * height * frames.size() > MAX_SPRITE_TEXT_CELLS)
        return nullptr;

    auto sprite = std::make_unique<Sprite>(static_cast<int>(frames.size()));
    sprite->setWidth(static_cast<int>(width));
    sprite->setHeight(static_cast<int>(height));
    sprite->setColor(color);
    sprite->setSlowdown(slowdown);
    for (const std::vector<std::string>& lines : frames) {
        std::string cells;
        cells.reserve(width * height);
        for (std::size_t row = 0; row < height; ++row) {
            const std::string line = row < lines.size() ? lines[row] : std::string();
            cells += line;
            cells.append(width - line.size(), ' ');
        }
        sprite->pushFrame(Frame(static_cast<int>(width), static_cast<int>(height), cells));
    }
    return sprite;
}

} // namespace mv
