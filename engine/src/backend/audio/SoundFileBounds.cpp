/*
 * Recognises a sound file by its leading tags and weighs the sample count it claims against its
 * size. The rounding in the bounds leans towards accepting a borderline claim.
 */
#include "backend/audio/SoundFileBounds.h"

#include <cstring>

namespace mv {

namespace {

constexpr std::uint64_t FLAC_MOST_FRAMES_PER_BLOCK = 65536;
constexpr std::uint64_t FLAC_LEAST_BLOCK_BYTES = 10;
constexpr std::uint64_t VORBIS_MOST_FRAMES_PER_BYTE = 4096;
// Formats a decoder may add: as much as any format here can carry.
constexpr std::uint64_t OTHER_MOST_FRAMES_PER_BYTE = 8192;

bool startsWith(const unsigned char* head, std::size_t length, std::size_t offset, const char* tag) {
    const std::size_t tagLength = std::strlen(tag);
    // The length is tested first, so a short head is never read past its end.
    return length >= offset + tagLength && std::memcmp(head + offset, tag, tagLength) == 0;
}

} // namespace

SoundFileKind soundFileKind(const unsigned char* head, std::size_t length) {
    // Bytes 4 to 7 hold the RIFF chunk's size and are skipped.
    if (startsWith(head, length, 0, "RIFF") && startsWith(head, length, 8, "WAVE"))
        return SoundFileKind::Wave;
    if (startsWith(head, length, 0, "fLaC"))
        return SoundFileKind::Flac;
    if (startsWith(head, length, 0, "OggS"))
        return SoundFileKind::OggVorbis;
    return SoundFileKind::Other;
}

bool sampleClaimFitsFile(SoundFileKind kind, std::uint64_t samples, unsigned int channels, std::uint64_t fileBytes) {
    if (channels == 0)
        return false;
    // Divisions rather than products, which could overflow for the claims that matter here.
    const std::uint64_t frames = samples / channels + (samples % channels != 0);
    switch (kind) {
    case SoundFileKind::Wave:
        return samples <= fileBytes;
    case SoundFileKind::Flac: {
        // For 42 bytes the limit is 42 / 10 + 1 = 5 blocks. A claim of 2^36 samples in 8 channels
        // is 2^33 frames, or 131072 blocks, and is refused.
        const std::uint64_t blocks = frames / FLAC_MOST_FRAMES_PER_BLOCK + (frames % FLAC_MOST_FRAMES_PER_BLOCK != 0);
        return blocks <= fileBytes / FLAC_LEAST_BLOCK_BYTES + 1;
    }
    case SoundFileKind::OggVorbis:
        // Rounded down: one byte admits up to 8191 frames.
        return frames / VORBIS_MOST_FRAMES_PER_BYTE <= fileBytes;
    case SoundFileKind::Other:
        break;
    }
    return frames / OTHER_MOST_FRAMES_PER_BYTE <= fileBytes;
}

} // namespace mv
