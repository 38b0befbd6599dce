/*
 * Plays nothing but answers as a device would: loading succeeds for readable files and gives out
 * numbers from 0, and music remembers whether it was started, so that isMusicPlaying follows
 * playMusic and stopMusic.
 */
#include "backend/terminal/SilentAudioDevice.h"

#include <unistd.h>

namespace mv {

namespace {

bool isReadable(const char* fileName) { return fileName && access(fileName, R_OK) == 0; }

} // namespace

// A failed load uses up no number.
int SilentAudioDevice::loadSound(const char* fileName) { return isReadable(fileName) ? m_soundCount++ : -1; }

void SilentAudioDevice::releaseSound(int) {}

void SilentAudioDevice::playSound(int, bool) {}

void SilentAudioDevice::stopSound(int) {}

int SilentAudioDevice::openMusic(const char* fileName) {
    if (!isReadable(fileName))
        return -1;
    m_musicPlaying.push_back(false);
    return static_cast<int>(m_musicPlaying.size()) - 1;
}

// The entry stays in the vector, since a music's number is its index there and removing one would
// shift those after it.
void SilentAudioDevice::releaseMusic(int music) { stopMusic(music); }

void SilentAudioDevice::playMusic(int music, bool) {
    if (music >= 0 && music < static_cast<int>(m_musicPlaying.size()))
        m_musicPlaying[static_cast<std::size_t>(music)] = true;
}

void SilentAudioDevice::stopMusic(int music) {
    if (music >= 0 && music < static_cast<int>(m_musicPlaying.size()))
        m_musicPlaying[static_cast<std::size_t>(music)] = false;
}

bool SilentAudioDevice::isMusicPlaying(int music) const {
    return music >= 0 && music < static_cast<int>(m_musicPlaying.size()) && m_musicPlaying[static_cast<std::size_t>(music)];
}

} // namespace mv
