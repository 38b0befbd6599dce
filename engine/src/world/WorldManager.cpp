#include <morvane/world/WorldManager.h>

#include <morvane/core/Constants.h>
#include <morvane/core/LogManager.h>
#include <morvane/display/DisplayManager.h>
#include <morvane/world/EventCollision.h>
#include <morvane/world/EventOut.h>
#include <morvane/world/Object.h>

#include "world/CellBarriers.h"
#include "world/WorldState.h"

#include <string>

namespace mv {

namespace {

// Marks a pass over the objects for as long as it lives; the outermost one carries out a
// shut-down asked for meanwhile.
class Pass {
public:
    explicit Pass(WorldState& state) : m_state(state) { ++m_state.passDepth; }
    ~Pass() {
        if (--m_state.passDepth == 0 && m_state.shutDownDeferred)
            WorldManager::getInstance().shutDown();
    }
    Pass(const Pass&) = delete;
    Pass& operator=(const Pass&) = delete;

private:
    WorldState& m_state;
};

// Whether an object a pass took from a list is live still, knowing how many objects had been
// destroyed when the pass took it. Looked up only when something was destroyed since: the usual
// case costs one comparison.
bool isStillLive(const WorldState& state, const Object* object, unsigned long destructionsBefore) {
    return state.destructions == destructionsBefore || state.live.contains(object);
}

void drawLayer(const WorldState& state, int layer, bool hud) {
    for (int i = 0; i < state.objects.getCount(); ++i) {
        Object* object = state.objects[i];
        if (object->getLayer() != layer || object->isHud() != hud)
            continue;
        if (hud || rectsOverlap(rectAtPosition(object, object->getPosition()), state.view))
            object->draw();
    }
}

} // namespace

WorldState::WorldState()
    : live(4 * static_cast<std::size_t>(OBJECT_CAPACITY)),
      destructions(0),
      scan(objects),
      index(objects),
      search(&index),
      searchMode(BY_INDEX),
      passDepth(0),
      shutDownDeferred(false),
      fullnessTold(false) {}

void WorldState::setSearchMode(SearchMode mode) {
    if (mode == searchMode)
        return;
    searchMode = mode;
    search->clear();
    search = mode == BY_SCAN ? static_cast<CollisionSearch*>(&scan) : &index;
    search->clear();
    for (int i = 0; i < objects.getCount(); ++i)
        search->insert(objects[i]);
}

WorldState& worldState() {
    static WorldState state;
    return state;
}

// The state is built first, so that it outlives the manager at exit.
WorldManager::WorldManager() { worldState(); }

WorldManager::~WorldManager() = default;

WorldManager& WorldManager::getInstance() {
    static WorldManager instance;
    return instance;
}

int WorldManager::startUp() {
    WorldState& state = worldState();
    // Emptied under a pass, the lists would lose every object to the world: none would be
    // updated, drawn or ever destroyed.
    if (state.passDepth > 0) {
        LogManager::getInstance().logMessage(
            "WorldManager::startUp(): Called during a pass over the objects; refused.");
        return -1;
    }
    state.objects.clear();
    state.deletions.clear();
    state.search->clear();
    return Manager::startUp();
}

void WorldManager::shutDown() {
    WorldState& state = worldState();
    if (state.passDepth > 0) {
        if (!state.shutDownDeferred)
            LogManager::getInstance().logMessage(
                "WorldManager::shutDown(): Called during a pass over the objects; deferred to the end of the pass.");
        state.shutDownDeferred = true;
        return;
    }
    {
        const Pass pass(state);
        const ObjectArray objects = state.objects;
        // A destructor may have destroyed a later object of the copy already.
        for (int i = 0; i < objects.getCount(); ++i)
            if (state.live.contains(objects[i]))
                delete objects[i];
        state.objects.clear();
        state.deletions.clear();
        state.search->clear();
        // A shut-down asked for by one of those destructors is this one.
        state.shutDownDeferred = false;
    }
    Manager::shutDown();
}

void WorldManager::registerObject(Object* object) {
    WorldState& state = worldState();
    state.live.insert(object);
    if (state.objects.isFull()) {
        // A crowd of creations would give a line each; one a frame says it.
        if (!state.fullnessTold)
            LogManager::getInstance().logMessage(
                "WorldManager::registerObject(): The world is full (%d objects); a new object is left out: it "
                "gets no events and is neither moved nor drawn.",
                OBJECT_CAPACITY);
        state.fullnessTold = true;
        return;
    }
    state.objects.append(object);
    state.search->insert(object);
}

void WorldManager::unregisterObject(Object* object) {
    WorldState& state = worldState();
    state.live.erase(object);
    ++state.destructions;
    state.objects.remove(object);
    state.search->remove(object);
    // A mark left behind would name whatever is made at this address next.
    state.deletions.remove(object);
}

void WorldManager::objectMoved(Object* object) { worldState().search->update(object); }
ObjectArray WorldManager::getObjects() const { return worldState().objects; }

bool WorldManager::isQueuedForDeletion(const Object* object) const {
    return object && worldState().deletions.contains(object);
}

void WorldManager::queueDeletion(Object* object) {
    WorldState& state = worldState();
    // Only live objects: a destroyed one may be marked again by a partner's destructor, and its
    // address may belong to a new object by the time the mark would be taken.
    if (!object || !state.live.contains(object) || isQueuedForDeletion(object) || state.deletions.isFull())
        return;
    state.deletions.append(object);
}

void WorldManager::updateWorld() {
    WorldState& state = worldState();
    const Pass pass(state);
    // Each entry is taken out before it is destroyed, so the list only ever names live objects;
    // destructors may mark more, and those are destroyed in this same pass.
    while (state.deletions.getCount() > 0) {
        Object* next = state.deletions[0];
        state.deletions.remove(next);
        delete next;
    }

    // Handlers may add objects while we move; they are moved in this same pass.
    for (int i = 0; i < state.objects.getCount(); ++i) {
        Object* object = state.objects[i];
        const Vec2 position = object->getPosition();
        const Vec2 next = position + object->getDirection() * object->getSpeed();
        if (next != position)
            moveTo(object, next);
    }
}

void WorldManager::drawWorld() {
    WorldState& state = worldState();
    const Pass pass(state);
    for (int layer = FIRST_LAYER; layer <= LAST_LAYER; ++layer) {
        drawLayer(state, layer, false);
        drawLayer(state, layer, true);
    }
}

ObjectArray WorldManager::findCollisions(const Object* object, Vec2 where) const {
    Object* contacts[CONTACT_ROOM];
    const int count = worldState().search->find(object, rectAtPosition(object, where), contacts);
    ObjectArray collisions;
    for (int i = 0; i < count; ++i)
        collisions.append(contacts[i]);
    return collisions;
}

int WorldManager::moveTo(Object* object, Vec2 where) {
    WorldState& state = worldState();
    const Pass pass(state);
    const Rect oldBox = rectAtPosition(object, object->getPosition());

    if (object->getCollisionMode() != INTANGIBLE) {
        // The contacts are taken down before any handler runs, since handlers may move, make and
        // destroy objects; on the stack, so that a move made by a handler has a list of its own.
        Object* contacts[CONTACT_ROOM];
        const int count = state.search->find(object, rectAtPosition(object, where), contacts);
        const unsigned long destructions = state.destructions;
        bool refused = false;
        // One event serves every contact, its fields set afresh for each, so that a contact in a
        // crowd costs little more than its two handlers.
        EventCollision collision(object, nullptr, where);
        for (int i = 0; i < count; ++i) {
            Object* other = contacts[i];
            // Destroyed by an earlier handler, against the rules: it can hear nothing more.
            if (!isStillLive(state, other, destructions))
                continue;
            collision.setMovingObject(object);
            collision.setHitObject(other);
            collision.setPosition(where);
            object->handleEvent(&collision);
            other->handleEvent(&collision);
            // Read after both handlers, which may have changed either mode.
            if (object->getCollisionMode() == BLOCKING && other->getCollisionMode() == BLOCKING)
                refused = true;
        }
        if (meetCellBarriers(object, where))
            refused = true;
        if (refused)
            return -1;
    }

    object->setPosition(where);

    const bool wasInWorld = rectsOverlap(oldBox, state.worldBounds);
    if (wasInWorld && !rectsOverlap(rectAtPosition(object, where), state.worldBounds)) {
        EventOut out;
        object->handleEvent(&out);
    }
    return 0;
}

int WorldManager::broadcastEvent(const Event* event) {
    WorldState& state = worldState();
    const Pass pass(state);
    // A frame begins with its step.
    if (event->getType() == STEP_EVENT_TYPE)
        state.fullnessTold = false;
    const ObjectArray recipients = state.objects;
    const unsigned long destructions = state.destructions;
    int handled = 0;
    // A recipient destroyed by an earlier handler, against the rules, is passed over.
    for (int i = 0; i < recipients.getCount(); ++i)
        if (isStillLive(state, recipients[i], destructions) && recipients[i]->handleEvent(event))
            ++handled;
    return handled;
}

Rect WorldManager::getWorldBounds() const { return worldState().worldBounds; }
void WorldManager::setWorldBounds(Rect bounds) { worldState().worldBounds = bounds; }
Rect WorldManager::getViewRect() const { return worldState().view; }

void WorldManager::setViewRect(Rect view) {
    worldState().view = view;
    DisplayManager::getInstance().setViewOrigin(view.getTopLeft());
}

} // namespace mv
