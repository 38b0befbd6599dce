#ifndef MORVANE_EXAMPLES_CAVEGAME_H
#define MORVANE_EXAMPLES_CAVEGAME_H

// Cave: a map three screens wide and two high that scrolls with the player. Gather the coins
// before the monster catches you. The game without its program, so that its test (CaveTest.cpp)
// plays it as the program does.
namespace cave {

constexpr int WIDTH = 480;
constexpr int HEIGHT = 96;

// The pictures, made in the program; -1 when one could not be made.
int loadAssets();
// Clears the world and builds a new game: the cave, the coins, the player and the monster.
void start();

} // namespace cave

#endif
