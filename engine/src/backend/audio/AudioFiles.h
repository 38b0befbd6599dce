#ifndef MORVANE_BACKEND_AUDIO_AUDIOFILES_H
#define MORVANE_BACKEND_AUDIO_AUDIOFILES_H

#include "backend/audio/AudioFileStream.h"

#include <cstdint>
#include <vector>

namespace sf {
class InputSoundFile;
}

namespace mv {

struct DecodedSound {
    std::vector<std::int16_t> samples;
    unsigned int channelCount = 0;
    unsigned int sampleRate = 0;
};

// Audio files read through SFML's decoders with the engine's guards: only regular files open
// (AudioFileStream), and a file whose header claims more samples than its size could hold is
// refused before anything is decoded (SoundFileBounds). A file opens only in a layout that plays
// (ChannelFormat.h) and at a sample rate above zero. None of these throws.

// The whole sound, decoded into memory. False also when the file holds fewer samples than its
// header claims, or none; memory grows with what is decoded, never with the claim.
bool decodeSoundFile(const char* path, DecodedSound& sound);

// Opens the music for streaming: the decoder reads from the stream, which must outlive it.
bool openMusicFile(const char* path, AudioFileStream& stream, sf::InputSoundFile& decoder);

// For an output that plays nothing: whether the sound would decode, and the music's length in
// seconds (negative when it would not open), by the same rules as the two above.
bool soundFileDecodes(const char* path);
double musicFileSeconds(const char* path);

} // namespace mv

#endif
