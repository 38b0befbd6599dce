/*
 * Carries one collision between a moving object and what it hit, and works out the side met. The
 * side is computed afresh at each call, with the mover's current position as the start of the move
 * and m_position as its end, so the answer can change once either object has moved.
 */
#include <morvane/world/EventCollision.h>

#include <morvane/core/Constants.h>
#include <morvane/world/Object.h>

namespace mv {

EventCollision::EventCollision() : EventCollision(nullptr, nullptr, Vec2()) {}

EventCollision::EventCollision(Object* movingObject, Object* hitObject, Vec2 position)
    : Event(&COLLISION_EVENT_TYPE), m_position(position), m_movingObject(movingObject), m_hitObject(hitObject) {}

EventCollision::~EventCollision() = default;

CollisionSide EventCollision::getSide() const {
    if (!m_movingObject || !m_hitObject)
        return NO_SIDE;
    // With a cell recorded, the side is measured against that cell's box instead of the hit
    // object's own.
    const Rect hit = m_hasCell ? m_cellBox : rectAtPosition(m_hitObject, m_hitObject->getPosition());
    return collisionSide(rectAtPosition(m_movingObject, m_movingObject->getPosition()), rectAtPosition(m_movingObject, m_position),
                         hit);
}

CollisionSide EventCollision::getSide(const Object* party) const {
    if (party && party == m_movingObject)
        return getSide();
    // The mover gets the hit box's side, ready for bounce; the hit object gets the opposite one.
    if (party && party == m_hitObject)
        return oppositeSide(getSide());
    return NO_SIDE;
}

} // namespace mv
