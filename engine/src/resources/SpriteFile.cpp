#include "resources/SpriteFile.h"

#include <morvane/core/Color.h>
#include <morvane/core/LogManager.h>

#include "core/RegularFile.h"
#include "core/VisibleText.h"

#include <cctype>
#include <climits>
#include <cstring>
#include <sstream>
#include <vector>

namespace mv {

namespace {

const char* const LOAD_CONTEXT = "ResourceManager::loadSprite";
const char* const CUT_MARK = "...";

// A carriage return before the newline belongs to the line end, not to the line.
bool readLine(std::istream& in, std::string& line) {
    if (!std::getline(in, line))
        return false;
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    return true;
}

// One reading of one file.
class SpriteFileReader {
public:
    explicit SpriteFileReader(std::istream& in) : m_in(in) {}

    std::unique_ptr<Sprite> read();

private:
    bool readHeaderInt(int& value, const char* missingWhat) {
        std::string line;
        if (!readLine(m_in, line)) {
            report("Error: Missing " + std::string(missingWhat) + ".");
            return false;
        }
        value = readLeadingInt(line);
        return true;
    }

    int readColor() {
        std::string line;
        if (!readLine(m_in, line)) {
            report("No color specified. Using default BLACK.");
            return BLACK;
        }
        int color = BLACK;
        if (!colorFromWord(line, color))
            reportQuoting("Unrecognized color: ", line, ". Using default BLACK.");
        return color;
    }

    void report(const std::string& problem) {
        LogManager::getInstance().logMessage("%s - %s", LOAD_CONTEXT, problem.c_str());
    }

    // The one place where a file's own bytes reach the log. They are shown as visible text, so
    // that a line of the file can neither break the log's lines nor drive the terminal showing
    // it, and shortened, marked "...", only when the whole message would not fit in a log line:
    // the cut then takes the end of the quote rather than the message's own words.
    void reportQuoting(const std::string& before, const std::string& quoted, const std::string& after) {
        const std::size_t lineLimit = static_cast<std::size_t>(LogManager::MAX_MESSAGE_LENGTH);
        const std::size_t fixed = std::strlen(LOAD_CONTEXT) + 3 + before.size() + after.size();
        const std::size_t room = fixed < lineLimit ? lineLimit - fixed : 0;
        std::string shown;
        if (appendVisibleText(shown, quoted.data(), quoted.size(), room) < quoted.size()) {
            const std::size_t markLength = std::strlen(CUT_MARK);
            shown.clear();
            appendVisibleText(shown, quoted.data(), quoted.size(), room > markLength ? room - markLength : 0);
            shown += CUT_MARK;
        }
        report(before + shown + after);
    }

    std::istream& m_in;
};

std::unique_ptr<Sprite> SpriteFileReader::read() {
    int frameCount = 0;
    int width = 0;
    int height = 0;
    int slowdown = 0;
    if (!readHeaderInt(frameCount, "frame count") || !readHeaderInt(width, "width") || !readHeaderInt(height, "height")
        || !readHeaderInt(slowdown, "slowdown factor"))
        return nullptr;
    const int color = readColor();

    if (frameCount < 0 || frameCount > MAX_SPRITE_FRAMES) {
        report("Error: Invalid frame count " + std::to_string(frameCount) + ".");
        return nullptr;
    }

    // The frames are read before the sprite sizes its slots, so a count the file cannot back up
    // never decides an allocation.
    std::vector<Frame> frames;
    std::string line;
    for (int frame = 1; frame <= frameCount; ++frame) {
        std::string text;
        for (int row = 0; row < height; ++row) {
            if (!readLine(m_in, line)) {
                report("Error: Missing frame data for frame " + std::to_string(frame) + ".");
                return nullptr;
            }
            text += line;
        }
        frames.emplace_back(width, height, std::move(text));
    }

    std::unique_ptr<Sprite> sprite(new Sprite(frameCount));
    sprite->setWidth(width);
    sprite->setHeight(height);
    sprite->setSlowdown(slowdown);
    sprite->setColor(color);
    for (Frame& frame : frames)
        sprite->pushFrame(std::move(frame));
    return sprite;
}

} // namespace

int readLeadingInt(const std::string& text) {
    std::size_t i = 0;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i])))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        negative = text[i++] == '-';
    long long value = 0;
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
    // Read whole, and only from a regular file: a FIFO in its place would block the start-up, a
    // link to /dev/zero would never end.
    std::vector<char> bytes;
    if (readRegularFile(fileName.c_str(), MAX_SPRITE_FILE_BYTES, bytes) != 0) {
        LogManager::getInstance().logMessage("%s - Error: Failed to open file: %s", LOAD_CONTEXT, fileName.c_str());
        return nullptr;
    }
    std::istringstream in(std::string(bytes.begin(), bytes.end()));
    return readSpriteFile(in);
}

std::unique_ptr<Sprite> readSpriteFile(std::istream& in) { return SpriteFileReader(in).read(); }

} // namespace mv
