#ifndef MORVANE_WORLD_COLLISIONSEARCH_H
#define MORVANE_WORLD_COLLISIONSEARCH_H

#include <morvane/core/Constants.h>
#include <morvane/core/Rect.h>
#include <morvane/world/Object.h>

namespace mv {

// Room for one search's contacts: every object of the list, and one place after them that a
// search may write without counting it, so that it need not branch on each test.
constexpr int CONTACT_ROOM = OBJECT_CAPACITY + 1;

// How the world finds what a moving box touches. It is told of every object enrolled in the
// world list, of every change of an object's position, box or collision mode, and of every
// object leaving; a benchmark can drive one alone, over a list of its own.
class CollisionSearch {
public:
    virtual ~CollisionSearch() = default;

    // Objects are told in the order they are appended to the list.
    virtual void insert(Object* object) = 0;
    virtual void remove(Object* object) = 0;
    // Call after the object's position, box or collision mode changed; objects never inserted
    // are ignored.
    virtual void update(Object* object) = 0;
    virtual void clear() = 0;

    // Writes to `found`, which has room for CONTACT_ROOM, in list order, every object of the list
    // other than `mover` that is not INTANGIBLE and whose box at its position overlaps `area`
    // (rectsOverlap); returns how many. A plain array rather than an ObjectArray, so that the
    // search keeps its count in a register.
    virtual int find(const Object* mover, const Rect& area, Object** found) = 0;

protected:
    // The rule every search gives the answer of. The other's box is placed as rectAtPosition
    // places it, written out here because searches test it for every candidate.
    static bool touches(const Object* mover, const Rect& area, const Object* other) {
        if (other == mover || other->getCollisionMode() == INTANGIBLE)
            return false;
        Rect box = other->getBounds();
        box.setTopLeft(box.getTopLeft() + other->getPosition());
        return rectsOverlap(area, box);
    }
};

} // namespace mv

#endif
