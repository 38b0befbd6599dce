#ifndef MORVANE_BACKEND_AUDIO_SFMLAUDIODEVICE_H
#define MORVANE_BACKEND_AUDIO_SFMLAUDIODEVICE_H

#include "backend/AudioDevice.h"

#include <SFML/Audio.hpp>

#include <memory>
#include <vector>

namespace mv {

// Sounds and music through SFML's audio module (OpenAL underneath).
class SfmlAudioDevice : public AudioDevice {
public:
    SfmlAudioDevice();
    ~SfmlAudioDevice() override;

    int loadSound(const char* fileName) override;
    void releaseSound(int sound) override;
    void playSound(int sound, bool loop) override;
    void stopSound(int sound) override;

    int openMusic(const char* fileName) override;
    void releaseMusic(int music) override;
    void playMusic(int music, bool loop) override;
    void stopMusic(int music) override;
    bool isMusicPlaying(int music) const override;

private:
    struct LoadedSound {
        sf::SoundBuffer buffer;
        sf::Sound player;
    };

    LoadedSound* soundAt(int sound) const;
    sf::Music* musicAt(int music) const;

    // Slots are reused once released; a handle is the slot's index.
    std::vector<std::unique_ptr<LoadedSound>> m_sounds;
    std::vector<std::unique_ptr<sf::Music>> m_musics;
};

} // namespace mv

#endif
