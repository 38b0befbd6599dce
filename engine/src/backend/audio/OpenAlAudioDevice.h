#ifndef MORVANE_BACKEND_AUDIO_OPENALAUDIODEVICE_H
#define MORVANE_BACKEND_AUDIO_OPENALAUDIODEVICE_H

#include "backend/AudioDevice.h"
#include "backend/audio/HandleTable.h"
#include "backend/audio/MusicStream.h"
#include "backend/audio/OpenAlOutput.h"

namespace mv {

// Sounds and music played through OpenAL. Files are read with the engine's guards (AudioFiles.h)
// and decoded by SFML's readers. A sound is decoded into an OpenAL buffer once, when it loads, and
// played by a source of its own, so playing it again starts it over; music streams from its file
// (MusicStream), refilled by update() once a frame. When the output goes away mid-game, every
// sound and the music are stopped, the log and stderr say so once, and the device plays on
// silently: loads answer as they did, plays are ignored. Nothing OpenAL, SFML or the
// standard library throws leaves it.
class OpenAlAudioDevice : public AudioDevice {
public:
    // Opens OpenAL's default output.
    OpenAlAudioDevice();
    ~OpenAlAudioDevice() override;

    OpenAlAudioDevice(const OpenAlAudioDevice&) = delete;
    OpenAlAudioDevice& operator=(const OpenAlAudioDevice&) = delete;

    // False when the output did not open; such a device must not be used.
    bool isOpen() const { return m_output.isOpen(); }

    int loadSound(const char* fileName) override;
    void releaseSound(int sound) override;
    void playSound(int sound, bool loop) override;
    void stopSound(int sound) override;

    int openMusic(const char* fileName) override;
    void releaseMusic(int music) override;
    void playMusic(int music, bool loop) override;
    void stopMusic(int music) override;
    bool isMusicPlaying(int music) const override;

    // Notices an output that went away, and refills the music that plays.
    void update() override;

    // Null while the output plays; otherwise why it went silent.
    const char* getSilenceReason() const { return m_silenceReason; }

private:
    struct SoundEntry;

    // False once the output has gone; the first time, silences everything and says so.
    bool outputWorks();
    void stopEverything();

    // Declared first, so that it closes after the sources and buffers are gone.
    OpenAlOutput m_output;
    HandleTable<SoundEntry> m_sounds;
    HandleTable<MusicStream> m_musics;
    const char* m_silenceReason;
};

} // namespace mv

#endif
