/*
 * Hands each object of the world list to queueDeletion, in list order.
 */
#include <morvane/world/WorldManager.h>

#include "world/WorldState.h"

namespace mv {

void WorldManager::clearWorld() {
    const ObjectArray& objects = worldState().objects;
    for (int i = 0; i < objects.getCount(); ++i)
        queueDeletion(objects[i]);
}

} // namespace mv
