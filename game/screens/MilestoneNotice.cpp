#include "screens/MilestoneNotice.h"

#include "Game.h"
#include "screens/FishLook.h"
#include "screens/Points.h"

#include <morvane/core/Color.h>
#include <morvane/core/Constants.h>
#include <morvane/world/Event.h>
#include <morvane/world/ObjectArray.h>
#include <morvane/world/WorldManager.h>

#include <cstddef>
#include <string>
#include <vector>

namespace {

// Just under the counters, clear of the fish that enter at the top.
constexpr int NOTICE_ROW = 4;

// A notice reads as a line of its own over the tank: a space on each side.
std::string noticeText(int points, const std::string& words) {
    return " " + std::to_string(points) + " points: " + words + " ";
}

const Points* findPoints() {
    const mv::ObjectArray objects = mv::WorldManager::getInstance().getObjects();
    for (int i = 0; i < objects.getCount(); ++i)
        if (const auto* points = dynamic_cast<const Points*>(objects[i]))
            return points;
    return nullptr;
}

} // namespace

MilestoneNotice::MilestoneNotice() : m_announced(0) {
    // Built once, so that telling the player allocates nothing in the middle of play.
    m_milestones = {
        {MEDIUM_SHARK_POINTS,
         noticeText(MEDIUM_SHARK_POINTS, "you grew! Now the " + fishLook(SMALL_FISH) + " fish are food too."),
         fishColor(SMALL_FISH)},
        {LARGE_SHARK_POINTS, noticeText(LARGE_SHARK_POINTS, "you grew again! Now every fish is food."),
         fishColor(MEDIUM_FISH)},
        {BOMBING_POINTS, noticeText(BOMBING_POINTS, "bombs are falling from now on. Keep clear of them!"), mv::RED},
        {DIVER_POINTS,
         noticeText(DIVER_POINTS, "the diver swims in from the right. Catch him before he gets away!"),
         mv::YELLOW},
    };
}

void MilestoneNotice::reset() {
    m_announced = 0;
    m_notice.show(std::string(), mv::WHITE, 0);
}

int MilestoneNotice::handleEvent(const mv::Event* event) {
    if (event->getType() != mv::STEP_EVENT_TYPE)
        return 0;
    m_notice.step();
    if (const Points* points = findPoints())
        announce(points->getValue());
    return 1;
}

// The shark acts on the same scores in the same step, so each notice shows as its change happens.
// Of milestones passed together only the last is told: it is the one that matters now.
void MilestoneNotice::announce(int score) {
    std::size_t reached = m_announced;
    while (reached < m_milestones.size() && score >= m_milestones[reached].points)
        ++reached;
    if (reached == m_announced)
        return;
    m_announced = reached;
    const Milestone& latest = m_milestones[reached - 1];
    m_notice.show(latest.text, latest.color, NOTICE_STEPS);
}

int MilestoneNotice::draw() {
    m_notice.draw(NOTICE_ROW);
    return 0;
}
