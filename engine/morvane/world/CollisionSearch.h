#ifndef MORVANE_COLLISIONSEARCH_H
#define MORVANE_COLLISIONSEARCH_H

#include <morvane/core/Rect.h>
#include <morvane/world/Object.h>
#include <morvane/world/ObjectArray.h>

namespace mv {

// How the world finds what a moving box touches. It is told of every object enrolled in the
// world list, of every change of an object's position or box, and of every object leaving; a
// benchmark can drive one alone, over a list of its own.
class CollisionSearch {
public:
    virtual ~CollisionSearch() = default;

    // Objects are told in the order they are appended to the list.
    virtual void insert(Object* object) = 0;
    virtual void remove(Object* object) = 0;
    // Call after the object's position or box changed; objects never inserted are ignored.
    virtual void update(Object* object) = 0;
    virtual void clear() = 0;

    // Appends to `found`, in list order, every object of the list other than `mover` that is not
    // INTANGIBLE and whose box at its position overlaps `area` (rectsOverlap), while `found` has room.
    virtual void find(const Object* mover, const Rect& area, ObjectArray& found) const = 0;

protected:
    // The rule every search gives the answer of.
    static bool touches(const Object* mover, const Rect& area, const Object* other) {
        return other != mover && other->getCollisionMode() != INTANGIBLE
            && rectsOverlap(area, rectAtPosition(other, other->getPosition()));
    }
};

} // namespace mv

#endif
