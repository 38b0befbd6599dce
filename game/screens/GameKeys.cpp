#include "screens/GameKeys.h"

#include "program/BestScore.h"
#include "screens/KeyPress.h"
#include "screens/Pause.h"
#include "screens/Points.h"

#include <morvane/app/GameManager.h>
#include <morvane/core/Keyboard.h>
#include <morvane/world/ObjectArray.h>
#include <morvane/world/WorldManager.h>

int GameKeys::handleEvent(const mv::Event* event) {
    if (isKeyPress(event, mv::Keyboard::SPACE)) {
        togglePause();
        return 1;
    }
    if (isKeyPress(event, mv::Keyboard::ESCAPE)) {
        // Leaving a game early still keeps what it scored.
        const mv::ObjectArray objects = mv::WorldManager::getInstance().getObjects();
        for (int i = 0; i < objects.getCount(); ++i)
            if (const auto* points = dynamic_cast<const Points*>(objects[i])) {
                BestScore::getInstance().record(points->getValue());
                break;
            }
        mv::GameManager::getInstance().setQuit(true);
        return 1;
    }
    return 0;
}
