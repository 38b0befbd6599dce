#ifndef SHARKGAME_SHARKTOUCH_H
#define SHARKGAME_SHARKTOUCH_H

namespace mv {
class EventCollision;
class Object;
}

// What a fish, a bomb, a starfish and a pearl have in common: a shark of any size that touches
// one takes it out of the tank, whatever the contact means to the shark. When the collision is
// between a shark and an object of the creature's own type, the creature marks itself for
// deletion. Returns 1 when a shark took part, else 0.
int leaveIfTouchedByShark(mv::Object& creature, const mv::EventCollision* collision);

#endif
