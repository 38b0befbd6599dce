#include <morvane/world/EventCollision.h>

#include <morvane/core/Constants.h>

namespace mv {

EventCollision::EventCollision() : EventCollision(nullptr, nullptr, Vec2()) {}

EventCollision::EventCollision(Object* movingObject, Object* hitObject, Vec2 position)
    : Event(&COLLISION_EVENT_TYPE), m_position(position), m_movingObject(movingObject), m_hitObject(hitObject) {}

EventCollision::~EventCollision() = default;

} // namespace mv
