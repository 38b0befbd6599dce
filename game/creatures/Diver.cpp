/*
 * The diver crosses the tank in a straight line between two random rows, both chosen in the
 * constructor. After that, events decide his end: leaving the world brings up the end screen,
 * while contact with a large shark removes him.
 */
#include "creatures/Diver.h"

#include "Game.h"
#include "screens/GameOver.h"

#include <morvane/core/Constants.h>
#include <morvane/core/LogManager.h>
#include <morvane/display/DisplayManager.h>
#include <morvane/world/EventCollision.h>
#include <morvane/world/WorldManager.h>

#include <string>

namespace {

// Aims just past the left edge, so the way out is always across it.
constexpr float TARGET_X = -3;

} // namespace

Diver::Diver() {
    mv::LogManager& log = mv::LogManager::getInstance();
    setType("Diver");
    // A missing picture is only logged; the diver is still placed and sent on his way.
    if (setSprite("diver") != 0)
        log.logMessage("Diver::Diver(): Error! Unable to find sprite: diver");
    setCollisionMode(mv::PASSABLE);
    const int startY = randomBelow(worldHeight());
    const int targetY = randomBelow(worldHeight());
    const float startX = static_cast<float>(mv::DisplayManager::getInstance().getColumns());
    mv::WorldManager::getInstance().moveTo(this, mv::Vec2(startX, static_cast<float>(startY)));
    // With 80 columns and rows 5 and 11 this is (-83, 6). The x part keeps the length above zero
    // even when both rows are equal, and normalizing leaves the pace to the speed alone.
    mv::Vec2 direction(TARGET_X - startX, static_cast<float>(targetY - startY));
    direction.normalize();
    setDirection(direction);
    setSpeed(1);
    log.logMessage("Diver created");
}

int Diver::handleEvent(const mv::Event* event) {
    const std::string type = event->getType();
    if (type == mv::COLLISION_EVENT_TYPE)
        return hit(static_cast<const mv::EventCollision*>(event));
    if (type == mv::OUT_EVENT_TYPE) {
        new GameOver(DIVER_ESCAPED);
        mv::WorldManager::getInstance().queueDeletion(this);
        return 1;
    }
    return 0;
}

// The diver can be either side of the contact, so both types are checked. Touching anything but a
// large shark counts as handled but changes nothing.
int Diver::hit(const mv::EventCollision* collision) {
    const std::string first = collision->getMovingObject()->getType();
    const std::string second = collision->getHitObject()->getType();
    if (first != "Diver" && second != "Diver")
        return 0;
    // The shark's side of the same contact brings up the winning end screen.
    if (first == LARGE_SHARK || second == LARGE_SHARK) {
        // Queued and not deleted on the spot, because this object is still handling the event.
        mv::WorldManager::getInstance().queueDeletion(this);
        mv::LogManager::getInstance().logMessage("Diver eaten by large shark");
    }
    return 1;
}
