// Cave's program: the engine's own font, the game, the frame loop.
#include "CaveGame.h"

#include <morvane/Morvane.h>

#include <string>

int main() {
    mv::DisplayManager::getInstance().setWindowTitle("Cave");
    mv::DisplayManager::getInstance().setFontFile("");
    mv::GameManager::getInstance().startUp();
    if (cave::loadAssets() != 0)
        return 1;
    cave::start();
    mv::GameManager::getInstance().run();
    return 0;
}
