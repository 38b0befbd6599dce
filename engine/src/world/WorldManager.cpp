#include <morvane/world/WorldManager.h>

#include <morvane/core/Constants.h>
#include <morvane/core/LogManager.h>
#include <morvane/display/DisplayManager.h>
#include <morvane/world/EventCollision.h>
#include <morvane/world/EventOut.h>
#include <morvane/world/Object.h>
#include <morvane/world/Stagehand.h>

#include "world/CellBarriers.h"
#include "world/WorldState.h"

#include <algorithm>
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

enum LayerPart { WHOLE_LAYER, ALL_BUT_HUD, HUD_ONLY };

void drawLayer(const WorldState& state, int layer, LayerPart part) {
    for (int i = 0; i < state.objects.getCount(); ++i) {
        Object* object = state.objects[i];
        if (object->getLayer() != layer)
            continue;
        const bool hud = object->isHud();
        if ((part == ALL_BUT_HUD && hud) || (part == HUD_ONLY && !hud))
            continue;
        if (hud || rectsOverlap(rectAtPosition(object, object->getPosition()), state.view))
            object->draw();
    }
}

} // namespace

WorldState::WorldState()
    : live(4 * static_cast<std::size_t>(OBJECT_CAPACITY)),
      destructions(0),
      viewFollowing(nullptr),
      scan(objects),
      index(objects),
      search(&index),
      searchMode(BY_INDEX),
      passDepth(0),
      shutDownDeferred(false),
      snapshots(),
      hudDrawnLast(false),
      stagehands(),
      stagehandCount(0) {}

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
    state.stagehandCount = 0;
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
        state.stagehandCount = 0;
        // A shut-down asked for by one of those destructors is this one.
        state.shutDownDeferred = false;
    }
    Manager::shutDown();
}

void WorldManager::registerObject(Object* object) {
    WorldState& state = worldState();
    state.live.insert(object);
    // Left out silently: a game that wants to know asks isFull.
    if (state.objects.isFull())
        return;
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
    if (state.viewFollowing == object)
        state.viewFollowing = nullptr;
}

void WorldManager::objectMoved(Object* object) { worldState().search->update(object); }
ObjectArray WorldManager::getObjects() const { return worldState().objects; }
bool WorldManager::isFull() const { return worldState().objects.isFull(); }
void WorldManager::setHudDrawnLast(bool last) { worldState().hudDrawnLast = last; }
bool WorldManager::isHudDrawnLast() const { return worldState().hudDrawnLast; }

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
    followWithView(state);
    for (int layer = FIRST_LAYER; layer <= LAST_LAYER; ++layer) {
        if (state.hudDrawnLast) {
            drawLayer(state, layer, ALL_BUT_HUD);
            drawLayer(state, layer, HUD_ONLY);
        } else {
            drawLayer(state, layer, WHOLE_LAYER);
        }
    }
    // A stagehand's drawing may take another out; the count is read again at every step.
    for (int i = 0; i < state.stagehandCount; ++i)
        state.stagehands[i]->draw();
}

ObjectArray WorldManager::findCollisions(const Object* object, Vec2 where) const {
    WorldState& state = worldState();
    const Snapshot contacts(state.snapshots, CONTACT_ROOM);
    const int count = state.search->find(object, rectAtPosition(object, where), contacts.slots());
    ObjectArray collisions;
    for (int i = 0; i < count; ++i)
        collisions.append(contacts.slots()[i]);
    return collisions;
}

int WorldManager::moveTo(Object* object, Vec2 where) {
    WorldState& state = worldState();
    const Pass pass(state);
    const Rect oldBox = rectAtPosition(object, object->getPosition());

    if (object->getCollisionMode() != INTANGIBLE) {
        // The contacts are taken down before any handler runs, since handlers may move, make and
        // destroy objects; each move has a list of its own, kept off the call stack so that moves
        // made by handlers may nest deep.
        Snapshot snapshot(state.snapshots, CONTACT_ROOM);
        Object** const contacts = snapshot.slots();
        const int count = state.search->find(object, rectAtPosition(object, where), contacts);
        snapshot.keep(static_cast<std::size_t>(count));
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
    // The recipients are the objects as the broadcast begins, kept off the call stack so that
    // broadcasts made by handlers may nest deep.
    const int count = state.objects.getCount();
    const Snapshot snapshot(state.snapshots, static_cast<std::size_t>(count));
    Object** const recipients = snapshot.slots();
    std::copy(state.objects.begin(), state.objects.end(), recipients);
    const unsigned long destructions = state.destructions;
    int handled = 0;
    // A recipient destroyed by an earlier handler, against the rules, is passed over.
    for (int i = 0; i < count; ++i)
        if (isStillLive(state, recipients[i], destructions) && recipients[i]->handleEvent(event))
            ++handled;
    // A copy, as for the objects; one taken out by an earlier handler hears nothing more.
    Stagehand* hands[STAGEHAND_CAPACITY];
    const int handCount = state.stagehandCount;
    for (int i = 0; i < handCount; ++i)
        hands[i] = state.stagehands[i];
    for (int i = 0; i < handCount; ++i)
        if (hasStagehand(hands[i]))
            hands[i]->handleEvent(event);
    return handled;
}

int WorldManager::addStagehand(Stagehand* hand) {
    WorldState& state = worldState();
    const char* refusal = !hand                                       ? "no stagehand given"
                          : hasStagehand(hand)                         ? "added already"
                          : state.stagehandCount == STAGEHAND_CAPACITY ? "no room left"
                                                                       : nullptr;
    if (refusal) {
        LogManager::getInstance().logMessage("WorldManager::addStagehand(): Refused: %s (room for %d).", refusal,
                                             STAGEHAND_CAPACITY);
        return -1;
    }
    state.stagehands[state.stagehandCount++] = hand;
    return 0;
}

void WorldManager::removeStagehand(Stagehand* hand) {
    WorldState& state = worldState();
    for (int i = 0; i < state.stagehandCount; ++i) {
        if (state.stagehands[i] != hand)
            continue;
        for (int j = i + 1; j < state.stagehandCount; ++j)
            state.stagehands[j - 1] = state.stagehands[j];
        --state.stagehandCount;
        return;
    }
}

bool WorldManager::hasStagehand(const Stagehand* hand) const {
    const WorldState& state = worldState();
    for (int i = 0; i < state.stagehandCount; ++i)
        if (state.stagehands[i] == hand)
            return true;
    return false;
}

Rect WorldManager::getWorldBounds() const { return worldState().worldBounds; }
void WorldManager::setWorldBounds(Rect bounds) { worldState().worldBounds = bounds; }
Rect WorldManager::getViewRect() const { return worldState().view; }

void WorldManager::setViewRect(Rect view) {
    worldState().view = view;
    DisplayManager::getInstance().setViewOrigin(view.getTopLeft());
}

} // namespace mv
