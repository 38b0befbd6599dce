/*
 * Turns a fish kind or a sprite label into the colour, or colour word, of its picture. The two
 * functions that take a kind go through fishPicture(), whose null covers a kind out of range as
 * well as a picture that is not loaded, and each picks its own fallback.
 */
#include "screens/FishLook.h"

#include "Game.h"

#include <morvane/core/Color.h>
#include <morvane/resources/ResourceManager.h>
#include <morvane/resources/Sprite.h>

#include <string>

namespace {

// Indexed by a picture's colour number, so the order must match the engine's colour constants.
const char* const COLOR_WORDS[] = {"black", "red", "green", "yellow", "blue", "magenta", "cyan", "white"};
constexpr int COLOR_WORD_COUNT = static_cast<int>(sizeof COLOR_WORDS / sizeof COLOR_WORDS[0]);

const mv::Sprite* fishPicture(int kind) {
    if (kind < 0 || kind >= FISH_KIND_COUNT)
        return nullptr;
    return mv::ResourceManager::getInstance().getSprite(FISH_NAMES[kind] + "-left");
}

const char* colorWord(int color) {
    // Any colour outside the table is drawn white.
    return COLOR_WORDS[color >= 0 && color < COLOR_WORD_COUNT ? color : mv::WHITE];
}

} // namespace

int fishColor(int kind) {
    const mv::Sprite* picture = fishPicture(kind);
    return picture ? picture->getColor() : mv::WHITE;
}

std::string fishLook(int kind) {
    const mv::Sprite* picture = fishPicture(kind);
    if (picture)
        return colorWord(picture->getColor());
    if (kind < 0 || kind >= FISH_KIND_COUNT)
        return std::string();
    // In a name without a hyphen find() gives npos, and substr() then returns the whole name.
    const std::string& name = FISH_NAMES[kind];
    return name.substr(0, name.find('-'));
}

std::string colorWordOf(const std::string& spriteLabel) {
    const mv::Sprite* picture = mv::ResourceManager::getInstance().getSprite(spriteLabel);
    return picture ? std::string(colorWord(picture->getColor())) + " " : std::string();
}
