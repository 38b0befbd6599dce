#ifndef MORVANE_WORLD_LISTSCAN_H
#define MORVANE_WORLD_LISTSCAN_H

#include "world/CollisionSearch.h"

#include <morvane/world/ObjectArray.h>

namespace mv {

// The plain collision search: every object of the list, tested in order. The reference the
// spatial index is measured against, and what the index reads when a search would cover most of
// the list anyway.
class ListScan : public CollisionSearch {
public:
    explicit ListScan(const ObjectArray& objects);

    // The list is read as it stands at each search, so there is nothing to keep up to date.
    void insert(Object*) override {}
    void remove(Object*) override {}
    void update(Object*) override {}
    void clear() override {}

    int find(const Object* mover, const Rect& area, Object** found) override;

private:
    const ObjectArray& m_objects;
};

} // namespace mv

#endif
