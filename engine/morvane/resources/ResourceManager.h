#ifndef MORVANE_RESOURCEMANAGER_H
#define MORVANE_RESOURCEMANAGER_H

#include <morvane/audio/Music.h>
#include <morvane/audio/Sound.h>
#include <morvane/core/Color.h>
#include <morvane/core/Manager.h>
#include <morvane/resources/Sprite.h>

#include <string>

namespace mv {

constexpr int SPRITE_CAPACITY = 500;
constexpr int SOUND_CAPACITY = 50;
constexpr int MUSIC_CAPACITY = 50;

// Loads sprites, sounds and music once and hands them out by label. Labels match exactly and
// the first one loaded wins. Resources stay loaded for the whole run.
class ResourceManager : public Manager {
public:
    static ResourceManager& getInstance();
    ~ResourceManager() override;

    // Empties the sprite table. The sprites it held live on to the end of the process, so that an
    // object showing one still draws it.
    int startUp() override;
    void shutDown() override;

    int loadSprite(std::string fileName, std::string label);
    // A sprite from a picture in the program, in one colour: its lines separated by newlines,
    // its frames by an empty line (a raw string literal may open and close on lines of its own).
    // As wide as its longest line and high as its highest frame, the rest filled with spaces.
    //     rm.loadSpriteText("=======", "paddle", mv::CYAN);
    // -1 (one log line) when the table is full or the text has nothing to draw.
    int loadSpriteText(const std::string& text, std::string label, int color = WHITE, int slowdown = 1);
    // Null, silently, when no sprite has the label.
    Sprite* getSprite(const std::string& label) const;
    int loadSound(std::string fileName, std::string label);
    // Null, with a log line, when no sound has the label.
    Sound* getSound(std::string label);
    int loadMusic(std::string fileName, std::string label);
    Music* getMusic(std::string label);

    int getSpriteCount() const;
    int getSoundCount() const;
    int getMusicCount() const;

private:
    ResourceManager();
};

} // namespace mv

#endif
