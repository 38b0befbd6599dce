#ifndef MORVANE_COLLISIONMODE_H
#define MORVANE_COLLISIONMODE_H

namespace mv {

enum CollisionMode {
    // Collides with BLOCKING and PASSABLE objects; two BLOCKING objects never overlap by a move.
    BLOCKING = 0,
    // Collides (both parties hear of it) but never blocks or is blocked.
    PASSABLE = 1,
    // Never collides and is never found by a collision search.
    INTANGIBLE = 2,
};

} // namespace mv

#endif
