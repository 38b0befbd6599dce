#ifndef MORVANE_EXAMPLES_BREAKOUTGAME_H
#define MORVANE_EXAMPLES_BREAKOUTGAME_H

// Breakout: keep the ball off the floor with the paddle and break the wall of bricks. The game
// without its program, so that its test (BreakoutTest.cpp) plays it as the program does.
namespace breakout {

// The pictures, made in the program; -1 when one could not be made.
int loadAssets();
// Clears the world and builds a new game: walls, bricks, the paddle and the ball, served.
void start();

} // namespace breakout

#endif
