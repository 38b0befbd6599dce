#ifndef MORVANE_BACKEND_AUDIO_AUDIOFILES_H
#define MORVANE_BACKEND_AUDIO_AUDIOFILES_H

#include "backend/audio/AudioFileStream.h"

#include <SFML/Audio/Music.hpp>
#include <SFML/Config.hpp>

#include <cstdint>
#include <vector>

#if SFML_VERSION_MAJOR >= 3
#include <SFML/Audio/SoundChannel.hpp>
#endif

namespace mv {

struct DecodedSound {
    std::vector<std::int16_t> samples;
    unsigned int channelCount = 0;
    unsigned int sampleRate = 0;
#if SFML_VERSION_MAJOR >= 3
    std::vector<sf::SoundChannel> channelMap;
#endif
};

// Audio files read through SFML's decoders with the engine's guards: only regular files open
// (AudioFileStream), and a file whose header claims more samples than its size could hold is
// refused before anything is decoded (SoundFileBounds). None of these throws.

// The whole sound, decoded into memory. False also when the file holds fewer samples than its
// header claims, or none, as SFML's own loader judges; memory grows with what is decoded, never
// with the claim.
bool decodeSoundFile(const char* path, DecodedSound& sound);

// Opens the music to stream from the stream, which must outlive it.
bool openMusicFile(const char* path, AudioFileStream& stream, sf::Music& music);

// For an output that plays nothing: whether the sound would decode, and the music's length in
// seconds (negative when it would not open), by the same rules as the two above.
bool soundFileDecodes(const char* path);
double musicFileSeconds(const char* path);

} // namespace mv

#endif
