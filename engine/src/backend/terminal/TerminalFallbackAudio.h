#ifndef MORVANE_BACKEND_TERMINAL_TERMINALFALLBACKAUDIO_H
#define MORVANE_BACKEND_TERMINAL_TERMINALFALLBACKAUDIO_H

#include "backend/AudioDevice.h"

#include <vector>

namespace mv {

// FALLBACK, until the process's shared audio device is in the engine: an audio device that plays
// nothing. It answers as a real one whose output is gone would: files that exist load, and music
// counts as playing from playMusic to stopMusic, so that game code behaves as it does with sound.
class TerminalFallbackAudio : public AudioDevice {
public:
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
    int m_soundCount = 0;
    std::vector<bool> m_musicPlaying;
};

} // namespace mv

#endif
