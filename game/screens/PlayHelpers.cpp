#include "screens/PlayHelpers.h"

#include "screens/GameKeys.h"
#include "screens/MilestoneNotice.h"

#include <morvane/world/WorldManager.h>

namespace {

// Made before the first game and kept to the end of the program; each one's destructor takes it
// out of the world.
GameKeys& gameKeys() {
    static GameKeys keys;
    return keys;
}

MilestoneNotice& notice() {
    static MilestoneNotice milestones;
    return milestones;
}

} // namespace

void hirePlayHelpers() {
    mv::WorldManager& world = mv::WorldManager::getInstance();
    notice().reset();
    for (mv::Stagehand* hand : {static_cast<mv::Stagehand*>(&gameKeys()), static_cast<mv::Stagehand*>(&notice())})
        if (!world.hasStagehand(hand))
            world.addStagehand(hand);
}

const MilestoneNotice& milestoneNotice() { return notice(); }
