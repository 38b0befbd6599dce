/*
 * Streams a music file through one OpenAL source. play() rewinds, fills the free buffers and
 * starts the source; each update() takes back the heard buffers, refills them and queues them
 * again. m_free and m_freeCount form a stack of the buffers outside the queue. Samples go from the
 * decoder through readUpToEnd() and decodeNext() into m_samples, and from there into a buffer.
 * play() has no effect until open() has succeeded.
 */
#include "backend/audio/MusicStream.h"

#include "backend/audio/AudioFiles.h"
#include "backend/audio/ChannelFormat.h"

#include <algorithm>

namespace mv {

namespace {

// A buffer's length in sample frames, bounded so that a header's sample rate cannot make one
// too short to fill or too long to hold.
constexpr unsigned int LEAST_BUFFER_FRAMES = 1024;
constexpr unsigned int MOST_BUFFER_FRAMES = 32768;

} // namespace

MusicStream::MusicStream()
    : m_file(), m_decoder(), m_source(0), m_buffers(), m_free(), m_freeCount(0), m_samples(), m_format(AL_NONE),
      m_sampleRate(0), m_channelCount(0), m_position(0), m_end(0), m_endKnown(false), m_playing(false),
      m_looping(false), m_ended(false) {}

MusicStream::~MusicStream() {
    // A buffer still queued on a source cannot be deleted, so the source is emptied and deleted
    // first.
    if (m_source) {
        alSourceStop(m_source);
        alSourcei(m_source, AL_BUFFER, 0);
        alDeleteSources(1, &m_source);
    }
    if (m_buffers[0])
        alDeleteBuffers(BUFFER_COUNT, m_buffers);
}

bool MusicStream::open(const char* path) {
    if (m_source || !openMusicFile(path, m_file, m_decoder))
        return false;
    m_channelCount = m_decoder.getChannelCount();
    m_sampleRate = static_cast<ALsizei>(m_decoder.getSampleRate());
    m_format = channelFormat(m_channelCount);
    m_end = m_decoder.getSampleCount();
    // A count of 0 means the end is unknown until a read finds it.
    m_endKnown = m_end > 0;
    // At 44100 Hz this gives 44100 / 8 = 5512 frames, or 11024 samples in stereo; at 4000 Hz the
    // 500 frames are raised to 1024.
    const unsigned int frames =
        std::min(std::max(m_decoder.getSampleRate() / BUFFERS_PER_SECOND, LEAST_BUFFER_FRAMES), MOST_BUFFER_FRAMES);
    m_samples.resize(static_cast<std::size_t>(frames) * m_channelCount);

    alGetError();
    alGenBuffers(BUFFER_COUNT, m_buffers);
    if (alGetError() != AL_NO_ERROR) {
        // A first name of 0 tells the destructor there are no buffers to delete.
        m_buffers[0] = 0;
        return false;
    }
    alGenSources(1, &m_source);
    if (alGetError() != AL_NO_ERROR) {
        m_source = 0;
        return false;
    }
    std::copy(m_buffers, m_buffers + BUFFER_COUNT, m_free);
    m_freeCount = BUFFER_COUNT;
    return true;
}

void MusicStream::play(bool loop) {
    if (!m_source)
        return;
    rewind();
    m_looping = loop;
    m_playing = true;
    queueFreeBuffers();
    alSourcePlay(m_source);
}

void MusicStream::stop() {
    if (!m_source)
        return;
    m_playing = false;
    alSourceStop(m_source);
    // Buffer 0 drops the whole queue, heard or not, so every buffer is free again.
    alSourcei(m_source, AL_BUFFER, 0);
    std::copy(m_buffers, m_buffers + BUFFER_COUNT, m_free);
    m_freeCount = BUFFER_COUNT;
}

bool MusicStream::isPlaying() const {
    if (!m_playing)
        return false;
    // Ran dry before the end: the next update starts it again.
    if (!m_ended)
        return true;
    ALint state = AL_STOPPED;
    alGetSourcei(m_source, AL_SOURCE_STATE, &state);
    return state == AL_PLAYING;
}

void MusicStream::update() {
    if (!m_playing)
        return;
    ALint heard = 0;
    alGetSourcei(m_source, AL_BUFFERS_PROCESSED, &heard);
    // Keeps the names taken back within m_free: with 9 already free, at most 3 more.
    heard = std::min(heard, BUFFER_COUNT - m_freeCount);
    if (heard > 0) {
        alSourceUnqueueBuffers(m_source, heard, m_free + m_freeCount);
        m_freeCount += heard;
    }
    queueFreeBuffers();

    ALint state = AL_STOPPED;
    alGetSourcei(m_source, AL_SOURCE_STATE, &state);
    if (state == AL_PLAYING)
        return;
    // A source that ran dry starts again on the buffers queued above; with every buffer free, the
    // music is over.
    if (m_freeCount < BUFFER_COUNT)
        alSourcePlay(m_source);
    else
        m_playing = false;
}

void MusicStream::rewind() {
    stop();
    seekToStart();
    m_ended = false;
}

void MusicStream::queueFreeBuffers() {
    while (m_freeCount > 0 && !m_ended) {
        const std::size_t samples = decodeNext();
        if (samples == 0)
            return;
        const ALuint buffer = m_free[m_freeCount - 1];
        alGetError();
        alBufferData(buffer, m_format, m_samples.data(), static_cast<ALsizei>(samples * sizeof(std::int16_t)),
                     m_sampleRate);
        alSourceQueueBuffers(m_source, 1, &buffer);
        if (alGetError() != AL_NO_ERROR)
            return;
        --m_freeCount;
    }
}

std::size_t MusicStream::decodeNext() {
    // A short looped file may start over several times in one buffer: with 11024 samples to fill
    // and 5000 in the file, the reads give 5000, 5000 and 1024.
    std::size_t filled = 0;
    bool rewound = false;
    while (filled < m_samples.size()) {
        const std::uint64_t got = readUpToEnd(m_samples.data() + filled, m_samples.size() - filled);
        if (got > 0) {
            filled += static_cast<std::size_t>(got);
            rewound = false;
            continue;
        }
        // A file cut inside a sample frame: the part frame is dropped, so the channels stay in
        // their places when the music starts over.
        filled -= filled % m_channelCount;
        // A file that gives nothing even from its start (no samples, or none that decode)
        // ends here rather than being rewound for ever.
        if (!m_looping || rewound) {
            m_ended = true;
            break;
        }
        seekToStart();
        rewound = true;
    }
    return filled;
}

void MusicStream::seekToStart() {
    m_decoder.seek(std::uint64_t{0});
    m_position = 0;
}

std::uint64_t MusicStream::readUpToEnd(std::int16_t* samples, std::uint64_t room) {
    // Clamping m_position to m_end keeps the subtraction from wrapping. With m_end 10000 and
    // m_position 9000, a room of 4000 is cut to 1000.
    const std::uint64_t wanted = m_endKnown ? std::min(room, m_end - std::min(m_position, m_end)) : room;
    if (wanted == 0)
        return 0;
    const std::uint64_t got = m_decoder.read(samples, wanted);
    m_position += got;
    if (got == 0) {
        m_end = m_position;
        m_endKnown = true;
    }
    return got;
}

} // namespace mv
