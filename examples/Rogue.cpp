// Rogue: find the way out of a dark cave before the goblin that hunts you finds you. A small
// roguelike on Morvane's maps: field of view, a fog of war, a shortest-path hunter, a view that
// follows the player over a cave bigger than the screen.
//
//   morvane_rogue         play: the arrow keys, WASD or HJKL move; Q quits
//   morvane_rogue FRAMES  runs that many frames as fast as it can, then prints the state
#include "RogueGame.h"

#include <morvane/Morvane.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>

int main(int argc, char** argv) {
#ifdef MORVANE_EXAMPLE_DIR
    // Run from anywhere: the build puts the font in this folder, beside the program.
    if (!std::filesystem::exists("mv-font.ttf")) {
        std::error_code ignored;
        std::filesystem::current_path(MORVANE_EXAMPLE_DIR, ignored);
    }
#endif
    mv::DisplayManager::getInstance().setWindowTitle("Rogue");
    mv::GameManager& game = mv::GameManager::getInstance();
    game.startUp();
    // Where neither a window nor the terminal opened, the frames go nowhere: nobody could play.
    if (argc == 1 && mv::DisplayManager::getInstance().getBackend() == mv::HEADLESS_BACKEND)
        return std::fprintf(stderr, "%s: no window or terminal to play in; %s says why\n", argv[0],
                            mv::LogManager::getInstance().getLogFile().c_str()), 1;
    // A held key walks on, in a window and a browser as in a terminal.
    mv::InputManager::getInstance().setKeyRepeat(true);
    rogue::createScene();

    if (argc > 1) {
        for (int frame = std::atoi(argv[1]); frame > 0 && !game.getQuit(); --frame)
            game.runFrame();
        std::printf("hp %d turns %d\n", rogue::getHealth(), rogue::getTurns());
    } else {
        game.run();
    }
    return 0;
}
