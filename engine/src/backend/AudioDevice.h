#ifndef MORVANE_BACKEND_AUDIODEVICE_H
#define MORVANE_BACKEND_AUDIODEVICE_H

namespace mv {

// Plays the game's sounds and music. Sounds are decoded into memory when loaded; music is
// streamed from its file while it plays. Both are named by the handle their load returned.
// A device that loses its output goes on answering, silently.
class AudioDevice {
public:
    virtual ~AudioDevice();

    // A handle of 0 or more, or -1 when the file does not decode (the caller logs the failure).
    virtual int loadSound(const char* fileName) = 0;
    virtual void releaseSound(int sound) = 0;
    virtual void playSound(int sound, bool loop) = 0;
    virtual void stopSound(int sound) = 0;

    virtual int openMusic(const char* fileName) = 0;
    virtual void releaseMusic(int music) = 0;
    virtual void playMusic(int music, bool loop) = 0;
    virtual void stopMusic(int music) = 0;
    virtual bool isMusicPlaying(int music) const = 0;

    // Called once a frame: the place to notice an output that went away.
    virtual void update() {}
};

} // namespace mv

#endif
