#include <morvane/core/LogManager.h>
#include <morvane/world/Object.h>
#include <morvane/world/WorldManager.h>

#include "world/WorldState.h"

#include <algorithm>
#include <cmath>

namespace mv {

namespace {

// A whole cell, halves rounded up.
float wholeCell(float x) { return std::floor(x + 0.5f); }

// The corner of a view `size` long centred on `centre`, kept within [low, low + extent - size];
// whole cells, so that the picture moves a cell at a time and never straddles two. A world whose
// edges lie on half cells (cells centred on whole positions, as in a cell map) shows its edge
// cells whole.
float clampedCorner(float centre, float size, float low, float extent) {
    const float first = wholeCell(low);
    const float last = wholeCell(low + extent - size);
    if (!(last > first))
        return first;
    return std::min(std::max(wholeCell(centre - size / 2), first), last);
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
