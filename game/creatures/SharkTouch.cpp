/*
 * Reads the types of both objects, since either may be the one that moved, and queues the creature
 * instead of deleting it, because the caller is still running one of its methods.
 */
#include "creatures/SharkTouch.h"

#include "Game.h"

#include <morvane/world/EventCollision.h>
#include <morvane/world/Object.h>
#include <morvane/world/WorldManager.h>

#include <string>

int leaveIfTouchedByShark(mv::Object& creature, const mv::EventCollision* collision) {
    const std::string& first = collision->getMovingObject()->getType();
    const std::string& second = collision->getHitObject()->getType();
    if (!isSharkType(first) && !isSharkType(second))
        return 0;
    if (first == creature.getType() || second == creature.getType())
        mv::WorldManager::getInstance().queueDeletion(&creature);
    return 1;
}
