/*
 * Answers a search by putting each object through the shared touches rule.
 */
#include "world/ListScan.h"

namespace mv {

// Keeps a reference, so the list must outlive the scan.
ListScan::ListScan(const ObjectArray& objects) : m_objects(objects) {}

int ListScan::find(const Object* mover, const Rect& area, Object** found) {
    int count = 0;
    for (Object* object : m_objects)
        if (touches(mover, area, object))
            found[count++] = object;
    return count;
}

} // namespace mv
