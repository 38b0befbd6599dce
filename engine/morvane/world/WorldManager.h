#ifndef MORVANE_WORLDMANAGER_H
#define MORVANE_WORLDMANAGER_H

#include <morvane/core/Manager.h>
#include <morvane/world/ObjectArray.h>
#include <morvane/core/Rect.h>
#include <morvane/world/SpatialIndex.h>
#include <morvane/core/Vec2.h>

#include <vector>

namespace mv {

class Event;
class Object;

// Owns every object: delivers events to them, moves them with collision handling, destroys the
// ones marked for deletion and draws the rest by layer.
class WorldManager : public Manager {
public:
    static WorldManager& getInstance();
    ~WorldManager() override;

    // Empties both lists, then starts like any manager.
    int startUp() override;
    // Destroys every object still in the world.
    void shutDown() override;

    // Called by the Object constructor and destructor.
    void registerObject(Object* object);
    void unregisterObject(Object* object);
    // Called by Object when its position or box changes, to keep the collision search exact.
    void objectMoved(Object* object);

    ObjectArray getObjects() const;

    // The object stays live until the next updateWorld, which destroys it once.
    void queueDeletion(Object* object);
    bool isQueuedForDeletion(const Object* object) const;

    // Destroys the marked objects, then moves every object by its velocity.
    void updateWorld();
    // Draws layers 1 to 4, skipping objects outside the view except HUD objects.
    void drawWorld();

    // The objects that `object` would touch at `where`; changes nothing.
    ObjectArray findCollisions(const Object* object, Vec2 where) const;
    // Moves with collision events and the out event; -1 when two BLOCKING objects refuse it.
    int moveTo(Object* object, Vec2 where);

    // Delivers the event to a copy of the object list; returns how many handlers returned nonzero.
    int broadcastEvent(const Event* event);

    Rect getWorldBounds() const;
    void setWorldBounds(Rect bounds);
    Rect getViewRect() const;
    void setViewRect(Rect view);

private:
    WorldManager();

    ObjectArray m_objects;
    ObjectArray m_deletions;
    // During the deletion pass, entries before this index are already destroyed.
    int m_firstPendingDeletion;
    Rect m_worldBounds;
    Rect m_view;
    // Where the enrolled objects are; searched instead of the whole list. Mutable because a
    // search reuses its buffers.
    mutable SpatialIndex m_index;
    mutable std::vector<Object*> m_candidates;
};

} // namespace mv

#endif
