#ifndef MORVANE_SOUND_H
#define MORVANE_SOUND_H

#include <string>

namespace mv {

// A short sound decoded into memory, played by label.
class Sound {
public:
    Sound();
    ~Sound();

    Sound(const Sound&) = delete;
    Sound& operator=(const Sound&) = delete;

    // 0 when the file decoded; -1 leaves the entry without a sound.
    int loadAudio(std::string fileName);
    std::string getLabel() const;
    void setLabel(std::string label);
    bool isLoaded() const;

    // Does nothing without a loaded sound.
    void play(bool loop = false);
    void stop();
    // Times play() started the sound, heard or not; lets tests hear what the game did without
    // a speaker.
    int getPlayCount() const;

private:
    // The audio device's handle, -1 while nothing is loaded.
    int m_handle;
    const std::string* m_label;
    int m_playCount;
};

} // namespace mv

#endif
