#ifndef MORVANE_WAVE_RECORDING_H
#define MORVANE_WAVE_RECORDING_H

#include <cstdint>
#include <string>
#include <vector>

// What a test process plays, written to a file by OpenAL Soft's wave driver, which mixes in real
// time as a sound card would.
namespace waverecording {

// Points OpenAL Soft at its wave driver, writing mono 16-bit samples at 22050 Hz to the file in
// the working directory, through an alsoft.conf there. Must come before the process's first
// OpenAL call: OpenAL Soft reads its configuration once.
void recordTo(const std::string& file);

// The samples of such a recording, once the output has closed; empty when there is none.
std::vector<std::int16_t> recordedSamples(const std::string& file);

constexpr int RECORDING_RATE = 22050;

} // namespace waverecording

#endif
