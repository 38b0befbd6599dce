#ifndef MORVANE_MUSIC_H
#define MORVANE_MUSIC_H

#include <string>

namespace mv {

// A piece of music streamed from its file while it plays.
class Music {
public:
    Music();
    ~Music();

    Music(const Music&) = delete;
    Music& operator=(const Music&) = delete;

    // 0 when the file opened for streaming, -1 when not.
    int loadAudio(std::string fileName);
    std::string getLabel() const;
    void setLabel(std::string label);
    bool isLoaded() const;

    void play(bool loop = true);
    void stop();
    bool isPlaying() const;
    int getPlayCount() const;

private:
    // The audio device's handle, -1 while nothing is open.
    int m_handle;
    const std::string* m_label;
    int m_playCount;
};

} // namespace mv

#endif
