#include <morvane/audio/Music.h>

#include "backend/audio/AudioDevices.h"
#include "core/Names.h"

#include <string>

namespace mv {

// The device is built first, so that it outlives every sound and piece of music at exit.
Music::Music() : m_music(-1), m_label(emptyName()), m_playCount(0) { audioDevice(); }

Music::~Music() {
    if (m_music >= 0)
        audioDevice().releaseMusic(m_music);
}

int Music::loadAudio(std::string fileName) {
    const int music = audioDevice().openMusic(fileName.c_str());
    if (music < 0)
        return -1;
    if (m_music >= 0)
        audioDevice().releaseMusic(m_music);
    m_music = music;
    return 0;
}

std::string Music::getLabel() const { return *m_label; }
void Music::setLabel(std::string label) { m_label = internName(label); }
bool Music::isLoaded() const { return m_music >= 0; }

void Music::play(bool loop) {
    if (m_music < 0)
        return;
    audioDevice().playMusic(m_music, loop);
    ++m_playCount;
}

void Music::stop() {
    if (m_music >= 0)
        audioDevice().stopMusic(m_music);
}

bool Music::isPlaying() const { return m_music >= 0 && audioDevice().isMusicPlaying(m_music); }
int Music::getPlayCount() const { return m_playCount; }

} // namespace mv
