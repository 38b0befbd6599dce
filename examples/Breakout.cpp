// Breakout's program: the engine's own font, the game, the frame loop.
#include "BreakoutGame.h"

#include <morvane/Morvane.h>

#include <cstdio>

int main(int, char** argv) {
    mv::DisplayManager::getInstance().setWindowTitle("Breakout");
    mv::DisplayManager::getInstance().setFontFile("");
    mv::GameManager::getInstance().startUp();
    // Where neither a window nor the terminal opened, nobody could play.
    if (mv::DisplayManager::getInstance().getBackend() == mv::HEADLESS_BACKEND)
        return std::fprintf(stderr, "%s: no window or terminal to play in; %s says why\n", argv[0],
                            mv::LogManager::getInstance().getLogFile().c_str()), 1;
    if (breakout::loadAssets() != 0)
        return 1;
    breakout::start();
    mv::GameManager::getInstance().run();
    return 0;
}
