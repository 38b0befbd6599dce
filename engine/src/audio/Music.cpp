#include <morvane/audio/Music.h>

#include "backend/audio/AudioDevices.h"
#include "core/Names.h"

#include <string>

namespace mv {

Music::Music() : m_handle(-1), m_label(emptyName()), m_playCount(0) {}

Music::~Music() {
    if (m_handle < 0)
        return;
    // At exit the device may be gone already, and with it every sound it held.
    if (AudioDevice* device = existingAudioDevice())
        device->releaseMusic(m_handle);
}

int Music::loadAudio(std::string fileName) {
    const int music = audioDevice().openMusic(fileName.c_str());
    if (music < 0)
        return -1;
    if (m_handle >= 0)
        audioDevice().releaseMusic(m_handle);
    m_handle = music;
    // A new recording, heard afresh.
    m_playCount = 0;
    return 0;
}

std::string Music::getLabel() const { return *m_label; }
void Music::setLabel(std::string label) { m_label = internName(label); }
bool Music::isLoaded() const { return m_handle >= 0; }

void Music::play(bool loop) {
    if (m_handle < 0)
        return;
    audioDevice().playMusic(m_handle, loop);
    ++m_playCount;
}

void Music::stop() {
    if (m_handle >= 0)
        audioDevice().stopMusic(m_handle);
}

bool Music::isPlaying() const { return m_handle >= 0 && audioDevice().isMusicPlaying(m_handle); }
int Music::getPlayCount() const { return m_playCount; }

} // namespace mv
