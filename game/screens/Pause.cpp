#include "screens/Pause.h"

#include "screens/ScreenText.h"

#include <morvane/app/GameManager.h>
#include <morvane/input/InputManager.h>

namespace {

const char* const SPACE_HINT = "Space to play on, Esc to quit";
const char* const FOCUS_HINT = "Click the game's window to play on";
const char* const QUIT_HINT = "Esc again to quit, Space to play on";

// The pause on now was made by a key, so its banner offers Escape.
bool pausedByKey = false;

// The lowest row whose characters show whole, under the clam where the tank is empty.
int bannerRow() { return screenRows() - 2; }

} // namespace

void preparePausing() {
    pausedByKey = false;
    mv::GameManager::getInstance().setPausedBanner(bannerRow(), FOCUS_HINT);
    mv::InputManager::getInstance().setKeysHeardWhilePaused(true);
}

void togglePause() {
    mv::GameManager& game = mv::GameManager::getInstance();
    const bool pause = !game.isPaused();
    // A pause the focus made ends with the focus coming back; one made by Space, only by Space.
    game.setPausedBanner(bannerRow(), pause ? SPACE_HINT : FOCUS_HINT);
    game.setPaused(pause);
    pausedByKey = pause;
}

void askToQuit() {
    mv::GameManager& game = mv::GameManager::getInstance();
    game.setPausedBanner(bannerRow(), QUIT_HINT);
    game.setPaused(true);
    pausedByKey = true;
}

bool isPausedToQuit() { return pausedByKey && mv::GameManager::getInstance().isPaused(); }
