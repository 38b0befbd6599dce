#include <morvane/core/LogManager.h>
#include <morvane/world/Object.h>
#include <morvane/world/WorldManager.h>

#include "world/WorldState.h"

#include <algorithm>
#include <cmath>

namespace mv {

namespace {

// The corner of a view `size` long centred on `centre`, kept within [low, low + extent]; whole
// cells, so that the picture moves a cell at a time and never straddles two.
float clampedCorner(float centre, float size, float low, float extent) {
    const float corner = std::round(centre - size / 2);
    const float high = low + extent - size;
    if (!(high > low))
        return low;
    return std::min(std::max(corner, low), std::floor(high));
}

} // namespace

void followWithView(WorldState& state) {
    if (state.viewFollowing)
        WorldManager::getInstance().setViewPosition(state.viewFollowing->getPosition());
}

void WorldManager::setViewPosition(Vec2 position) {
    const WorldState& state = worldState();
    Rect view = state.view;
    const Rect& world = state.worldBounds;
    // A position that is not a number would leave the view nowhere.
    if (!std::isfinite(position.getX()) || !std::isfinite(position.getY()))
        return;
    view.setTopLeft(Vec2(clampedCorner(position.getX(), view.getWidth(), world.getTopLeft().getX(), world.getWidth()),
                         clampedCorner(position.getY(), view.getHeight(), world.getTopLeft().getY(), world.getHeight())));
    setViewRect(view);
}

int WorldManager::setViewFollowing(Object* object) {
    WorldState& state = worldState();
    if (object && !state.live.contains(object)) {
        LogManager::getInstance().logMessage(
            "WorldManager::setViewFollowing(): The object is not live; the view follows nothing.");
        state.viewFollowing = nullptr;
        return -1;
    }
    state.viewFollowing = object;
    followWithView(state);
    return 0;
}

Object* WorldManager::getViewFollowing() const { return worldState().viewFollowing; }

} // namespace mv
