#ifndef MORVANE_EVENTCOLLISION_H
#define MORVANE_EVENTCOLLISION_H

#include <morvane/core/Rect.h>
#include <morvane/core/Vec2.h>
#include <morvane/world/Event.h>

namespace mv {

class Object;

// Which side of a box another box met.
enum CollisionSide {
    NO_SIDE = 0,
    LEFT_SIDE = 1,
    RIGHT_SIDE = 2,
    TOP_SIDE = 3,
    BOTTOM_SIDE = 4,
};

// The side of `other` that a box moving from `before` to `after` met. A box that was beside it
// (or above or below) before the move met that side; one that came at a corner met the side it
// reached last, the top or bottom on a tie; one that overlapped it already met the side it was
// least deep into at `after`. NO_SIDE when the box at `after` does not touch `other`.
CollisionSide collisionSide(Rect before, Rect after, Rect other);

// The side as the other party sees it: LEFT_SIDE for RIGHT_SIDE and so on.
CollisionSide oppositeSide(CollisionSide side);

// The velocity turned away from the side met: after meeting a left side x is negative, a right
// side positive, a top side y negative, a bottom side positive; the other component is kept.
// Two bricks met in one move thus turn a ball once, not twice.
Vec2 bounce(Vec2 velocity, CollisionSide side);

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
    // A contact with one cell of a map (a CellBarrier) rather than with an object: the hit object
    // is the map, and this is the cell met, counted in the map's own cells, with its box in the
    // world, which getSide reads in place of the hit object's box.
    bool hasCell() const { return m_hasCell; }
    int getCellX() const { return m_cellX; }
    int getCellY() const { return m_cellY; }
    Rect getCellBox() const { return m_cellBox; }
    void setCell(int x, int y, Rect box) {
        m_hasCell = true;
        m_cellX = x;
        m_cellY = y;
        m_cellBox = box;
    }
    void clearCell() { m_hasCell = false; }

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
    bool m_hasCell = false;
    int m_cellX = 0;
    int m_cellY = 0;
    Rect m_cellBox;
};

} // namespace mv

#endif
