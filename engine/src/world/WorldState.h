#ifndef MORVANE_WORLD_WORLDSTATE_H
#define MORVANE_WORLD_WORLDSTATE_H

#include <morvane/core/Rect.h>
#include <morvane/world/ObjectArray.h>
#include <morvane/world/WorldManager.h>

#include "world/ListScan.h"
#include "world/ObjectTable.h"
#include "world/SnapshotStack.h"
#include "world/SpatialIndex.h"

namespace mv {

// How the world finds contacts. BY_INDEX asks the spatial index; BY_SCAN tests every object of
// the list, the plain way, kept as the reference the index is measured against.
enum SearchMode {
    BY_INDEX = 0,
    BY_SCAN = 1,
};

// What the WorldManager keeps: its lists, the record of live objects and the collision search.
struct WorldState {
    WorldState();
    WorldState(const WorldState&) = delete;
    WorldState& operator=(const WorldState&) = delete;

    // Builds the chosen search again from the list.
    void setSearchMode(SearchMode mode);

    ObjectArray objects;
    ObjectArray deletions;
    ObjectTable<bool> live;
    // Objects destroyed so far.
    unsigned long destructions;
    Rect worldBounds;
    Rect view;
    // The object the view is kept centred on; null for none.
    Object* viewFollowing;
    ListScan scan;
    SpatialIndex index;
    CollisionSearch* search;
    SearchMode searchMode;
    // Passes over the objects under way (a broadcast, an update, a move, a drawing, a shut-down).
    int passDepth;
    bool shutDownDeferred;
    // The lists passes take down, nested or not.
    SnapshotStack snapshots;
    // The HUD objects of each layer after its other objects, rather than in list order.
    bool hudDrawnLast;
    // In the order they were added.
    Stagehand* stagehands[STAGEHAND_CAPACITY];
    int stagehandCount;
};

// Centres the view on the object it follows, if any; before every drawing.
void followWithView(WorldState& state);

// The world's one state, built with the WorldManager.
WorldState& worldState();

} // namespace mv

#endif
