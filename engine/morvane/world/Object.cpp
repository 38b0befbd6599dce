/*
 * Keeps an object's state and tells the world of the changes its collision search depends on.
 * Construction enrols the object and destruction withdraws it; in between, setPosition and
 * setBounds report each change of the box, and setSprite does so through setBounds.
 */
#include <morvane/world/Object.h>

#include <morvane/core/Constants.h>
#include <morvane/resources/ResourceManager.h>
#include <morvane/resources/Sprite.h>
#include <morvane/world/WorldManager.h>

namespace mv {

namespace {
int nextObjectId = 0;
}

Object::Object()
    : m_id(nextObjectId++),
      m_type("undefined"),
      m_position(),
      m_layer(DEFAULT_LAYER),
      m_direction(),
      m_speed(0),
      m_collisionMode(BLOCKING),
      m_animation(),
      m_bounds() {
    // Comes after the fields are set, because enrolling may read the box and position; a
    // subclass's constructor body has not run yet.
    WorldManager::getInstance().registerObject(this);
}

Object::~Object() { WorldManager::getInstance().unregisterObject(this); }

int Object::handleEvent(const Event*) { return 0; }

int Object::draw() { return m_animation.draw(m_position); }

const std::string& Object::getType() const { return m_type; }
void Object::setType(std::string type) { m_type = std::move(type); }
void Object::setPosition(Vec2 position) {
    // Stored before the world is told, since the search works out the new box from the object
    // itself.
    m_position = position;
    WorldManager::getInstance().objectMoved(this);
}
void Object::setLayer(int layer) { m_layer = layer; }
void Object::setDirection(Vec2 direction) { m_direction = direction; }
void Object::setSpeed(float speed) { m_speed = speed; }
Vec2 Object::getVelocity() const { return m_direction * m_speed; }

void Object::setVelocity(Vec2 velocity) {
    // The length is taken before normalizing: (3, 4) gives speed 5 and direction (0.6, 0.8), which
    // getVelocity multiplies back together.
    m_speed = velocity.getLength();
    m_direction = velocity;
    m_direction.normalize();
}

void Object::setCollisionMode(CollisionMode mode) { m_collisionMode = mode; }
Animation Object::getAnimation() const { return m_animation; }
void Object::setAnimation(Animation animation) { m_animation = std::move(animation); }
Animation& Object::animation() { return m_animation; }
void Object::setBounds(Rect bounds) {
    m_bounds = bounds;
    WorldManager::getInstance().objectMoved(this);
}

int Object::setSprite(std::string label) {
    Sprite* sprite = ResourceManager::getInstance().getSprite(label);
    if (!sprite)
        return -1;
    m_animation.setSprite(sprite);
    const float width = static_cast<float>(sprite->getWidth());
    const float height = static_cast<float>(sprite->getHeight());
    // Goes through setBounds rather than the field, so that the search learns of the new size.
    setBounds(Rect(Vec2(-width / 2, -height / 2), width, height));
    return 0;
}

} // namespace mv
