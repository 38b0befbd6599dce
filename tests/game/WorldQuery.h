#ifndef SHARKGAME_TESTS_WORLDQUERY_H
#define SHARKGAME_TESTS_WORLDQUERY_H

#include <morvane/resources/Sprite.h>
#include <morvane/world/Object.h>
#include <morvane/world/ObjectArray.h>
#include <morvane/world/WorldManager.h>

#include <string>
#include <vector>

// Looks at the world the way a test wants to: by class or by type string, in list order.

template <class T>
std::vector<T*> objectsOf() {
    std::vector<T*> found;
    const mv::ObjectArray objects = mv::WorldManager::getInstance().getObjects();
    for (int i = 0; i < objects.getCount(); ++i)
        if (T* object = dynamic_cast<T*>(objects[i]))
            found.push_back(object);
    return found;
}

template <class T>
T* firstOf() {
    const std::vector<T*> found = objectsOf<T>();
    return found.empty() ? nullptr : found.front();
}

inline std::vector<std::string> worldTypes() {
    std::vector<std::string> types;
    const mv::ObjectArray objects = mv::WorldManager::getInstance().getObjects();
    for (int i = 0; i < objects.getCount(); ++i)
        types.push_back(objects[i]->getType());
    return types;
}

inline int countOfType(const std::string& type) {
    int count = 0;
    for (const std::string& each : worldTypes())
        if (each == type)
            ++count;
    return count;
}

// The label of the picture an object shows, or "" when it has none.
inline std::string spriteLabel(const mv::Object* object) {
    const mv::Sprite* sprite = object->getAnimation().getSprite();
    return sprite ? sprite->getLabel() : std::string();
}

inline bool isQueued(const mv::Object* object) {
    return mv::WorldManager::getInstance().isQueuedForDeletion(object);
}

#endif
