#ifndef MORVANE_EXAMPLES_ROGUEGAME_H
#define MORVANE_EXAMPLES_ROGUEGAME_H

#include <cstdint>
#include <string>

namespace mv {
class CellMap;
class Object;
} // namespace mv

// Rogue: find the way out of a dark cave before the goblin that hunts you finds you. A small
// roguelike on Morvane's maps: a cave bigger than the screen with the view following you, sight
// that walls block and a fog of war over what you saw before, a goblin that takes the shortest
// path to you, and a HUD. The game without its program, so that its test (RogueTest.cpp) plays
// it as the program does.
namespace rogue {

constexpr int CAVE_WIDTH = 200;
constexpr int CAVE_HEIGHT = 80;
constexpr int SIGHT_RADIUS = 10;
constexpr int START_HEALTH = 3;

// What the game is made of, for the program and the test to read.
struct Scene {
    mv::CellMap* cave;
    mv::Object* player;
    mv::Object* goblin;
    int exitX;
    int exitY;
};

// The cave grown from the seed (the same seed, the same cave), the player, the goblin, the way
// out and the HUD; the view follows the player.
Scene createScene(std::uint64_t seed = 2027);

// How the game stands, as the HUD shows it.
int getHealth();
int getTurns();
bool hasWon();
bool hasLost();
// The last thing that happened, as the HUD's bottom line says it.
std::string getMessage();

} // namespace rogue

#endif
