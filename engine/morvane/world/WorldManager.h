#ifndef MORVANE_WORLDMANAGER_H
#define MORVANE_WORLDMANAGER_H

#include <morvane/core/Manager.h>
#include <morvane/core/Rect.h>
#include <morvane/core/Vec2.h>
#include <morvane/world/ObjectArray.h>

namespace mv {

class Event;
class Object;
class Stagehand;

// How many stagehands the world takes at once.
constexpr int STAGEHAND_CAPACITY = 16;

// Owns every object: delivers events to them, moves them with collision handling, destroys the
// ones marked for deletion and draws the rest by layer.
class WorldManager : public Manager {
public:
    static WorldManager& getInstance();
    ~WorldManager() override;

    // Empties both lists, then starts like any manager. Refused (-1, one log line) during a pass
    // over the objects, where it would leave every object out of the world for good.
    int startUp() override;
    // Destroys every object still in the world. Called from an event handler, a movement, a
    // destructor or a drawing, it would free objects the running pass still walks: it is then
    // logged and carried out when that pass ends.
    void shutDown() override;

    // Called by the Object constructor and destructor. Every object is known as live from its
    // constructor to its destructor, enrolled in the list or not; the destructor also takes out
    // any mark of the object's address. An object that finds the list full (OBJECT_CAPACITY) is
    // not enrolled, and nothing is logged: it gets no events, is neither moved, drawn nor collided
    // with, and is destroyed only if marked with queueDeletion.
    void registerObject(Object* object);
    void unregisterObject(Object* object);
    // Called by Object when its position, box or collision mode changes, to keep the collision
    // search exact.
    void objectMoved(Object* object);

    ObjectArray getObjects() const;
    // Whether the object list holds OBJECT_CAPACITY objects, so that the next one made would be
    // left out of the world.
    bool isFull() const;

    // The object stays live until the next updateWorld, which destroys it once. Only a live
    // object is marked: a pointer to one already destroyed is ignored.
    void queueDeletion(Object* object);
    bool isQueuedForDeletion(const Object* object) const;
    // Marks every object in the world for deletion, for a restart: objects made after the call
    // (the new scene, made in the same handler) are not marked.
    void clearWorld();

    // Destroys the marked objects, then moves every object by its velocity.
    void updateWorld();
    // Draws layers 1 to 4, skipping objects outside the view except HUD objects; within a layer
    // in list order, HUD objects too, unless setHudDrawnLast is on. The stagehands draw last.
    void drawWorld();
    // Off unless a game asks: on, the HUD objects of each layer are drawn after its other objects
    // (each part in list order), so that nothing made later in that layer covers a counter.
    void setHudDrawnLast(bool last);
    bool isHudDrawnLast() const;

    // The objects that `object` would touch at `where`; changes nothing.
    ObjectArray findCollisions(const Object* object, Vec2 where) const;
    // Moves with collision events and the out event; -1 when two BLOCKING objects refuse it.
    int moveTo(Object* object, Vec2 where);

    // Delivers the event to a copy of the object list, then to the stagehands; returns how many of
    // the objects' handlers returned nonzero.
    int broadcastEvent(const Event* event);

    // Adds a stagehand, which the game keeps owning: 0, or -1 with one log line when it is null,
    // added already, or STAGEHAND_CAPACITY are. startUp and shutDown let go of every stagehand.
    int addStagehand(Stagehand* hand);
    // Takes it out; one not added is ignored. Its destructor calls this.
    void removeStagehand(Stagehand* hand);
    bool hasStagehand(const Stagehand* hand) const;

    Rect getWorldBounds() const;
    void setWorldBounds(Rect bounds);
    Rect getViewRect() const;
    // Also tells the display where the view's corner is, since it draws world positions.
    void setViewRect(Rect view);
    // Moves the view, keeping its size, so that its centre is at the world position as nearly as
    // the world's bounds allow: the view never shows beyond them (a view larger than the world
    // keeps its top-left corner at the world's). The corner lands on whole cells.
    void setViewPosition(Vec2 position);
    // The view follows the object from now on, centred on it before every drawing within the
    // world's bounds; null stops it. The view stops following an object when it is destroyed.
    // -1 (one log line) for an object that is not live, and the view follows nothing then.
    int setViewFollowing(Object* object);
    Object* getViewFollowing() const;

private:
    WorldManager();
};

} // namespace mv

#endif
