/*
 * Runs a collectible that rises through the world and is renewed in two ways. Leaving the world
 * moves the same object back below the floor with its old speed. Touching a shark queues it for
 * deletion, and its destructor then makes a replacement with a newly drawn speed and column.
 */
#include "creatures/Starfish.h"

#include "Game.h"
#include "creatures/SharkTouch.h"

#include <morvane/core/Constants.h>
#include <morvane/core/Color.h>
#include <morvane/display/DisplayManager.h>
#include <morvane/world/EventCollision.h>
#include <morvane/world/WorldManager.h>

#include <string>

Starfish::Starfish() {
    setType("Starfish");
    setCollisionMode(mv::PASSABLE);
    const float velocity = -1.0f / static_cast<float>(randomBelow(15) + 5);
    setDirection(mv::Vec2(0, -1));
    // The direction already points up, so the speed must be positive: a draw of 3 gives a velocity
    // of -1/8 and a speed of 0.125.
    setSpeed(-velocity);
    setLayer(4);
    restartAtBottom();
}

Starfish::~Starfish() { new Starfish; }

int Starfish::handleEvent(const mv::Event* event) {
    const std::string type = event->getType();
    if (type == mv::OUT_EVENT_TYPE) {
        restartAtBottom();
        return 1;
    }
    if (type == mv::COLLISION_EVENT_TYPE)
        return hit(static_cast<const mv::EventCollision*>(event));
    return 0;
}

int Starfish::draw() {
    mv::DisplayManager::getInstance().drawChar(getPosition(), '@', mv::YELLOW);
    return 0;
}

int Starfish::hit(const mv::EventCollision* collision) { return leaveIfTouchedByShark(*this, collision); }

void Starfish::restartAtBottom() {
    // Just below the floor, so it rises into sight.
    const float y = mv::WorldManager::getInstance().getWorldBounds().getHeight() + 1;
    setPosition(mv::Vec2(static_cast<float>(randomBelow(worldWidth())), y));
}
