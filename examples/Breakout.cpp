// Breakout's program: the engine's own font, the game, the frame loop.
#include "BreakoutGame.h"

#include <morvane/Morvane.h>

#include <string>

int main() {
    mv::DisplayManager::getInstance().setWindowTitle("Breakout");
    mv::DisplayManager::getInstance().setFontFile("");
    mv::GameManager::getInstance().startUp();
    if (breakout::loadAssets() != 0)
        return 1;
    breakout::start();
    mv::GameManager::getInstance().run();
    return 0;
}
