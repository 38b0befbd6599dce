#ifndef MORVANE_BACKEND_AUDIO_SFMLAUDIODEVICE_H
#define MORVANE_BACKEND_AUDIO_SFMLAUDIODEVICE_H

#include "backend/AudioDevice.h"
#include "backend/audio/HandleTable.h"

#include <chrono>

namespace mv {

// Sounds and music played through SFML's own audio module (miniaudio), where OpenAL Soft is not
// to be had (Windows). Files are read and checked with the engine's guards (AudioFiles.h) as on
// the OpenAL device; a sound is decoded into memory when it loads, music streams from its file.
// When the output goes away mid-game, every sound and the music stop, the log and stderr say so
// once, and the device plays on silently. Nothing SFML or the standard library throws leaves it.
class SfmlAudioDevice : public AudioDevice {
public:
    SfmlAudioDevice();
    // Asks `outputPresent` instead of the system whether an output device is there, so that a
    // test can take the output away.
    explicit SfmlAudioDevice(bool (*outputPresent)());
    ~SfmlAudioDevice() override;

    SfmlAudioDevice(const SfmlAudioDevice&) = delete;
    SfmlAudioDevice& operator=(const SfmlAudioDevice&) = delete;

    // Null when an output device is there to play on; otherwise why none is.
    static const char* probe();

    bool isOpen() const { return m_open; }

    int loadSound(const char* fileName) override;
    void releaseSound(int sound) override;
    void playSound(int sound, bool loop) override;
    void stopSound(int sound) override;

    int openMusic(const char* fileName) override;
    void releaseMusic(int music) override;
    void playMusic(int music, bool loop) override;
    void stopMusic(int music) override;
    bool isMusicPlaying(int music) const override;

    // Notices an output that went away, looking at most a few times a second.
    void update() override;

    const char* getSilenceReason() const { return m_silenceReason; }

private:
    struct SoundEntry;
    struct MusicEntry;

    bool outputWorks();
    void stopEverything();

    bool (*m_outputPresent)();
    bool m_open;
    // Whether the output was there when last looked for.
    bool m_present;
    HandleTable<SoundEntry> m_sounds;
    HandleTable<MusicEntry> m_musics;
    const char* m_silenceReason;
    std::chrono::steady_clock::time_point m_lastLooked;
};

} // namespace mv

#endif
