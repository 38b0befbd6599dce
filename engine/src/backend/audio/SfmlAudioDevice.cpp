#include "backend/audio/SfmlAudioDevice.h"

#include "backend/audio/AudioDevices.h"
#include "backend/audio/AudioOutput.h"

namespace mv {

namespace {

template <typename T>
int takeSlot(std::vector<std::unique_ptr<T>>& slots, std::unique_ptr<T> item) {
    for (std::size_t i = 0; i < slots.size(); ++i) {
        if (!slots[i]) {
            slots[i] = std::move(item);
            return static_cast<int>(i);
        }
    }
    slots.push_back(std::move(item));
    return static_cast<int>(slots.size() - 1);
}

template <typename T>
T* slotAt(const std::vector<std::unique_ptr<T>>& slots, int handle) {
    if (handle < 0 || static_cast<std::size_t>(handle) >= slots.size())
        return nullptr;
    return slots[static_cast<std::size_t>(handle)].get();
}

} // namespace

SfmlAudioDevice::SfmlAudioDevice() = default;

SfmlAudioDevice::~SfmlAudioDevice() = default;

int SfmlAudioDevice::loadSound(const char* fileName) {
    selectAudioOutput();
    std::unique_ptr<LoadedSound> sound(new LoadedSound());
    if (!sound->buffer.loadFromFile(fileName))
        return -1;
    sound->player.setBuffer(sound->buffer);
    return takeSlot(m_sounds, std::move(sound));
}

void SfmlAudioDevice::releaseSound(int sound) {
    if (soundAt(sound))
        m_sounds[static_cast<std::size_t>(sound)].reset();
}

void SfmlAudioDevice::playSound(int sound, bool loop) {
    if (LoadedSound* loaded = soundAt(sound)) {
        loaded->player.setLoop(loop);
        loaded->player.play();
    }
}

void SfmlAudioDevice::stopSound(int sound) {
    if (LoadedSound* loaded = soundAt(sound))
        loaded->player.stop();
}

int SfmlAudioDevice::openMusic(const char* fileName) {
    selectAudioOutput();
    std::unique_ptr<sf::Music> music(new sf::Music());
    if (!music->openFromFile(fileName))
        return -1;
    return takeSlot(m_musics, std::move(music));
}

void SfmlAudioDevice::releaseMusic(int music) {
    if (musicAt(music))
        m_musics[static_cast<std::size_t>(music)].reset();
}

void SfmlAudioDevice::playMusic(int music, bool loop) {
    if (sf::Music* piece = musicAt(music)) {
        piece->setLoop(loop);
        piece->play();
    }
}

void SfmlAudioDevice::stopMusic(int music) {
    if (sf::Music* piece = musicAt(music))
        piece->stop();
}

bool SfmlAudioDevice::isMusicPlaying(int music) const {
    const sf::Music* piece = musicAt(music);
    return piece && piece->getStatus() == sf::SoundSource::Playing;
}

SfmlAudioDevice::LoadedSound* SfmlAudioDevice::soundAt(int sound) const { return slotAt(m_sounds, sound); }
sf::Music* SfmlAudioDevice::musicAt(int music) const { return slotAt(m_musics, music); }

AudioDevice& audioDevice() {
    static SfmlAudioDevice device;
    return device;
}

} // namespace mv
