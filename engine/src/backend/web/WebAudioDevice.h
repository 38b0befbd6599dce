#ifndef MORVANE_BACKEND_WEB_WEBAUDIODEVICE_H
#define MORVANE_BACKEND_WEB_WEBAUDIODEVICE_H

#include "backend/AudioDevice.h"
#include "backend/web/WebWaveFile.h"

#include <vector>

namespace mv {

// Sounds and music through the browser's Web Audio, by way of Emscripten's OpenAL. Browsers let
// a page make sound only once the player has pressed a key or clicked, so the output opens on
// the first of those (start); until then sounds load and answer as usual, music or sounds asked
// to loop start with the output, and one-off sounds asked for before it are not played late.
class WebAudioDevice : public AudioDevice {
public:
    WebAudioDevice();
    ~WebAudioDevice() override;
    WebAudioDevice(const WebAudioDevice&) = delete;
    WebAudioDevice& operator=(const WebAudioDevice&) = delete;

    int loadSound(const char* fileName) override;
    void releaseSound(int sound) override;
    void playSound(int sound, bool loop) override;
    void stopSound(int sound) override;

    int openMusic(const char* fileName) override;
    void releaseMusic(int music) override;
    void playMusic(int music, bool loop) override;
    void stopMusic(int music) override;
    bool isMusicPlaying(int music) const override;

    // Opens the output; call it while the page handles a key press or a click. Once is enough;
    // when the browser gives no output the device stays silent.
    void start();
    bool isStarted() const { return m_started; }
    // Started, and no output opened.
    bool isSilent() const { return m_started && !m_context; }
    // Stops everything and closes the output.
    void stop();

private:
    // One piece of sound, music or effect alike: the browser holds it decoded either way.
    struct Clip {
        WebWaveFile wave;
        unsigned int buffer;
        unsigned int source;
        bool inUse;
        bool loopWanted;
    };

    int load(std::vector<Clip>& clips, const char* fileName);
    void release(std::vector<Clip>& clips, int index);
    void play(std::vector<Clip>& clips, int index, bool loop);
    void stopClip(std::vector<Clip>& clips, int index);
    bool isPlaying(const std::vector<Clip>& clips, int index) const;
    // Hands the clip's samples to the output, once it is open.
    void prepare(Clip& clip);

    std::vector<Clip> m_sounds;
    std::vector<Clip> m_music;
    void* m_device;
    void* m_context;
    bool m_started;
};

} // namespace mv

#endif
