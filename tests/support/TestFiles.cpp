/*
 * Writes and reads the small files that tests work with: plain text, the engine's log, sprite
 * fixtures and a generated WAV tone. The log helpers read the whole of morvane.log again at each
 * call, so they see only what has reached the file by then. Sprite fixtures go through a real file
 * and ResourceManager, as a game's sprites would.
 */
#include "TestFiles.h"

#include <morvane/core/LogManager.h>
#include <morvane/resources/ResourceManager.h>

#include <algorithm>
#include <fstream>
#include <sstream>

namespace testfiles {

void writeFile(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
}

std::vector<std::string> readLines(const std::string& path) {
    std::vector<std::string> lines;
    std::ifstream in(path, std::ios::binary);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

std::vector<std::string> logLines() { return readLines("morvane.log"); }

bool logHas(const std::string& line) { return logCount(line) > 0; }

int logCount(const std::string& line) {
    const std::vector<std::string> lines = logLines();
    return static_cast<int>(std::count(lines.begin(), lines.end(), line));
}

std::string spriteText(int frames, int width, int height, int slowdown, const std::string& color,
                       const std::vector<std::string>& lines) {
    std::ostringstream text;
    text << frames << '\n' << width << '\n' << height << '\n' << slowdown << '\n' << color << '\n';
    for (const std::string& line : lines)
        text << line << '\n';
    return text.str();
}

int loadFilledSprite(const std::string& label, int frames, int width, int height, int slowdown, char fill) {
    // One line for each row of each frame: 3 frames of height 2 give 6 lines.
    std::vector<std::string> lines(static_cast<std::size_t>(frames * height), std::string(static_cast<std::size_t>(width), fill));
    const std::string path = label + "-fixture-spr.txt";
    writeFile(path, spriteText(frames, width, height, slowdown, "white", lines));
    return mv::ResourceManager::getInstance().loadSprite(path, label);
}

// A square wave that changes sign every 25 samples, so a period is 50 samples and the pitch 22050
// / 50 = 441 Hz. At 100 ms it has 2205 samples, or 4410 bytes of data.
void writeToneWav(const std::string& path, int milliseconds) {
    const int rate = 22050;
    const int samples = rate * milliseconds / 1000;
    std::ofstream out(path, std::ios::binary);
    // WAV numbers are little-endian, so the low byte goes out first whatever the machine's own
    // order.
    auto put32 = [&out](unsigned int v) { for (int i = 0; i < 4; ++i) out.put(static_cast<char>((v >> (8 * i)) & 0xff)); };
    auto put16 = [&out](unsigned int v) { for (int i = 0; i < 2; ++i) out.put(static_cast<char>((v >> (8 * i)) & 0xff)); };
    out << "RIFF";
    // The RIFF size leaves out its own eight-byte header: 4 for "WAVE", 24 for the format chunk
    // and 8 for the data header make 36.
    put32(36 + samples * 2);
    out << "WAVEfmt ";
    put32(16);
    put16(1);
    put16(1);
    put32(rate);
    put32(rate * 2);
    put16(2);
    put16(16);
    out << "data";
    put32(samples * 2);
    for (int i = 0; i < samples; ++i)
        put16(static_cast<unsigned int>(static_cast<short>((i / 25) % 2 ? 8000 : -8000)) & 0xffff);
}

std::string sourcePath(const std::string& relative) { return std::string(MORVANE_SOURCE_DIR) + "/" + relative; }

} // namespace testfiles
