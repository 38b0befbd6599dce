#ifndef MORVANE_EXAMPLES_SNAKEGAME_H
#define MORVANE_EXAMPLES_SNAKEGAME_H

namespace mv {
class ViewObject;
}

// Snake: steer a growing snake to the food, and touch neither the walls nor yourself. The game
// without its program, so that its test (SnakeTest.cpp) plays it as the program does.
namespace snake {

// The snake's pictures and sounds, from the working directory; -1 when one did not load.
int loadAssets();
// The walls, the score (returned) and the snake, with the first food straight ahead of it.
mv::ViewObject* createScene();

} // namespace snake

#endif
