#ifndef MORVANE_EVENTCOLLISION_H
#define MORVANE_EVENTCOLLISION_H

#include <morvane/core/Vec2.h>
#include <morvane/world/CollisionSide.h>
#include <morvane/world/Event.h>

namespace mv {

class Object;

// Sent to both parties of a contact found by a move; it does not own either object.
class EventCollision : public Event {
public:
    EventCollision();
    EventCollision(Object* movingObject, Object* hitObject, Vec2 position);
    ~EventCollision() override;

    Object* getMovingObject() const { return m_movingObject; }
    void setMovingObject(Object* object) { m_movingObject = object; }
    Object* getHitObject() const { return m_hitObject; }
    void setHitObject(Object* object) { m_hitObject = object; }
    // Where the moving object was being moved to.
    Vec2 getPosition() const { return m_position; }
    void setPosition(Vec2 position) { m_position = position; }

    // The side of the hit object's box that the moving object met (collisionSide), from where the
    // moving object is to where it was being moved: ask in the collision's handlers, before
    // either moves the moving object. NO_SIDE without both objects.
    CollisionSide getSide() const;
    // The side of the other party's box that `party` met: getSide() for the moving object, its
    // opposite for the hit object, NO_SIDE for any other. So a ball bounces off what it met,
    // moving or hit, with setVelocity(bounce(getVelocity(), collision->getSide(this))).
    CollisionSide getSide(const Object* party) const;

private:
    Vec2 m_position;
    Object* m_movingObject;
    Object* m_hitObject;
};

} // namespace mv

#endif
