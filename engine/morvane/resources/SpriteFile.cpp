/*
 * Reads a sprite from a text file: four header lines with the frame count, width, height and
 * slowdown, a colour line, then the rows of each frame. A missing header or row logs one line and
 * gives null, while a missing or unknown colour is only logged. The sprite is built last, once all
 * its frames have been read.
 */
#include <morvane/resources/SpriteFile.h>

#include <morvane/display/Color.h>
#include <morvane/core/LogManager.h>

#include <cctype>
#include <climits>
#include <fstream>
#include <vector>

namespace mv {

namespace {

const char* const LOAD_CONTEXT = "ResourceManager::loadSprite";

// A carriage return before the newline belongs to the line end, not to the line.
bool readLine(std::istream& in, std::string& line) {
    if (!std::getline(in, line))
        return false;
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    return true;
}

// Only a missing line fails; a line without leading digits is accepted as 0.
bool readHeaderInt(std::istream& in, int& value, const char* missingWhat) {
    std::string line;
    if (!readLine(in, line)) {
        LogManager::getInstance().logMessage("%s - Error: Missing %s.", LOAD_CONTEXT, missingWhat);
        return false;
    }
    value = readLeadingInt(line);
    return true;
}

int readColor(std::istream& in) {
    LogManager& log = LogManager::getInstance();
    std::string line;
    if (!readLine(in, line)) {
        log.logMessage("%s - No color specified. Using default BLACK.", LOAD_CONTEXT);
        return BLACK;
    }
    int color = BLACK;
    if (!colorFromWord(line, color))
        log.logMessage("%s - Unrecognized color: %s. Using default BLACK.", LOAD_CONTEXT, line.c_str());
    return color;
}

} // namespace

int readLeadingInt(const std::string& text) {
    std::size_t i = 0;
    // The cast matters because isspace and isdigit are undefined for negative char values.
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i])))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        negative = text[i++] == '-';
    long long value = 0;
    // Holding the value at INT_MAX + 1 keeps a long run of digits from overflowing, yet leaves
    // room for INT_MIN: "-2147483648" converts exactly, and "99999999999" ends as INT_MAX.
    for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i) {
        value = value * 10 + (text[i] - '0');
        if (value > static_cast<long long>(INT_MAX) + 1)
            value = static_cast<long long>(INT_MAX) + 1;
    }
    if (negative)
        value = -value;
    if (value > INT_MAX)
        return INT_MAX;
    return static_cast<int>(value);
}

std::unique_ptr<Sprite> readSpriteFile(const std::string& fileName) {
    LogManager& log = LogManager::getInstance();
    std::ifstream in(fileName, std::ios::binary);
    if (!in) {
        log.logMessage("%s - Error: Failed to open file: %s", LOAD_CONTEXT, fileName.c_str());
        return nullptr;
    }

    int frameCount = 0;
    int width = 0;
    int height = 0;
    int slowdown = 0;
    // The order of the calls is the order of the lines in the file, and the first missing line
    // stops the rest.
    if (!readHeaderInt(in, frameCount, "frame count") || !readHeaderInt(in, width, "width")
        || !readHeaderInt(in, height, "height") || !readHeaderInt(in, slowdown, "slowdown factor"))
        return nullptr;
    const int color = readColor(in);

    if (frameCount < 0 || frameCount > MAX_SPRITE_FRAMES) {
        log.logMessage("%s - Error: Invalid frame count %d.", LOAD_CONTEXT, frameCount);
        return nullptr;
    }

    // The frames are read before the sprite sizes its slots, so a count the file cannot back up
    // never decides an allocation.
    std::vector<Frame> frames;
    std::string line;
    for (int frame = 1; frame <= frameCount; ++frame) {
        std::string text;
        for (int row = 0; row < height; ++row) {
            if (!readLine(in, line)) {
                log.logMessage("%s - Error: Missing frame data for frame %d.", LOAD_CONTEXT, frame);
                return nullptr;
            }
            // Rows are joined without a separator, as Frame::draw expects: with width 3, "abc" and
            // "def" become "abcdef", and row 1, column 1 is index 1 * 3 + 1 = 4, the 'e'.
            text += line;
        }
        frames.emplace_back(width, height, std::move(text));
    }

    // The loop above either read exactly frameCount frames or returned, so there is a slot for
    // each and pushFrame drops none.
    std::unique_ptr<Sprite> sprite(new Sprite(frameCount));
    sprite->setWidth(width);
    sprite->setHeight(height);
    sprite->setSlowdown(slowdown);
    sprite->setColor(color);
    for (Frame& frame : frames)
        sprite->pushFrame(std::move(frame));
    return sprite;
}

} // namespace mv
