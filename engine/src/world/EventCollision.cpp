#include <morvane/world/EventCollision.h>

#include <morvane/core/Constants.h>

namespace mv {

EventCollision::EventCollision() : EventCollision(nullptr, nullptr, Vec2()) {}

EventCollision::EventCollision(Object* movingObject, Object* hitObject, Vec2 position)
    : Event(&COLLISION_EVENT_TYPE), m_position(position), m_movingObject(movingObject), m_hitObject(hitObject) {}

EventCollision::~EventCollision() = default;

Object* EventCollision::getMovingObject() const { return m_movingObject; }
void EventCollision::setMovingObject(Object* object) { m_movingObject = object; }
Object* EventCollision::getHitObject() const { return m_hitObject; }
void EventCollision::setHitObject(Object* object) { m_hitObject = object; }
Vec2 EventCollision::getPosition() const { return m_position; }
void EventCollision::setPosition(Vec2 position) { m_position = position; }

} // namespace mv
