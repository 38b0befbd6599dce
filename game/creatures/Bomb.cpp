/*
 * A bomb falls straight down and, on leaving the world, is put back above the top edge instead of
 * being destroyed. Contact goes through leaveIfTouchedByShark(), which Fish uses too, and the
 * destructor creates the successor.
 */
#include "creatures/Bomb.h"

#include "Game.h"
#include "creatures/SharkTouch.h"

#include <morvane/core/Constants.h>
#include <morvane/world/EventCollision.h>
#include <morvane/world/WorldManager.h>

#include <string>

namespace {

// Starts clear of the top edge, so that a new bomb never lands on the shark.
constexpr float START_Y = -5;

} // namespace

Bomb::Bomb() {
    setType("bomb");
    setSprite("bomb");
    setCollisionMode(mv::PASSABLE);
    // Draws of 0 to 9 give speeds from 2 / 20 = 0.1 to 11 / 20 = 0.55.
    const double speed = (randomBelow(10) + 2) / 20.0;
    setSpeed(static_cast<float>(speed));
    setDirection(mv::Vec2(0, 1));
    setLayer(4);
    restartAtTop();
}

Bomb::~Bomb() { new Bomb; }

int Bomb::handleEvent(const mv::Event* event) {
    const std::string type = event->getType();
    if (type == mv::OUT_EVENT_TYPE) {
        // The same object goes round again: it keeps its speed and only its column is drawn anew.
        restartAtTop();
        return 1;
    }
    if (type == mv::COLLISION_EVENT_TYPE)
        return hit(static_cast<const mv::EventCollision*>(event));
    return 0;
}

int Bomb::hit(const mv::EventCollision* collision) { return leaveIfTouchedByShark(*this, collision); }

void Bomb::restartAtTop() {
    setPosition(mv::Vec2(static_cast<float>(randomBelow(worldWidth())), START_Y));
}
