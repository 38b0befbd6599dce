#include "creatures/Pearl.h"

#include "Game.h"
#include "creatures/SharkTouch.h"

#include <morvane/core/Constants.h>
#include <morvane/core/LogManager.h>
#include <morvane/resources/Sprite.h>
#include <morvane/world/EventCollision.h>
#include <morvane/world/WorldManager.h>

#include <algorithm>
#include <string>

namespace {

// A drift too slow to see, so that the world moves the pearl, and so tests it for contacts, on
// every step even when a shark lies still on it.
constexpr float DRIFT_SPEED = 0.001f;
constexpr int STEPS_PER_FRAME = 60;

} // namespace

Pearl::Pearl(mv::Vec2 position) : m_lifetime(0) {
    setType("pearl");
    setSprite("pearl");
    setPosition(position);
    setDirection(mv::Vec2(0, 1));
    setSpeed(DRIFT_SPEED);
    setCollisionMode(mv::PASSABLE);
    mv::LogManager::getInstance().logMessage("Pearl created");
    setLayer(3);
    // A pearl without a picture (or with an empty one) lasts as long as a one-frame pearl.
    const mv::Sprite* sprite = getAnimation().getSprite();
    const int frames = sprite ? sprite->getFrameCount() : 0;
    m_lifetime = STEPS_PER_FRAME * std::max(frames, 1);
}

int Pearl::handleEvent(const mv::Event* event) {
    const std::string type = event->getType();
    if (type == mv::STEP_EVENT_TYPE) {
        --m_lifetime;
        if (m_lifetime <= 0)
            mv::WorldManager::getInstance().queueDeletion(this);
        return 1;
    }
    if (type == mv::COLLISION_EVENT_TYPE)
        return hit(static_cast<const mv::EventCollision*>(event));
    return 0;
}

int Pearl::hit(const mv::EventCollision* collision) { return leaveIfTouchedByShark(*this, collision); }
