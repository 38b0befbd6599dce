#include <morvane/audio/Sound.h>

#include "backend/audio/AudioDevices.h"
#include "core/Names.h"

#include <string>

namespace mv {

// The device is built first, so that it outlives every sound and piece of music at exit.
Sound::Sound() : m_sound(-1), m_label(emptyName()), m_playCount(0) { audioDevice(); }

Sound::~Sound() {
    if (m_sound >= 0)
        audioDevice().releaseSound(m_sound);
}

int Sound::loadAudio(std::string fileName) {
    const int sound = audioDevice().loadSound(fileName.c_str());
    if (sound < 0)
        return -1;
    if (m_sound >= 0)
        audioDevice().releaseSound(m_sound);
    m_sound = sound;
    return 0;
}

std::string Sound::getLabel() const { return *m_label; }
void Sound::setLabel(std::string label) { m_label = internName(label); }
bool Sound::isLoaded() const { return m_sound >= 0; }

void Sound::play(bool loop) {
    if (m_sound < 0)
        return;
    audioDevice().playSound(m_sound, loop);
    ++m_playCount;
}

void Sound::stop() {
    if (m_sound >= 0)
        audioDevice().stopSound(m_sound);
}

int Sound::getPlayCount() const { return m_playCount; }

} // namespace mv
