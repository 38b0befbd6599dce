#include "world/ListScan.h"

namespace mv {

ListScan::ListScan(const ObjectArray& objects) : m_objects(objects) {}

void ListScan::find(const Object* mover, const Rect& area, ObjectArray& found) {
    for (int i = 0; i < m_objects.getCount() && !found.isFull(); ++i)
        if (touches(mover, area, m_objects[i]))
            found.append(m_objects[i]);
}

} // namespace mv
