#include <morvane/audio/Sound.h>

#include "backend/audio/AudioDevices.h"
#include "core/Names.h"

#include <string>

namespace mv {

Sound::Sound() : m_handle(-1), m_label(emptyName()), m_playCount(0) {}

Sound::~Sound() {
    if (m_handle < 0)
        return;
    // At exit the device may be gone already, and with it every sound it held.
    if (AudioDevice* device = existingAudioDevice())
        device->releaseSound(m_handle);
}

int Sound::loadAudio(std::string fileName) {
    const int sound = audioDevice().loadSound(fileName.c_str());
    if (sound < 0)
        return -1;
    if (m_handle >= 0)
        audioDevice().releaseSound(m_handle);
    m_handle = sound;
    // A new recording, heard afresh.
    m_playCount = 0;
    return 0;
}

std::string Sound::getLabel() const { return *m_label; }
void Sound::setLabel(std::string label) { m_label = internName(label); }
bool Sound::isLoaded() const { return m_handle >= 0; }

void Sound::play(bool loop) {
    if (m_handle < 0)
        return;
    audioDevice().playSound(m_handle, loop);
    ++m_playCount;
}

void Sound::stop() {
    if (m_handle >= 0)
        audioDevice().stopSound(m_handle);
}

int Sound::getPlayCount() const { return m_playCount; }

} // namespace mv
