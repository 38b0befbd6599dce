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

    // 0 when the file opened for streaming, -1 when not (what was open before stays open).
    int loadAudio(std::string fileName);
    std::string getLabel() const;
    void setLabel(std::string label);
    bool isLoaded() const;

    void play(bool loop = true);
    void stop();
    bool isPlaying() const;
    // Times play() started the music, heard or not.
    int getPlayCount() const;

private:
    int m_handle;
    std::string m_label;
    int m_playCount;
};

} // namespace mv

#endif
