#include "screens/GameKeys.h"

#include "program/BestScore.h"
#include "screens/GameOver.h"
#include "screens/KeyPress.h"
#include "screens/Pause.h"
#include "screens/Points.h"

#include <morvane/app/GameManager.h>
#include <morvane/core/Keyboard.h>
#include <morvane/display/DisplayManager.h>
#include <morvane/world/ObjectArray.h>
#include <morvane/world/WorldManager.h>

int GameKeys::handleEvent(const mv::Event* event) {
    if (isKeyPress(event, mv::Keyboard::SPACE)) {
        togglePause();
        return 1;
    }
    if (isKeyPress(event, mv::Keyboard::ESCAPE)) {
        // Escape is a reflex in many places (a browser's full screen, a dialog): in play it only
        // pauses and asks. Once the end screen shows there is nothing left to lose.
        if (isPausedToQuit() || GameOver::isShowing())
            leaveGame();
        else
            askToQuit();
        return 1;
    }
    return 0;
}

void GameKeys::leaveGame() {
    // Leaving a game early still keeps what it scored, and tells it; an end screen has told its
    // own result already.
    const mv::ObjectArray objects = mv::WorldManager::getInstance().getObjects();
    for (int i = 0; i < objects.getCount(); ++i) {
        const auto* points = dynamic_cast<const Points*>(objects[i]);
        if (!points)
            continue;
        BestScore& best = BestScore::getInstance();
        const int bestBefore = best.getValue();
        best.record(points->getValue());
        if (!GameOver::isShowing())
            mv::DisplayManager::getInstance().setPartingLine(
                GameOver::resultLine("You left the game", points->getValue(), best.getValue(), points->getValue() > bestBefore));
        break;
    }
    mv::GameManager::getInstance().setQuit(true);
}