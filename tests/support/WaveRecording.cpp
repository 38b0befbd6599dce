/*
 * Sets OpenAL Soft up, by a configuration file and the environment, to write its mix to a WAV
 * file, and reads the samples back out of it.
 */
#include "WaveRecording.h"

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace waverecording {

void recordTo(const std::string& file) {
    const std::string directory = std::filesystem::current_path().string();
    // The temporary stream closes at the end of the statement, so the file is complete before
    // ALSOFT_CONF names it.
    std::ofstream(directory + "/alsoft.conf")
        << "[general]\ndrivers=wave\nchannels=mono\nsample-type=int16\nfrequency=" << RECORDING_RATE
        << "\n[wave]\nfile=" << directory << "/" << file << "\n";
    // If set, this variable would override the drivers line in the file.
    unsetenv("ALSOFT_DRIVERS");
    setenv("ALSOFT_CONF", (directory + "/alsoft.conf").c_str(), 1);
}

std::vector<std::int16_t> recordedSamples(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<std::int16_t> samples;
    // The chunks after "RIFF....WAVE", each a tag and a little-endian size; the samples are "data".
    std::size_t at = 12;
    // Steps from chunk to chunk: a 16-byte format chunk at 12 leads to 12 + 8 + 16 = 36. Without a
    // "data" chunk the walk runs off the end and no samples are read.
    while (at + 8 <= bytes.size() && std::memcmp(&bytes[at], "data", 4) != 0) {
        std::uint32_t size = 0;
        for (int i = 3; i >= 0; --i)
            size = (size << 8) | static_cast<unsigned char>(bytes[at + 4 + static_cast<std::size_t>(i)]);
        at += 8 + size;
    }
    for (at += 8; at + 2 <= bytes.size(); at += 2)
        samples.push_back(static_cast<std::int16_t>(static_cast<unsigned char>(bytes[at])
                                                    | (static_cast<unsigned char>(bytes[at + 1]) << 8)));
    return samples;
}

} // namespace waverecording
