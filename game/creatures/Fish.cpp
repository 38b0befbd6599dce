#include "creatures/Fish.h"

#include "Game.h"
#include "creatures/SharkTouch.h"

#include <morvane/core/Constants.h>
#include <morvane/core/LogManager.h>
#include <morvane/display/DisplayManager.h>
#include <morvane/world/EventCollision.h>
#include <morvane/world/WorldManager.h>

#include <cstdlib>
#include <string>

namespace {

// Fish start and aim this far outside the edges, so that they swim in and out of sight.
constexpr float EDGE_MARGIN = 3;
constexpr float MIN_SPEED = 0.1f;
constexpr float SPEED_RANGE = 0.2f;

// The sprite label of a kind facing one way. The game's kinds have theirs made once: a new
// string for every fish that enters would be an allocation in the middle of play.
const std::string& spriteLabel(const std::string& kind, bool right) {
    static const std::string labels[FISH_KIND_COUNT][2] = {
        {FISH_NAMES[LITTLE_FISH] + "-left", FISH_NAMES[LITTLE_FISH] + "-right"},
        {FISH_NAMES[SMALL_FISH] + "-left", FISH_NAMES[SMALL_FISH] + "-right"},
        {FISH_NAMES[MEDIUM_FISH] + "-left", FISH_NAMES[MEDIUM_FISH] + "-right"}};
    for (int i = 0; i < FISH_KIND_COUNT; ++i)
        if (kind == FISH_NAMES[i])
            return labels[i][right];
    static std::string other;
    other = kind + (right ? "-right" : "-left");
    return other;
}

} // namespace

Fish::Fish(std::string kind) {
    setType(kind);
    if (setSprite(spriteLabel(kind, false)) != 0)
        mv::LogManager::getInstance().logMessage("Fish::Fish(): Error! Unable to find sprite: %s", kind.c_str());
    setCollisionMode(mv::PASSABLE);
}

void Fish::placeAtEntry() {
    const int width = worldWidth();
    const int height = worldHeight();
    const bool fromLeft = randomBelow(2) == 0;
    float startX = 0;
    float targetX = 0;
    if (fromLeft) {
        // A missing right-facing picture leaves the left-facing one, which is better than none.
        setSprite(spriteLabel(getType(), true));
        startX = -EDGE_MARGIN;
        targetX = static_cast<float>(width) + EDGE_MARGIN;
    } else {
        startX = static_cast<float>(mv::DisplayManager::getInstance().getColumns()) + EDGE_MARGIN;
        targetX = -EDGE_MARGIN;
    }
    const float startY = static_cast<float>(randomBelow(height));
    const float targetY = static_cast<float>(randomBelow(height));

    const mv::Vec2 start(startX, startY);
    setPosition(start);
    // A fish that appears on the shark meets it at once.
    mv::WorldManager::getInstance().moveTo(this, start);

    mv::Vec2 direction(targetX - startX, targetY - startY);
    direction.normalize();
    setDirection(direction);
    // rand() reaches RAND_MAX, so the fraction spans the whole speed range on any C library.
    const float fraction = static_cast<float>(std::rand()) / static_cast<float>(RAND_MAX);
    setSpeed(fraction * SPEED_RANGE + MIN_SPEED);
}

int Fish::handleEvent(const mv::Event* event) {
    const std::string type = event->getType();
    if (type == mv::OUT_EVENT_TYPE) {
        mv::WorldManager::getInstance().queueDeletion(this);
        return 1;
    }
    if (type == mv::COLLISION_EVENT_TYPE)
        return hit(static_cast<const mv::EventCollision*>(event));
    return 0;
}

int Fish::hit(const mv::EventCollision* collision) { return leaveIfTouchedByShark(*this, collision); }
