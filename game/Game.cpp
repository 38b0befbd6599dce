/*
 * Loads the game's resources from one table, sets up the first scene, and holds the small helpers
 * that creatures and screens share: type tests, sound by label, random numbers and the world's
 * size. Loading walks the table and ties each file to a label; objects then ask for their pictures
 * by label while they are being constructed, so loading has to come before the scene is created.
 * The table is constant and nothing else is stored here: resources and objects live in the
 * engine's managers.
 */
#include "Game.h"

#include "creatures/Star.h"
#include "screens/GameStart.h"
#include "screens/Pause.h"

#include <morvane/core/LogManager.h>
#include <morvane/resources/ResourceManager.h>
#include <morvane/world/WorldManager.h>

#include <cstdlib>
#include <string>

namespace {

// One row of the manifest. The kind picks the loader, and the file is relative to the directory
// given to loadAssets(). Both pointers refer to string literals, so nothing has to be freed.
struct Asset {
    enum Kind { SPRITE, SOUND, MUSIC };
    Kind kind;
    const char* label;
    const char* file;
};

// Objects find their resources by these labels only, never by file name.
const Asset MANIFEST[] = {
    {Asset::SPRITE, "gamestart", "sprites-simple/gamestart-shark-spr.txt"},
    {Asset::SPRITE, "gamestart-sharkjaw", "sprites-simple/gamestart-sharkjaw-spr.txt"},
    {Asset::SPRITE, "gameover", "sprites-simple/gameover-spr.txt"},
    {Asset::SPRITE, "little-fish-right", "sprites-simple/little-fish-right-spr.txt"},
    {Asset::SPRITE, "small-fish-right", "sprites-simple/small-fish-right-spr.txt"},
    {Asset::SPRITE, "medium-fish-right", "sprites-simple/medium-fish-right-spr.txt"},
    {Asset::SPRITE, "little-fish-left", "sprites-simple/little-fish-left-spr.txt"},
    {Asset::SPRITE, "small-fish-left", "sprites-simple/small-fish-left-spr.txt"},
    {Asset::SPRITE, "medium-fish-left", "sprites-simple/medium-fish-left-spr.txt"},
    {Asset::SPRITE, "small-shark-right", "sprites-simple/small-shark-right-spr.txt"},
    {Asset::SPRITE, "medium-shark-right", "sprites-simple/medium-shark-right-spr.txt"},
    {Asset::SPRITE, "large-shark-right", "sprites-simple/large-shark-right-spr.txt"},
    {Asset::SPRITE, "small-shark-left", "sprites-simple/small-shark-left-spr.txt"},
    {Asset::SPRITE, "medium-shark-left", "sprites-simple/medium-shark-left-spr.txt"},
    {Asset::SPRITE, "large-shark-left", "sprites-simple/large-shark-left-spr.txt"},
    {Asset::SPRITE, "bubble", "sprites-simple/starfish-bubble-spr.txt"},
    {Asset::SPRITE, "diver", "sprites-simple/diver-spr.txt"},
    {Asset::SPRITE, "clam", "sprites-simple/clam-spr.txt"},
    {Asset::SPRITE, "c-clam", "sprites-simple/c-clam-spr.txt"},
    {Asset::SPRITE, "pearl", "sprites-simple/pearl-spr.txt"},
    {Asset::SPRITE, "bomb", "sprites-simple/bomb-spr.txt"},
    {Asset::SPRITE, "shark-won", "sprites-simple/shark-won-spr.txt"},
    {Asset::SOUND, "eat", "sounds/eat.wav"},
    {Asset::SOUND, "game over", "sounds/game-over.wav"},
    {Asset::SOUND, "starfish", "sounds/starfish.wav"},
    {Asset::SOUND, "boost", "sounds/boost.wav"},
    {Asset::SOUND, "hit", "sounds/hit.wav"},
    {Asset::SOUND, "yay", "sounds/yay.wav"},
    {Asset::MUSIC, "start music", "sounds/start-music.wav"},
    {Asset::MUSIC, "ocean-background", "sounds/ocean-background.wav"},
};

constexpr int OPENING_STARS = 16;

} // namespace

// The prefix is joined as it stands: "data/" gives "data/sounds/eat.wav", but "data" would give
// "datasounds/eat.wav".
int loadAssets(const std::string& directory) {
    mv::ResourceManager& resources = mv::ResourceManager::getInstance();
    // The ResourceManager logs what went wrong inside a file; the line here says which file it
    // was. The game goes on without it.
    int failed = 0;
    for (const Asset& asset : MANIFEST) {
        const std::string file = directory + asset.file;
        // A kind without a case below would keep this 0 and count as loaded, so a new Kind needs
        // its own case.
        int result = 0;
        switch (asset.kind) {
            case Asset::SPRITE: result = resources.loadSprite(file, asset.label); break;
            case Asset::SOUND: result = resources.loadSound(file, asset.label); break;
            case Asset::MUSIC: result = resources.loadMusic(file, asset.label); break;
        }
        if (result != 0) {
            mv::LogManager::getInstance().logMessage("loadAssets(): Failed to load %s", file.c_str());
            ++failed;
        }
    }
    return failed;
}

// The explicit std::string selects the overload with a parameter. Its count is dropped here, so
// failures show up in the log only.
void loadAssets() { loadAssets(std::string()); }

// Follows the table by itself when rows are added; the division works only while MANIFEST is an
// array and not a pointer.
int assetCount() { return static_cast<int>(sizeof MANIFEST / sizeof MANIFEST[0]); }

void createOpeningScene() {
    preparePausing();
    // The counters are made before the shark and the bombs in the same front layer; drawn last in
    // it, they stay readable as a bomb falls through them.
    mv::WorldManager::getInstance().setHudDrawnLast(true);
    for (int i = 0; i < OPENING_STARS; ++i)
        new Star;
    // Nothing of the game proper exists yet: GameStart creates it in beginGame() and queues its
    // own deletion there, which is why no pointer is kept.
    new GameStart;
}

bool isSharkType(const std::string& type) {
    return type == SMALL_SHARK || type == MEDIUM_SHARK || type == LARGE_SHARK;
}

// Whole strings are compared, so the type "little-fish" matches but the sprite label
// "little-fish-left" does not.
bool isFishType(const std::string& type) {
    for (const std::string& name : FISH_NAMES)
        if (type == name)
            return true;
    return false;
}

void playSound(const std::string& label) {
    if (mv::Sound* sound = mv::ResourceManager::getInstance().getSound(label))
        sound->play(false);
}

// For a positive n the result runs from 0 to n - 1: a draw of 27 with n = 10 gives 7.
int randomBelow(int n) {
    const int draw = std::rand();
    // An empty world has no columns to pick from; the draw is still made so the sequence stays in step.
    return n > 0 ? draw % n : 0;
}

// The cast drops any fraction, and the bounds are read afresh on each call.
int worldWidth() { return static_cast<int>(mv::WorldManager::getInstance().getWorldBounds().getWidth()); }

int worldHeight() { return static_cast<int>(mv::WorldManager::getInstance().getWorldBounds().getHeight()); }
