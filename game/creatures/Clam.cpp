#include "creatures/Clam.h"

#include "creatures/Pearl.h"

#include <morvane/core/Constants.h>
#include <morvane/resources/Sprite.h>
#include <morvane/world/Event.h>
#include <morvane/world/WorldManager.h>

#include <algorithm>
#include <string>

namespace {

constexpr int OPENING_PERIOD = 900;
// The frame of the opening animation that shows the pearl.
constexpr int PEARL_FRAME = 3;
// Rows between the clam and the bottom edge.
constexpr float FLOOR_OFFSET = 4;

} // namespace

Clam::Clam() : m_isOpen(false), m_age(0), m_pearlMade(false) {
    setType("clam");
    setCollisionMode(mv::INTANGIBLE);
    setSprite("c-clam");
    const mv::Rect world = mv::WorldManager::getInstance().getWorldBounds();
    setPosition(mv::Vec2(world.getWidth() * 0.5f, world.getHeight() - FLOOR_OFFSET));
}

int Clam::handleEvent(const mv::Event* event) {
    if (event->getType() != mv::STEP_EVENT_TYPE)
        return 0;
    ++m_age;
    return step();
}

int Clam::step() {
    // A clam still open at the next period skips that opening.
    if (m_age % OPENING_PERIOD == 0 && !m_isOpen) {
        setSprite("clam");
        m_isOpen = true;
    }
    if (m_isOpen && currentFrame() == PEARL_FRAME && !m_pearlMade) {
        new Pearl(getPosition());
        m_pearlMade = true;
    }
    if (m_isOpen && currentFrame() == lastFrame()) {
        setSprite("c-clam");
        m_isOpen = false;
        m_pearlMade = false;
    }
    return 1;
}

int Clam::currentFrame() const { return getAnimation().getIndex(); }

int Clam::lastFrame() const {
    // With no picture, or one without frames, the index never moves from 0: treating that as the
    // last frame lets the clam close at once instead of staying open for good.
    const mv::Sprite* sprite = getAnimation().getSprite();
    const int frames = sprite ? sprite->getFrameCount() : 0;
    return std::max(frames, 1) - 1;
}
