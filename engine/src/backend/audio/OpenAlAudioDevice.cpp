/*
 * Plays sounds and music by handle on one OpenAL output. Loads put a SoundEntry or a MusicStream
 * into its handle table, and later calls find the entry and act on it with the output's context
 * current. The work runs inside quietly() or answerOr(), so an exception turns into no effect, -1
 * or false. playSound(), playMusic() and update() first ask outputWorks(), which on a lost output
 * sets m_silenceReason and stops everything.
 */
#include "backend/audio/OpenAlAudioDevice.h"

#include "backend/audio/AudioFiles.h"
#include "backend/audio/ChannelFormat.h"
#include "backend/audio/NoThrow.h"
#include "backend/audio/SilenceNotice.h"

#include <AL/al.h>

#include <cstdint>
#include <memory>

namespace mv {

namespace {

// A string literal, so the pointer getSilenceReason() hands out stays valid.
const char* const OUTPUT_LOST = "the audio device was lost";

// The call for an entry still held, with the output's context current; a stale handle does nothing.
template <typename Entry, typename Act>
void withEntry(const OpenAlOutput& output, const HandleTable<Entry>& table, int handle, Act act) {
    quietly([&] {
        if (Entry* entry = table.find(handle)) {
            output.select();
            act(*entry);
        }
    });
}

} // namespace

// One buffer and the source that plays it. A name of 0 means not generated, so the destructor can
// also free a load() that stopped halfway.
struct OpenAlAudioDevice::SoundEntry {
    ALuint buffer = 0;
    ALuint source = 0;

    SoundEntry() = default;
    SoundEntry(const SoundEntry&) = delete;
    SoundEntry& operator=(const SoundEntry&) = delete;

    // The source goes first: a buffer a source holds cannot be deleted.
    ~SoundEntry() {
        if (source)
            alDeleteSources(1, &source);
        if (buffer)
            alDeleteBuffers(1, &buffer);
    }

    bool load(const DecodedSound& sound) {
        // Clears any older error, which the checks below would take for this load's own.
        alGetError();
        alGenBuffers(1, &buffer);
        if (alGetError() != AL_NO_ERROR) {
            buffer = 0;
            return false;
        }
        // The size is in bytes: one second of stereo at 44100 Hz is 88200 samples, so 176400
        // bytes.
        alBufferData(buffer, channelFormat(sound.channelCount), sound.samples.data(),
                     static_cast<ALsizei>(sound.samples.size() * sizeof(std::int16_t)),
                     static_cast<ALsizei>(sound.sampleRate));
        if (alGetError() != AL_NO_ERROR)
            return false;
        alGenSources(1, &source);
        if (alGetError() != AL_NO_ERROR) {
            source = 0;
            return false;
        }
        alSourcei(source, AL_BUFFER, static_cast<ALint>(buffer));
        return alGetError() == AL_NO_ERROR;
    }
};

OpenAlAudioDevice::OpenAlAudioDevice() : m_output(), m_sounds(), m_musics(), m_silenceReason(nullptr) {
    quietly([this] { m_output.open(); });
}

OpenAlAudioDevice::~OpenAlAudioDevice() {
    quietly([this] {
        // Deleting sources and buffers acts on the current context, so this output's is selected
        // and the tables are emptied before m_output closes.
        m_output.select();
        m_musics.clear();
        m_sounds.clear();
    });
}

int OpenAlAudioDevice::loadSound(const char* fileName) {
    return answerOr(-1, [&] {
        DecodedSound decoded;
        // Decoding comes before any OpenAL call, so a file that is refused costs no buffer or
        // source.
        if (!decodeSoundFile(fileName, decoded))
            return -1;
        m_output.select();
        std::unique_ptr<SoundEntry> entry(new SoundEntry());
        if (!entry->load(decoded))
            return -1;
        return m_sounds.add(std::move(entry));
    });
}

void OpenAlAudioDevice::releaseSound(int sound) {
    quietly([&] {
        m_output.select();
        m_sounds.release(sound);
    });
}

void OpenAlAudioDevice::playSound(int sound, bool loop) {
    withEntry(m_output, m_sounds, sound, [&](const SoundEntry& entry) {
        if (!outputWorks())
            return;
        alSourcei(entry.source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
        // A source that plays already starts over.
        alSourcePlay(entry.source);
    });
}

void OpenAlAudioDevice::stopSound(int sound) {
    withEntry(m_output, m_sounds, sound, [](const SoundEntry& entry) { alSourceStop(entry.source); });
}

int OpenAlAudioDevice::openMusic(const char* fileName) {
    return answerOr(-1, [&] {
        // Selected before the stream exists, since open() generates its source and buffers, and a
        // failed stream's destructor deletes them.
        m_output.select();
        std::unique_ptr<MusicStream> music(new MusicStream());
        if (!music->open(fileName))
            return -1;
        return m_musics.add(std::move(music));
    });
}

void OpenAlAudioDevice::releaseMusic(int music) {
    quietly([&] {
        m_output.select();
        m_musics.release(music);
    });
}

void OpenAlAudioDevice::playMusic(int music, bool loop) {
    withEntry(m_output, m_musics, music, [&](MusicStream& stream) {
        if (outputWorks())
            stream.play(loop);
    });
}

void OpenAlAudioDevice::stopMusic(int music) {
    withEntry(m_output, m_musics, music, [](MusicStream& stream) { stream.stop(); });
}

bool OpenAlAudioDevice::isMusicPlaying(int music) const {
    return answerOr(false, [&] {
        const MusicStream* stream = m_musics.find(music);
        if (!stream || m_silenceReason)
            return false;
        m_output.select();
        return stream->isPlaying();
    });
}

void OpenAlAudioDevice::update() {
    quietly([this] {
        // Asked every frame, so a lost output is noticed even when nothing new is played.
        if (outputWorks())
            m_musics.forEach([](MusicStream& stream) { stream.update(); });
    });
}

bool OpenAlAudioDevice::outputWorks() {
    // The reason is never cleared once set, so the device stays silent even if the output comes
    // back.
    if (m_silenceReason)
        return false;
    m_output.select();
    if (m_output.isConnected())
        return true;
    // Set before the stops and the notice, so neither runs a second time even if one of them
    // throws.
    m_silenceReason = OUTPUT_LOST;
    stopEverything();
    tellPlayingWithoutSound(OUTPUT_LOST);
    return false;
}

void OpenAlAudioDevice::stopEverything() {
    m_musics.forEach([](MusicStream& stream) { stream.stop(); });
    m_sounds.forEach([](const SoundEntry& entry) { alSourceStop(entry.source); });
}

} // namespace mv
