#include <morvane/world/WorldManager.h>

#include <morvane/core/LogManager.h>
#include <morvane/world/EventCollision.h>
#include <morvane/world/EventOut.h>
#include <morvane/world/Object.h>

#include <initializer_list>

namespace mv {

WorldManager::Pass::Pass(WorldManager& world) : m_world(world) { ++m_world.m_passDepth; }

WorldManager::Pass::~Pass() {
    if (--m_world.m_passDepth == 0 && m_world.m_shutDownDeferred)
        m_world.shutDown();
}

WorldManager::WorldManager()
    : m_live(4 * static_cast<std::size_t>(OBJECT_CAPACITY)),
      m_destructions(0),
      m_scan(m_objects),
      m_index(m_objects),
      m_search(&m_index),
      m_searchMode(BY_INDEX),
      m_passDepth(0),
      m_shutDownDeferred(false) {}

WorldManager::~WorldManager() = default;

WorldManager& WorldManager::getInstance() {
    static WorldManager instance;
    return instance;
}

int WorldManager::startUp() {
    m_objects.clear();
    m_deletions.clear();
    m_search->clear();
    return Manager::startUp();
}

void WorldManager::shutDown() {
    if (m_passDepth > 0) {
        if (!m_shutDownDeferred)
            LogManager::getInstance().logMessage(
                "WorldManager::shutDown(): Called during a pass over the objects; deferred to the end of the pass.");
        m_shutDownDeferred = true;
        return;
    }
    {
        const Pass pass(*this);
        const ObjectArray objects = m_objects;
        // A destructor may have destroyed a later object of the copy already.
        for (int i = 0; i < objects.getCount(); ++i)
            if (m_live.contains(objects[i]))
                delete objects[i];
        m_objects.clear();
        m_deletions.clear();
        m_search->clear();
        // A shut-down asked for by one of those destructors is this one.
        m_shutDownDeferred = false;
    }
    Manager::shutDown();
}

void WorldManager::registerObject(Object* object) {
    m_live.insert(object);
    if (m_objects.isFull())
        return;
    m_objects.append(object);
    m_search->insert(object);
}

void WorldManager::unregisterObject(Object* object) {
    m_live.erase(object);
    ++m_destructions;
    m_objects.remove(object);
    m_search->remove(object);
    // A mark left behind would name whatever is made at this address next.
    m_deletions.remove(object);
}

void WorldManager::objectMoved(Object* object) { m_search->update(object); }
ObjectArray WorldManager::getObjects() const { return m_objects; }

bool WorldManager::isStillLive(const Object* object, unsigned long destructionsBefore) const {
    // Looked up only when something was destroyed since: the usual case costs one comparison.
    return m_destructions == destructionsBefore || m_live.contains(object);
}

bool WorldManager::isQueuedForDeletion(const Object* object) const { return object && m_deletions.contains(object); }

void WorldManager::queueDeletion(Object* object) {
    // Only live objects: a destroyed one may be marked again by a partner's destructor, and its
    // address may belong to a new object by the time the mark would be taken.
    if (!object || !m_live.contains(object) || isQueuedForDeletion(object) || m_deletions.isFull())
        return;
    m_deletions.append(object);
}

void WorldManager::updateWorld() {
    const Pass pass(*this);
    // Each entry is taken out before it is destroyed, so the list only ever names live objects;
    // destructors may mark more, and those are destroyed in this same pass.
    while (m_deletions.getCount() > 0) {
        Object* next = m_deletions[0];
        m_deletions.remove(next);
        delete next;
    }

    // Handlers may add objects while we move; they are moved in this same pass.
    for (int i = 0; i < m_objects.getCount(); ++i) {
        Object* object = m_objects[i];
        const Vec2 position = object->getPosition();
        const Vec2 next = position + object->getDirection() * object->getSpeed();
        if (next != position)
            moveTo(object, next);
    }
}

void WorldManager::drawWorld() {
    const Pass pass(*this);
    // Within a layer the HUD goes last, so that nothing of its layer covers it.
    for (int layer = FIRST_LAYER; layer <= LAST_LAYER; ++layer) {
        for (const bool hud : {false, true}) {
            for (int i = 0; i < m_objects.getCount(); ++i) {
                Object* object = m_objects[i];
                if (object->getLayer() != layer || object->isHud() != hud)
                    continue;
                if (hud || rectsOverlap(rectAtPosition(object, object->getPosition()), m_view))
                    object->draw();
            }
        }
    }
}

ObjectArray WorldManager::findCollisions(const Object* object, Vec2 where) const {
    ObjectArray collisions;
    m_search->find(object, rectAtPosition(object, where), collisions);
    return collisions;
}

int WorldManager::moveTo(Object* object, Vec2 where) {
    const Pass pass(*this);
    const Rect oldBox = rectAtPosition(object, object->getPosition());

    if (object->getCollisionMode() != INTANGIBLE) {
        const ObjectArray collisions = findCollisions(object, where);
        const unsigned long destructions = m_destructions;
        bool refused = false;
        for (int i = 0; i < collisions.getCount(); ++i) {
            Object* other = collisions[i];
            // Destroyed by an earlier handler, against the rules: it can hear nothing more.
            if (!isStillLive(other, destructions))
                continue;
            EventCollision collision(object, other, where);
            object->handleEvent(&collision);
            other->handleEvent(&collision);
            // Read after both handlers, which may have changed either mode.
            if (object->getCollisionMode() == BLOCKING && other->getCollisionMode() == BLOCKING)
                refused = true;
        }
        if (refused)
            return -1;
    }

    object->setPosition(where);

    const bool wasInWorld = rectsOverlap(oldBox, m_worldBounds);
    if (wasInWorld && !rectsOverlap(rectAtPosition(object, where), m_worldBounds)) {
        EventOut out;
        object->handleEvent(&out);
    }
    return 0;
}

int WorldManager::broadcastEvent(const Event* event) {
    const Pass pass(*this);
    const ObjectArray recipients = m_objects;
    const unsigned long destructions = m_destructions;
    int handled = 0;
    // A recipient destroyed by an earlier handler, against the rules, is passed over.
    for (int i = 0; i < recipients.getCount(); ++i)
        if (isStillLive(recipients[i], destructions) && recipients[i]->handleEvent(event))
            ++handled;
    return handled;
}

SearchMode WorldManager::getSearchMode() const { return m_searchMode; }

void WorldManager::setSearchMode(SearchMode mode) {
    if (mode == m_searchMode)
        return;
    m_searchMode = mode;
    m_search->clear();
    m_search = mode == BY_SCAN ? static_cast<CollisionSearch*>(&m_scan) : &m_index;
    m_search->clear();
    for (int i = 0; i < m_objects.getCount(); ++i)
        m_search->insert(m_objects[i]);
}

Rect WorldManager::getWorldBounds() const { return m_worldBounds; }
void WorldManager::setWorldBounds(Rect bounds) { m_worldBounds = bounds; }
Rect WorldManager::getViewRect() const { return m_view; }
void WorldManager::setViewRect(Rect view) { m_view = view; }

} // namespace mv
