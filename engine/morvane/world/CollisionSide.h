#ifndef MORVANE_COLLISIONSIDE_H
#define MORVANE_COLLISIONSIDE_H

#include <morvane/core/Rect.h>
#include <morvane/core/Vec2.h>

namespace mv {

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

} // namespace mv

#endif
