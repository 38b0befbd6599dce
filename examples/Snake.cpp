// Snake: steer a growing snake to the food, and touch neither the walls nor yourself. A small
// complete Morvane game: sprites from its own files, collisions, a HUD value, sounds, the keys
// and the mouse.
//
//   morvane_snake         play: the arrow keys or WASD steer, and so do the mouse buttons (the
//                         left one turns the snake to its left, the right one to its right);
//                         space or a click starts again after a crash, Q quits
//   morvane_snake FRAMES  runs that many frames as fast as it can, then prints the score
#include "SnakeGame.h"

#include <morvane/Morvane.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>

int main(int argc, char** argv) {
#ifdef MORVANE_EXAMPLE_DIR
    // Run from anywhere: the build puts the font and the game's files in this folder, beside the program.
    if (!std::filesystem::exists("snake-head-spr.txt")) {
        std::error_code ignored;
        std::filesystem::current_path(MORVANE_EXAMPLE_DIR, ignored);
    }
#endif
    mv::DisplayManager::getInstance().setWindowTitle("Snake");
    mv::GameManager& game = mv::GameManager::getInstance();
    game.startUp();
    // Where neither a window nor the terminal opened, the frames go nowhere: nobody could play.
    if (argc == 1 && mv::DisplayManager::getInstance().getBackend() == mv::HEADLESS_BACKEND)
        return std::fprintf(stderr, "%s: no window or terminal to play in; %s says why\n", argv[0],
                            mv::LogManager::getInstance().getLogFile().c_str()), 1;

    if (snake::loadAssets() != 0)
        return std::fprintf(stderr, "snake: a file did not load; morvane.log says which\n"), 1;
    const mv::ViewObject* score = snake::createScene();

    if (argc > 1) {
        for (int frame = std::atoi(argv[1]); frame > 0 && !game.getQuit(); --frame)
            game.runFrame();
        std::printf("score %d\n", score->getValue());
    } else {
        game.run();
    }
    return 0;
}
