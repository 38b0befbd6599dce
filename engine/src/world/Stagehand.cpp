/*
 * Do-nothing defaults for events and drawing; destruction takes the stagehand off the world's
 * list.
 */
#include <morvane/world/Stagehand.h>

#include <morvane/world/WorldManager.h>

namespace mv {

Stagehand::~Stagehand() { WorldManager::getInstance().removeStagehand(this); }

int Stagehand::handleEvent(const Event*) { return 0; }

int Stagehand::draw() { return 0; }

} // namespace mv
