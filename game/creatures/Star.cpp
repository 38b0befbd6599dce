/*
 * Keeps one decorative character rising: the constructor picks its speed, and each out event puts
 * the same object back below the floor at a new random column.
 */
#include "creatures/Star.h"

#include "Game.h"

#include <morvane/core/Constants.h>
#include <morvane/core/Color.h>
#include <morvane/display/DisplayManager.h>
#include <morvane/world/Event.h>
#include <morvane/world/WorldManager.h>

#include <string>

Star::Star() {
    setType("Star");
    setCollisionMode(mv::INTANGIBLE);
    // The 5 keeps the divisor above zero and limits the speed: a draw of 0 gives 1/5, a draw of 14
    // gives 1/19. Negative y is up.
    setVelocity(mv::Vec2(0, -1.0f / static_cast<float>(randomBelow(15) + 5)));
    setLayer(1);
    restartAtBottom();
}

int Star::handleEvent(const mv::Event* event) {
    if (event->getType() == mv::OUT_EVENT_TYPE) {
        restartAtBottom();
        return 1;
    }
    return 0;
}

int Star::draw() {
    mv::DisplayManager::getInstance().drawChar(getPosition(), 'o', mv::BLUE);
    return 0;
}

void Star::restartAtBottom() {
    const float y = mv::WorldManager::getInstance().getWorldBounds().getHeight() + 1;
    setPosition(mv::Vec2(static_cast<float>(randomBelow(worldWidth())), y));
}
