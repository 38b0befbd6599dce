/*
 * Places an object's relative box at a given position, leaving the object unchanged.
 */
#include <morvane/core/Rect.h>

#include <morvane/world/Object.h>

namespace mv {

Rect rectAtPosition(const Object* object, Vec2 position) {
    Rect box = object->getBounds();
    box.setTopLeft(box.getTopLeft() + position);
    return box;
}

} // namespace mv
