#ifndef MORVANE_CRAFTED_SOUNDS_H
#define MORVANE_CRAFTED_SOUNDS_H

#include <cstdint>
#include <string>

// Sound files made byte by byte, with headers that tell the truth or lie about their length.
namespace craftedsounds {

// A 16-bit PCM WAV at 22050 Hz holding dataBytes of silence behind a header whose data chunk
// claims claimedDataBytes (a writer that could not seek back, such as sox on a pipe, leaves
// 0x7FFFF000 there).
void writeWav(const std::string& path, std::uint32_t claimedDataBytes, std::uint32_t dataBytes,
              unsigned int channels = 1);

// A mono 16-bit FLAC at 44100 Hz of silence in `blocks` frames of 65535 samples each, every one
// a constant subframe of 13 bytes: as tightly as FLAC packs anything. Its STREAMINFO claims
// claimedSamples (36 bits; 0 leaves the length unknown).
void writeSilentFlac(const std::string& path, int blocks, std::uint64_t claimedSamples);

constexpr int FLAC_BLOCK_SAMPLES = 65535;

} // namespace craftedsounds

#endif
