#ifndef SHARKGAME_GAME_H
#define SHARKGAME_GAME_H

#include <string>

// The fish kinds from the smallest to the largest, as indices into FISH_NAMES; the Grocer's odds
// are tied to this order.
enum FishKind { LITTLE_FISH = 0, SMALL_FISH = 1, MEDIUM_FISH = 2, FISH_KIND_COUNT = 3 };
const std::string FISH_NAMES[FISH_KIND_COUNT] = {"little-fish", "small-fish", "medium-fish"};

// The score counter's type and caption, and the tag of every score update.
const std::string POINTS_STRING = "Points";

// The shark's sizes; its sprite labels are these followed by "-right" or "-left".
const std::string SMALL_SHARK = "small-shark";
const std::string MEDIUM_SHARK = "medium-shark";
const std::string LARGE_SHARK = "large-shark";

// Scores at which the game changes.
constexpr int MEDIUM_SHARK_POINTS = 300;
constexpr int LARGE_SHARK_POINTS = 1000;
constexpr int BOMBING_POINTS = 1200;
constexpr int DIVER_POINTS = 3000;

// What each thing the shark eats is worth.
constexpr int LITTLE_FISH_POINTS = 10;
constexpr int SMALL_FISH_POINTS = 30;
constexpr int MEDIUM_FISH_POINTS = 50;
constexpr int STARFISH_POINTS = 15;

// The end screen shows each frame of its picture for this many steps.
constexpr int GAME_OVER_FRAME_STEPS = 15;

// Loads every sprite, sound and music piece of the game from the working directory, in the order
// of its manifest. A file that fails to load leaves its label absent; the log says which.
void loadAssets();

// The same, each file read from the directory prefix (empty: the working directory; else ending
// in "/"). Returns how many of the files failed to load; each failure has its line in the log.
int loadAssets(const std::string& directory);

// How many files the manifest lists.
int assetCount();

// Places the opening scene, the background stars and the title screen, and readies the pause.
void createOpeningScene();

// Whether the type string names a shark of any size.
bool isSharkType(const std::string& type);

// Whether the type string names one of the fish kinds.
bool isFishType(const std::string& type);

// Plays the loaded sound once; a sound that is not loaded is simply not heard.
void playSound(const std::string& label);

// The remainder of one draw of the C library's rand() divided by n.
int randomBelow(int n);

// The world's width and height in whole cells.
int worldWidth();
int worldHeight();

#endif
