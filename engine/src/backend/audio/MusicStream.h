#ifndef MORVANE_BACKEND_AUDIO_MUSICSTREAM_H
#define MORVANE_BACKEND_AUDIO_MUSICSTREAM_H

#include "backend/audio/AudioFileStream.h"

#include <AL/al.h>
#include <SFML/Audio/InputSoundFile.hpp>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace mv {

// A music file played through one OpenAL source from a queue of buffers, which update() refills
// with the samples that follow, decoded from the file as they are needed. It has no thread of
// its own: the frame loop's update is its only clock, so the queue holds more than the longest
// frame lasts, and a lost output can never set it spinning. Every call needs the output's
// context current (OpenAlOutput::select).
class MusicStream {
public:
    // A queue of 12 buffers of an eighth of a second each: 1.5 s of music ahead of what is heard,
    // so a frame of a second still finds a third of a second left, and each 33 ms frame decodes
    // about one buffer in four.
    static constexpr int BUFFER_COUNT = 12;
    static constexpr unsigned int BUFFERS_PER_SECOND = 8;

    MusicStream();
    ~MusicStream();

    MusicStream(const MusicStream&) = delete;
    MusicStream& operator=(const MusicStream&) = delete;

    // False when the file does not open as music (AudioFiles.h) or OpenAL gives no source and
    // buffers for it.
    bool open(const char* path);

    // From the start, whatever played before; a looped stream starts over at its end.
    void play(bool loop);
    void stop();

    // From play until stopped, or, played once, until its last sample has been heard.
    bool isPlaying() const;

    // Gives the buffers that have been heard the samples that follow, and starts the source
    // again should the queue have run dry in a frame longer than it lasts.
    void update();

private:
    void rewind();
    void seekToStart();
    void queueFreeBuffers();
    // The samples that follow, into m_samples; as many as fill a buffer unless the end came first.
    std::size_t decodeNext();
    // Reads no further than the file's end: SFML 3's readers complain on stderr of every read
    // that finds nothing left.
    std::uint64_t readUpToEnd(std::int16_t* samples, std::uint64_t room);

    AudioFileStream m_file;
    sf::InputSoundFile m_decoder;
    ALuint m_source;
    ALuint m_buffers[BUFFER_COUNT];
    ALuint m_free[BUFFER_COUNT];
    int m_freeCount;
    std::vector<std::int16_t> m_samples;
    ALenum m_format;
    ALsizei m_sampleRate;
    unsigned int m_channelCount;
    std::uint64_t m_position;
    // Where the samples end, once known: the header's count, or where a file shorter than its
    // header claims was found to end. A header may also leave it unknown.
    std::uint64_t m_end;
    bool m_endKnown;
    bool m_playing;
    bool m_looping;
    // Everything up to the end, played once, has been queued.
    bool m_ended;
};

} // namespace mv

#endif
