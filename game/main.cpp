#include "Game.h"

#include <morvane/core/GameManager.h>
#include <morvane/core/LogManager.h>

int main() {
    mv::GameManager& game = mv::GameManager::getInstance();
    game.startUp();
    mv::LogManager::getInstance().setAutoFlush(true);
    loadAssets();
    createOpeningScene();
    game.run();
    return 0;
}
