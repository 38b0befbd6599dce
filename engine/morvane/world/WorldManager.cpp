#include <morvane/world/WorldManager.h>

#include <morvane/world/EventCollision.h>
#include <morvane/world/EventOut.h>
#include <morvane/world/Object.h>
#include <morvane/display/ViewObject.h>

namespace mv {

WorldManager::WorldManager() : m_firstPendingDeletion(0) {}

WorldManager::~WorldManager() = default;

WorldManager& WorldManager::getInstance() {
    static WorldManager instance;
    return instance;
}

int WorldManager::startUp() {
    m_objects.clear();
    m_deletions.clear();
    m_index.clear();
    return Manager::startUp();
}

void WorldManager::shutDown() {
    const ObjectArray objects = m_objects;
    for (int i = 0; i < objects.getCount(); ++i)
        delete objects[i];
    m_objects.clear();
    m_deletions.clear();
    m_index.clear();
    Manager::shutDown();
}

void WorldManager::registerObject(Object* object) {
    if (m_objects.isFull())
        return;
    m_objects.append(object);
    m_index.insert(object);
}

void WorldManager::unregisterObject(Object* object) {
    m_objects.remove(object);
    m_index.remove(object);
}

void WorldManager::objectMoved(Object* object) { m_index.update(object); }
ObjectArray WorldManager::getObjects() const { return m_objects; }

bool WorldManager::isQueuedForDeletion(const Object* object) const {
    // Entries already destroyed by a running deletion pass no longer name live objects: their
    // addresses may belong to new objects by now.
    for (int i = m_firstPendingDeletion; i < m_deletions.getCount(); ++i)
        if (m_deletions[i] == object)
            return true;
    return false;
}

void WorldManager::queueDeletion(Object* object) {
    if (!object || isQueuedForDeletion(object) || m_deletions.isFull())
        return;
    m_deletions.append(object);
}

void WorldManager::updateWorld() {
    // Destructors may mark more objects; those are destroyed in this same pass.
    for (int i = 0; i < m_deletions.getCount(); ++i) {
        m_firstPendingDeletion = i;
        delete m_deletions[i];
    }
    m_deletions.clear();
    m_firstPendingDeletion = 0;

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
    for (int layer = FIRST_LAYER; layer <= LAST_LAYER; ++layer) {
        for (int i = 0; i < m_objects.getCount(); ++i) {
            Object* object = m_objects[i];
            if (object->getLayer() != layer)
                continue;
            const bool inView = rectsOverlap(rectAtPosition(object, object->getPosition()), m_view);
            if (inView || dynamic_cast<ViewObject*>(object))
                object->draw();
        }
    }
}

namespace {

bool collides(const Object* object, const Rect& moverBox, Object* other) {
    if (other == object || other->getCollisionMode() == INTANGIBLE)
        return false;
    Rect otherBox = other->getBounds();
    otherBox.setTopLeft(otherBox.getTopLeft() + other->getPosition());
    return rectsOverlap(moverBox, otherBox);
}

} // namespace

ObjectArray WorldManager::findCollisions(const Object* object, Vec2 where) const {
    ObjectArray collisions;
    const Rect moverBox = rectAtPosition(object, where);
    // The index gives the nearby objects in list order; a box too large for it reads the list.
    if (m_index.candidates(moverBox, m_candidates)) {
        for (Object* other : m_candidates)
            if (collides(object, moverBox, other))
                collisions.append(other);
        return collisions;
    }
    for (int i = 0; i < m_objects.getCount(); ++i)
        if (collides(object, moverBox, m_objects[i]))
            collisions.append(m_objects[i]);
    return collisions;
}

int WorldManager::moveTo(Object* object, Vec2 where) {
    const Rect oldBox = rectAtPosition(object, object->getPosition());

    if (object->getCollisionMode() != INTANGIBLE) {
        const ObjectArray collisions = findCollisions(object, where);
        bool refused = false;
        for (int i = 0; i < collisions.getCount(); ++i) {
            Object* other = collisions[i];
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
    const ObjectArray recipients = m_objects;
    int handled = 0;
    for (int i = 0; i < recipients.getCount(); ++i)
        if (recipients[i]->handleEvent(event))
            ++handled;
    return handled;
}

Rect WorldManager::getWorldBounds() const { return m_worldBounds; }
void WorldManager::setWorldBounds(Rect bounds) { m_worldBounds = bounds; }
Rect WorldManager::getViewRect() const { return m_view; }
void WorldManager::setViewRect(Rect view) { m_view = view; }

} // namespace mv
