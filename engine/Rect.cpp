/*
 * Translates a local copy of the object's bounds; object must not be null.
 */
#include "Rect.h"

#include "Object.h"

namespace mv {

Rect rectAtPosition(const Object* object, Vec2 position) {
    Rect box = object->getBounds();
    box.setTopLeft(box.getTopLeft() + position);
    return box;
}

} // namespace mv
