/*
 * Imitates an output by bookkeeping alone. The functions in m_checks decide whether a load gets a
 * handle, and music is a start time that isMusicPlaying compares with the length found at opening.
 * No timer runs and nothing is updated when a track ends.
 */
#include "backend/audio/SilentAudioDevice.h"

#include "backend/audio/NoThrow.h"
#include "backend/audio/SilenceNotice.h"

namespace mv {

SilentAudioDevice::SilentAudioDevice(SilentFileChecks checks, const char* cause)
    : m_checks(checks), m_cause(cause), m_told(false), m_sounds(), m_musics() {}

SilentAudioDevice::~SilentAudioDevice() = default;

int SilentAudioDevice::loadSound(const char* fileName) {
    return answerOr(-1, [&] {
        if (!m_checks.soundDecodes(fileName))
            return -1;
        return m_sounds.add(std::unique_ptr<SoundEntry>(new SoundEntry()));
    });
}

void SilentAudioDevice::releaseSound(int sound) { m_sounds.release(sound); }
void SilentAudioDevice::playSound(int, bool) {}
void SilentAudioDevice::stopSound(int) {}

int SilentAudioDevice::openMusic(const char* fileName) {
    return answerOr(-1, [&] {
        const double seconds = m_checks.musicSeconds(fileName);
        if (seconds < 0.0)
            return -1;
        std::unique_ptr<MusicEntry> entry(new MusicEntry());
        entry->seconds = seconds;
        return m_musics.add(std::move(entry));
    });
}

void SilentAudioDevice::releaseMusic(int music) { m_musics.release(music); }

void SilentAudioDevice::playMusic(int music, bool loop) {
    // Playing again restarts the clock, so the whole length counts anew. An unknown handle is
    // ignored.
    if (MusicEntry* entry = m_musics.find(music)) {
        entry->playing = true;
        entry->loop = loop;
        entry->started = Clock::now();
    }
}

void SilentAudioDevice::stopMusic(int music) {
    if (MusicEntry* entry = m_musics.find(music))
        entry->playing = false;
}

bool SilentAudioDevice::isMusicPlaying(int music) const {
    const MusicEntry* entry = m_musics.find(music);
    if (!entry || !entry->playing)
        return false;
    const double heard = std::chrono::duration<double>(Clock::now() - entry->started).count();
    // A 3-second track counts as playing after 2 seconds and no longer at 3, unless looped. At 0
    // seconds both tests fail, looped or not.
    return (entry->loop && entry->seconds > 0.0) || heard < entry->seconds;
}

void SilentAudioDevice::update() {
    if (m_cause && !m_told) {
        // Set first, so that later updates stay quiet.
        m_told = true;
        tellPlayingWithoutSound(m_cause);
    }
}

} // namespace mv
