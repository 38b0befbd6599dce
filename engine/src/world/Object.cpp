/*
 * Implements the world's basic object: its state, its ties to the WorldManager and its drawing. An
 * object registers itself when constructed and unregisters when destroyed. Changes of position,
 * box or collision mode are reported through objectMoved after the field is written, so that the
 * world reads the new state. Velocity is kept as a direction and a speed, which setVelocity splits
 * and getVelocity multiplies back together.
 */
#include <morvane/world/Object.h>

#include <morvane/core/Color.h>
#include <morvane/core/Constants.h>
#include <morvane/resources/ResourceManager.h>
#include <morvane/resources/Sprite.h>
#include <morvane/world/WorldManager.h>

#include "core/Names.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

namespace mv {

namespace {
// Counts up with each object constructed; an id is not handed back when its object goes.
int nextObjectId = 0;
}

Object::Object()
    : m_id(nextObjectId++),
      m_type(internName("undefined")),
      m_position(),
      m_layer(DEFAULT_LAYER),
      m_direction(),
      m_speed(0),
      m_collisionMode(BLOCKING),
      m_animation(),
      m_bounds(),
      m_color(UNDEFINED_COLOR),
      m_eventHandler(nullptr) {
    // Done once the fields above are set. A derived class's constructor has not run yet, so
    // virtual calls made from here reach Object's own versions.
    WorldManager::getInstance().registerObject(this);
}

Object::~Object() { WorldManager::getInstance().unregisterObject(this); }

int Object::handleEvent(const Event* event) { return m_eventHandler ? m_eventHandler(this, event) : 0; }

int Object::draw() { return m_animation.draw(m_position, m_color); }
bool Object::isHud() const { return false; }

void Object::setType(std::string type) { m_type = internName(type); }
void Object::setPosition(Vec2 position) {
    m_position = position;
    WorldManager::getInstance().objectMoved(this);
}
void Object::setColor(int color) { m_color = color; }
void Object::setEventHandler(EventHandler handler) { m_eventHandler = handler; }
void Object::setLayer(int layer) { m_layer = layer; }
// Stored as given, without normalizing, so a direction of length 2 doubles the velocity that
// getVelocity returns.
void Object::setDirection(Vec2 direction) { m_direction = direction; }
void Object::setSpeed(float speed) { m_speed = speed; }
Vec2 Object::getVelocity() const { return m_direction * m_speed; }

void Object::setVelocity(Vec2 velocity) {
    const float plainLength = velocity.getLength();
    if (!std::isinf(plainLength)) {
        m_speed = plainLength;
        m_direction = velocity;
        m_direction.normalize();
        return;
    }
    // The squares overflowed: worked out again in double, so that a long vector keeps its
    // direction and gets the largest finite speed rather than an infinite one.
    double x = velocity.getX();
    double y = velocity.getY();
    if (std::isinf(x) || std::isinf(y)) {
        // Infinite components point the way; the finite ones are nothing beside them.
        x = std::isinf(x) ? std::copysign(1.0, x) : 0.0;
        y = std::isinf(y) ? std::copysign(1.0, y) : 0.0;
        // (inf, 5) has become (1, 0) by now, and (inf, -inf) has become (1, -1), whose unit of
        // about 1.414 gives a direction of about (0.707, -0.707).
        const double unit = std::hypot(x, y);
        m_direction = Vec2(static_cast<float>(x / unit), static_cast<float>(y / unit));
        m_speed = std::numeric_limits<float>::max();
        return;
    }
    // (3e20, 4e20) comes here and gets speed 5e20 and direction (0.6, 0.8). The direction is
    // divided by the full length, not the capped speed, so it stays of unit length when the cap
    // applies.
    const double length = std::hypot(x, y);
    m_speed = static_cast<float>(std::min(length, static_cast<double>(std::numeric_limits<float>::max())));
    m_direction = Vec2(static_cast<float>(x / length), static_cast<float>(y / length));
}

void Object::setCollisionMode(CollisionMode mode) {
    m_collisionMode = mode;
    WorldManager::getInstance().objectMoved(this);
}
Animation Object::getAnimation() const { return m_animation; }
void Object::setAnimation(Animation animation) { m_animation = std::move(animation); }
// Gives the object's own animation to change in place, where getAnimation returns a copy.
Animation& Object::animation() { return m_animation; }
void Object::setBounds(Rect bounds) {
    m_bounds = bounds;
    WorldManager::getInstance().objectMoved(this);
}

int Object::setSprite(const std::string& label) {
    Sprite* sprite = ResourceManager::getInstance().getSprite(label);
    // A label without a sprite leaves the animation and the box as they were.
    if (!sprite)
        return -1;
    m_animation.setSprite(sprite);
    const float width = static_cast<float>(sprite->getWidth());
    const float height = static_cast<float>(sprite->getHeight());
    // Bounds are relative to the position, so this centres the box on it: a 10 by 4 sprite gets
    // its top left corner at (-5, -2). Going through setBounds also reports the new box to the
    // world.
    setBounds(Rect(Vec2(-width / 2, -height / 2), width, height));
    return 0;
}

} // namespace mv
