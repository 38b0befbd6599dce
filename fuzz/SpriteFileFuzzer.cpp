// libFuzzer target for the sprite file reader: arbitrary bytes read as a sprite file, then every
// frame of what loaded drawn into the display's cell recorder, with no window. Besides what the
// sanitizers catch, it stops on a log line or a drawn cell that must never be.
#include <morvane/core/Constants.h>
#include <morvane/core/LogManager.h>
#include <morvane/display/DisplayManager.h>
#include <morvane/resources/Animation.h>

#include "resources/SpriteFile.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

const std::string LOADER = "ResourceManager::loadSprite - ";
const std::string DRAWING = "Frame::draw - ";
const std::string COLOUR_LINE = LOADER + "Unrecognized color: ";

std::vector<mv::DrawnCell> cells;

[[noreturn]] void fail(const std::string& what) {
    std::fprintf(stderr, "sprite fuzzer: %s\n", what.c_str());
    std::abort();
}

bool startsWith(const std::string& text, const std::string& prefix) { return text.compare(0, prefix.size(), prefix) == 0; }

// A frame draws its text row by row, as far as the text goes and no further than its area.
void checkFrameDrawing(const mv::Frame& frame, int color) {
    cells.clear();
    frame.draw(mv::Vec2(80, 24), color);
    const std::string text = frame.getText();
    const long long area = frame.getWidth() > 0 && frame.getHeight() > 0
                               ? static_cast<long long>(frame.getWidth()) * frame.getHeight()
                               : 0;
    const std::size_t drawable = static_cast<std::size_t>(std::min<long long>(area, static_cast<long long>(text.size())));
    if (cells.size() > static_cast<std::size_t>(area) || cells.size() < drawable)
        fail("a frame drew " + std::to_string(cells.size()) + " cells for " + std::to_string(drawable) + " characters");
    for (std::size_t k = 0; k < cells.size(); ++k)
        if (cells[k].character != (k < drawable ? text[k] : ' '))
            fail("cell " + std::to_string(k) + " is not the frame's character");
}

void checkAnimation(mv::Sprite& sprite) {
    mv::Animation animation;
    animation.setSprite(&sprite);
    for (int draw = 0; draw < 4; ++draw) {
        animation.draw(mv::Vec2(3.5f, 7));
        if (animation.getIndex() < 0 || animation.getIndex() > std::max(sprite.getFrameCount() - 1, 0))
            fail("the animation left its sprite's frames");
    }
}

// One line a message, within the length limit, every line the reader's or the drawing's own, and
// the colour line, the one line that quotes the file, with no raw control byte.
void checkLog() {
    std::ifstream log(mv::LOG_FILE, std::ios::binary);
    std::string line;
    while (std::getline(log, line)) {
        if (line.size() > static_cast<std::size_t>(mv::LogManager::MAX_MESSAGE_LENGTH))
            fail("a log line of " + std::to_string(line.size()) + " characters");
        if (!startsWith(line, LOADER) && !startsWith(line, DRAWING))
            fail("a log line that is not the reader's: " + line.substr(0, 80));
        if (!startsWith(line, COLOUR_LINE))
            continue;
        for (const char byte : line)
            if (static_cast<unsigned char>(byte) < 0x20 || byte == '\x7f')
                fail("a raw control byte in the colour line: " + line.substr(0, 80));
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    mv::DisplayManager::getInstance().setCellRecorder(&cells);
    // The log is read back after each input, when it is closed; flushing every line would only
    // slow the search.
    mv::LogManager::getInstance().setAutoFlush(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Each input starts an empty log, so that its lines are checked alone.
    mv::LogManager& log = mv::LogManager::getInstance();
    log.shutDown();
    if (log.startUp() != 0)
        fail("cannot write " + mv::LOG_FILE);

    std::istringstream file(std::string(reinterpret_cast<const char*>(data), size));
    std::unique_ptr<mv::Sprite> sprite = mv::readSpriteFile(file);
    if (sprite) {
        if (sprite->getFrameCount() < 0)
            fail("a negative frame count");
        for (int i = 0; i < sprite->getFrameCount(); ++i)
            checkFrameDrawing(sprite->getFrame(i), sprite->getColor());
        checkAnimation(*sprite);
    }
    log.shutDown();
    checkLog();
    return 0;
}
