#ifndef MORVANE_TEST_FILES_H
#define MORVANE_TEST_FILES_H

#include <string>
#include <vector>

namespace testfiles {

// Writes the text to a file in the test's working directory.
void writeFile(const std::string& path, const std::string& text);

// The lines of a file, without their newlines; empty when it cannot be read.
std::vector<std::string> readLines(const std::string& path);

// The log lines written so far by this process.
std::vector<std::string> logLines();

// Whether some log line equals the text exactly.
bool logHas(const std::string& line);

// How many log lines equal the text exactly.
int logCount(const std::string& line);

// A sprite file: the header lines, then the frames' lines one after another.
std::string spriteText(int frames, int width, int height, int slowdown, const std::string& color,
                       const std::vector<std::string>& lines);

// Writes a sprite file of the given size whose every frame is filled with one character, and
// loads it under the label. Returns the ResourceManager's result.
int loadFilledSprite(const std::string& label, int frames, int width, int height, int slowdown = 1,
                     char fill = '#');

// Writes a short mono 16-bit WAV tone that the audio library can load.
void writeToneWav(const std::string& path, int milliseconds = 100);

// A path inside the source tree.
std::string sourcePath(const std::string& relative);

} // namespace testfiles

#endif
