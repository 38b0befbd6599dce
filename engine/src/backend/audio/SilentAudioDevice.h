#ifndef MORVANE_BACKEND_AUDIO_SILENTAUDIODEVICE_H
#define MORVANE_BACKEND_AUDIO_SILENTAUDIODEVICE_H

#include "backend/AudioDevice.h"
#include "backend/audio/HandleTable.h"

#include <chrono>

namespace mv {

// How a silent device judges files, so that a file loads silently exactly when it would load
// aloud (AudioFiles.h gives the judgement the OpenAL device makes).
struct SilentFileChecks {
    bool (*soundDecodes)(const char* fileName);
    // The music's length in seconds; negative when it would not open.
    double (*musicSeconds)(const char* fileName);
};

// Plays nothing and holds no decoded samples, for a process with no audio output: loads succeed
// or fail as they would with an output, and music counts as playing for as long as it would be
// heard (for ever, looped, unless it holds no samples) or until stopped. Says once, at the first
// update, why there is no sound.
class SilentAudioDevice : public AudioDevice {
public:
    // The cause is a phrase for the log line ("no audio device could be opened (...)"); null
    // says nothing, for a game that chose silence. It must outlive the device.
    SilentAudioDevice(SilentFileChecks checks, const char* cause);
    ~SilentAudioDevice() override;

    int loadSound(const char* fileName) override;
    void releaseSound(int sound) override;
    void playSound(int sound, bool loop) override;
    void stopSound(int sound) override;

    int openMusic(const char* fileName) override;
    void releaseMusic(int music) override;
    void playMusic(int music, bool loop) override;
    void stopMusic(int music) override;
    bool isMusicPlaying(int music) const override;

    void update() override;

    const char* getSilenceReason() const { return m_cause; }

private:
    using Clock = std::chrono::steady_clock;

    struct SoundEntry {};
    struct MusicEntry {
        double seconds = 0.0;
        bool playing = false;
        bool loop = false;
        Clock::time_point started;
    };

    SilentFileChecks m_checks;
    const char* m_cause;
    bool m_told;
    HandleTable<SoundEntry> m_sounds;
    HandleTable<MusicEntry> m_musics;
};

} // namespace mv

#endif
