/*
 * Plays a sprite's frames in turn as they are drawn. Each draw shows the current frame, then
 * counts the call towards the sprite's slowdown and moves on once enough are counted, so the speed
 * depends on how often draw is called. The sprite is held by a plain pointer and has to outlive
 * its use here.
 */
#include <morvane/resources/Animation.h>

#include <morvane/core/Color.h>
#include <morvane/core/LogManager.h>
#include <morvane/resources/Sprite.h>

#include "core/Names.h"

#include <string>

namespace mv {

Animation::Animation() : m_sprite(nullptr), m_name(emptyName()), m_index(0), m_slowdownCount(0) {}

void Animation::setSprite(Sprite* sprite) {
    m_sprite = sprite;
    m_index = 0;
}

Sprite* Animation::getSprite() const { return m_sprite; }
void Animation::setName(std::string name) { m_name = internName(name); }
std::string Animation::getName() const { return *m_name; }

// An index outside the sprite's frames, or set before there is a sprite, is ignored and the old
// one stays.
void Animation::setIndex(int index) {
    if (m_sprite && index >= 0 && index < m_sprite->getFrameCount())
        m_index = index;
}

int Animation::getIndex() const { return m_index; }
void Animation::setSlowdownCount(int slowdownCount) { m_slowdownCount = slowdownCount; }
int Animation::getSlowdownCount() const { return m_slowdownCount; }

int Animation::draw(Vec2 position) { return draw(position, UNDEFINED_COLOR); }

int Animation::draw(Vec2 position, int color) {
    LogManager& log = LogManager::getInstance();
    if (!m_sprite) {
        log.logMessage("Animation::draw - Error: No associated sprite.");
        return -1;
    }
    const int frameCount = m_sprite->getFrameCount();
    if (m_index >= 0 && m_index < frameCount)
        m_sprite->getFrame(m_index).draw(position, color == UNDEFINED_COLOR ? m_sprite->getColor() : color);

    // Tested after the drawing, so a frozen animation still shows its frame.
    if (m_slowdownCount == FROZEN) {
        log.logMessage("Animation::draw - Animation is frozen (slowdown count = -1).");
        return 0;
    }
    // Counted wide: the count is set from outside without a range check.
    const long long count = static_cast<long long>(m_slowdownCount) + 1;
    // With a slowdown of 3 the counts run 1, 2, 3, and every third draw changes the frame.
    if (count >= m_sprite->getSlowdown()) {
        const int next = m_index + 1 >= frameCount ? 0 : m_index + 1;
        setIndex(next);
        m_slowdownCount = 0;
    } else {
        m_slowdownCount = static_cast<int>(count);
    }
    return 0;
}

} // namespace mv
