#ifndef MORVANE_WORLDMANAGER_H
#define MORVANE_WORLDMANAGER_H

#include <morvane/core/Manager.h>
#include <morvane/core/Rect.h>
#include <morvane/core/Vec2.h>
#include <morvane/world/ListScan.h>
#include <morvane/world/ObjectArray.h>
#include <morvane/world/ObjectTable.h>
#include <morvane/world/SpatialIndex.h>

namespace mv {

class CollisionSearch;
class Event;
class Object;

// How findCollisions looks for contacts. BY_INDEX asks the spatial index; BY_SCAN tests every
// object of the list, the plain way, kept as the reference the index is measured against.
enum SearchMode {
    BY_INDEX = 0,
    BY_SCAN = 1,
};

// Owns every object: delivers events to them, moves them with collision handling, destroys the
// ones marked for deletion and draws the rest by layer.
class WorldManager : public Manager {
public:
    static WorldManager& getInstance();
    ~WorldManager() override;

    // Empties both lists, then starts like any manager.
    int startUp() override;
    // Destroys every object still in the world. Called from an event handler, a movement, a
    // destructor or a drawing, it would free objects the running pass still walks: it is then
    // logged and carried out when that pass ends.
    void shutDown() override;

    // Called by the Object constructor and destructor. Every object is known as live from its
    // constructor to its destructor, enrolled in the list or not; the destructor also takes out
    // any mark of the object's address.
    void registerObject(Object* object);
    void unregisterObject(Object* object);
    // Called by Object when its position or box changes, to keep the collision search exact.
    void objectMoved(Object* object);

    ObjectArray getObjects() const;

    // The object stays live until the next updateWorld, which destroys it once. Only a live
    // object is marked: a pointer to one already destroyed is ignored.
    void queueDeletion(Object* object);
    bool isQueuedForDeletion(const Object* object) const;

    // Destroys the marked objects, then moves every object by its velocity.
    void updateWorld();
    // Draws layers 1 to 4, each with its HUD objects after the others, skipping objects outside
    // the view except HUD objects.
    void drawWorld();

    // The objects that `object` would touch at `where`; changes nothing.
    ObjectArray findCollisions(const Object* object, Vec2 where) const;
    // Moves with collision events and the out event; -1 when two BLOCKING objects refuse it.
    int moveTo(Object* object, Vec2 where);

    // Delivers the event to a copy of the object list; returns how many handlers returned nonzero.
    int broadcastEvent(const Event* event);

    SearchMode getSearchMode() const;
    void setSearchMode(SearchMode mode);

    Rect getWorldBounds() const;
    void setWorldBounds(Rect bounds);
    Rect getViewRect() const;
    void setViewRect(Rect view);

private:
    WorldManager();

    // Marks a pass over the objects (a broadcast, an update, a move, a drawing, a shut-down) for
    // as long as it lives; the outermost one carries out a deferred shut-down.
    class Pass {
    public:
        explicit Pass(WorldManager& world);
        ~Pass();
        Pass(const Pass&) = delete;
        Pass& operator=(const Pass&) = delete;

    private:
        WorldManager& m_world;
    };

    // Whether an object a pass took from a list is live still, knowing how many objects had been
    // destroyed when the pass took it.
    bool isStillLive(const Object* object, unsigned long destructionsBefore) const;

    ObjectArray m_objects;
    ObjectArray m_deletions;
    ObjectTable<bool> m_live;
    // Objects destroyed so far.
    unsigned long m_destructions;
    Rect m_worldBounds;
    Rect m_view;
    ListScan m_scan;
    SpatialIndex m_index;
    CollisionSearch* m_search;
    SearchMode m_searchMode;
    int m_passDepth;
    bool m_shutDownDeferred;
};

} // namespace mv

#endif
