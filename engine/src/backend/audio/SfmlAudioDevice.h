#ifndef MORVANE_BACKEND_AUDIO_SFMLAUDIODEVICE_H
#define MORVANE_BACKEND_AUDIO_SFMLAUDIODEVICE_H

#include "backend/AudioDevice.h"
#include "backend/audio/HandleTable.h"

namespace mv {

// Sounds and music played through SFML's audio module. Files are read with the engine's guards
// (AudioFiles.h). When the output goes away mid-game, every sound and the music are stopped, the
// log and stderr say so once, and the device plays on silently: loads still succeed as before,
// plays are ignored. Nothing SFML or the standard library throws leaves it.
class SfmlAudioDevice : public AudioDevice {
public:
    SfmlAudioDevice();
    ~SfmlAudioDevice() override;

    SfmlAudioDevice(const SfmlAudioDevice&) = delete;
    SfmlAudioDevice& operator=(const SfmlAudioDevice&) = delete;

    int loadSound(const char* fileName) override;
    void releaseSound(int sound) override;
    void playSound(int sound, bool loop) override;
    void stopSound(int sound) override;

    int openMusic(const char* fileName) override;
    void releaseMusic(int music) override;
    void playMusic(int music, bool loop) override;
    void stopMusic(int music) override;
    bool isMusicPlaying(int music) const override;

    // Notices an output that went away.
    void update() override;

    // Null while the output plays; otherwise why it went silent.
    const char* getSilenceReason() const { return m_silenceReason; }

private:
    struct SoundEntry;
    struct MusicEntry;

    // False once the output has gone; the first time, silences everything and says so.
    bool outputWorks();
    void stopEverything();

    HandleTable<SoundEntry> m_sounds;
    HandleTable<MusicEntry> m_musics;
    const char* m_silenceReason;
};

} // namespace mv

#endif
