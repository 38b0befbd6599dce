/*
 * Supplies the tank with fish, driven by step events alone: it counts down, picks a kind at
 * random, and lets the new fish place itself at an edge.
 */
#include "creatures/Grocer.h"

#include "Game.h"
#include "creatures/Fish.h"

#include <morvane/core/Constants.h>
#include <morvane/core/LogManager.h>
#include <morvane/world/Event.h>

#include <new>
#include <string>

namespace {

constexpr int SPAWN_INTERVAL = 10;

// Six little fish, three small and one medium in every ten.
const std::string& kindFor(int draw) {
    // Of the draws 0 to 9, 0 to 5 give little, 6 to 8 small and 9 medium.
    if (draw <= 5)
        return FISH_NAMES[LITTLE_FISH];
    if (draw <= 8)
        return FISH_NAMES[SMALL_FISH];
    return FISH_NAMES[MEDIUM_FISH];
}

} // namespace

Grocer::Grocer() : m_spawnCountdown(SPAWN_INTERVAL), m_spawnInterval(SPAWN_INTERVAL) {
    setType("Grocer");
    setCollisionMode(mv::INTANGIBLE);
}

int Grocer::handleEvent(const mv::Event* event) {
    if (event->getType() == mv::STEP_EVENT_TYPE)
        return step();
    return 0;
}

int Grocer::step() {
    // From 10, ten steps bring the count to 0 and the eleventh, at -1, makes a fish.
    --m_spawnCountdown;
    if (m_spawnCountdown >= 0)
        return 1;
    Fish* fish = new (std::nothrow) Fish(kindFor(randomBelow(10)));
    if (!fish) {
        mv::LogManager::getInstance().logMessage("Grocer::step(): Error! Unable to allocate Fish.");
        // The countdown is not reset here, so the next step tries again.
        return 0;
    }
    fish->placeAtEntry();
    m_spawnCountdown = m_spawnInterval;
    return 1;
}

int Grocer::draw() { return 0; }
