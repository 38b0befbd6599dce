#ifndef MORVANE_BACKEND_AUDIO_SOUNDFILEBOUNDS_H
#define MORVANE_BACKEND_AUDIO_SOUNDFILEBOUNDS_H

#include <cstddef>
#include <cstdint>

namespace mv {

enum class SoundFileKind { Wave, Flac, OggVorbis, Other };

// The kind of sound file its first bytes announce (12 are enough).
SoundFileKind soundFileKind(const unsigned char* head, std::size_t length);

// Whether a file of this kind and size can hold the samples its header claims (all channels
// counted), by the most a byte of that format can carry: one sample for PCM WAV; for FLAC a
// frame of 65536 samples per channel in no fewer than 10 bytes; for Ogg Vorbis 4096 samples per
// channel a byte. Headers are trusted for what decoders allocate, so a claim past this bound is
// a lie about the file: a 42-byte FLAC may claim 2^36 samples.
bool sampleClaimFitsFile(SoundFileKind kind, std::uint64_t samples, unsigned int channels, std::uint64_t fileBytes);

} // namespace mv

#endif
