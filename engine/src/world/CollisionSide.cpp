/*
 * Works out which side of a box a moving box met, and how a velocity leaves that side.
 * collisionSide compares the boxes on each axis: a single axis apart before the move decides, two
 * are settled by which gap closes last, and none falls back to the smallest overlap. The side
 * named is the hit box's, so a mover coming from the left gives LEFT_SIDE, and bounce reads it the
 * same way.
 */
#include <morvane/world/EventCollision.h>

#include <cmath>
#include <limits>

namespace mv {

namespace {

struct Edges {
    explicit Edges(Rect box)
        : left(box.getTopLeft().getX()),
          top(box.getTopLeft().getY()),
          right(left + box.getWidth()),
          bottom(top + box.getHeight()) {}
    // Declared in this order because right and bottom are initialised from left and top.
    float left, top, right, bottom;
};

// When a box starting `gap` away closes it moving `speed` a move; 0 for no gap.
float entryTime(float gap, float speed) {
    // Written as a negation so that a NaN gap counts as none too.
    if (!(gap > 0))
        return 0;
    return speed > 0 ? gap / speed : std::numeric_limits<float>::infinity();
}

} // namespace

CollisionSide collisionSide(Rect before, Rect after, Rect other) {
    // Only the end of the move is tested, so a box that passes right through within one move gives
    // NO_SIDE.
    if (!rectsOverlap(after, other))
        return NO_SIDE;
    const Edges a(before);
    const Edges b(after);
    const Edges o(other);
    const float dx = (b.left - a.left);
    const float dy = (b.top - a.top);
    // Beside, or touching, before the move; the move's direction tells which way when it is both.
    const CollisionSide sideX = a.right <= o.left && dx >= 0 ? LEFT_SIDE : a.left >= o.right && dx <= 0 ? RIGHT_SIDE : NO_SIDE;
    const CollisionSide sideY = a.bottom <= o.top && dy >= 0 ? TOP_SIDE : a.top >= o.bottom && dy <= 0 ? BOTTOM_SIDE : NO_SIDE;
    if (sideX != NO_SIDE && sideY == NO_SIDE)
        return sideX;
    if (sideY != NO_SIDE && sideX == NO_SIDE)
        return sideY;
    if (sideX != NO_SIDE) {
        // The boxes overlap only once both axes do, so the axis entered last is the side met: gaps
        // of 2 in x and 6 in y with moves of 4 and 8 give 0.5 and 0.75, and the y side wins. Equal
        // times go to the y side.
        const float tx = entryTime(sideX == LEFT_SIDE ? o.left - a.right : a.left - o.right, std::fabs(dx));
        const float ty = entryTime(sideY == TOP_SIDE ? o.top - a.bottom : a.top - o.bottom, std::fabs(dy));
        return tx > ty ? sideX : sideY;
    }
    // Inside already: the shallower way out at the end of the move.
    const float outLeft = b.right - o.left;
    const float outRight = o.right - b.left;
    const float outTop = b.bottom - o.top;
    const float outBottom = o.bottom - b.top;
    const float x = std::fmin(outLeft, outRight);
    const float y = std::fmin(outTop, outBottom);
    // With 3 to the left, 7 to the right, 5 to the top and 9 to the bottom, x is 3 and y is 5,
    // which gives LEFT_SIDE. A tie between the axes goes to y.
    if (x < y)
        return outLeft <= outRight ? LEFT_SIDE : RIGHT_SIDE;
    return outTop <= outBottom ? TOP_SIDE : BOTTOM_SIDE;
}

CollisionSide oppositeSide(CollisionSide side) {
    switch (side) {
    case LEFT_SIDE: return RIGHT_SIDE;
    case RIGHT_SIDE: return LEFT_SIDE;
    case TOP_SIDE: return BOTTOM_SIDE;
    case BOTTOM_SIDE: return TOP_SIDE;
    default: return NO_SIDE;
    }
}

Vec2 bounce(Vec2 velocity, CollisionSide side) {
    // The side sets the sign, so a velocity already leading away is kept: both (3, 2) and (-3, 2)
    // off LEFT_SIDE give (-3, 2).
    const float x = std::fabs(velocity.getX());
    const float y = std::fabs(velocity.getY());
    switch (side) {
    case LEFT_SIDE: return Vec2(-x, velocity.getY());
    case RIGHT_SIDE: return Vec2(x, velocity.getY());
    case TOP_SIDE: return Vec2(velocity.getX(), -y);
    case BOTTOM_SIDE: return Vec2(velocity.getX(), y);
    default: return velocity;
    }
}

} // namespace mv
