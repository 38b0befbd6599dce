#include "Game.h"

#include "GameManager.h"
#include "LogManager.h"

int main() {
    mv::GameManager& game = mv::GameManager::getInstance();
    game.startUp();
    mv::LogManager::getInstance().setAutoFlush(true);
    loadAssets();
    createOpeningScene();
    game.run();
    return 0;
}
