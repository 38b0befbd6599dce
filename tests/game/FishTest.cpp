/*
 * Checks how the Grocer makes fish and how a Fish enters, swims and leaves. Most tests step the
 * grocer by hand instead of running frames, so a new fish is seen exactly as it was placed, before
 * it has moved. The swimming tests build a Fish directly and run real frames. Spawning loops
 * delete each fish and update the world before the next one, which keeps the fish count behind
 * stepGrocer small.
 */
#include "GameDriver.h"
#include "WorldQuery.h"

#include "Game.h"
#include "creatures/Fish.h"
#include "creatures/Grocer.h"

#include "TestFiles.h"

#include <morvane/world/EventCollision.h>
#include <morvane/world/EventStep.h>

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>

namespace {

constexpr float WIDTH = 160;
constexpr float HEIGHT = 48;

// Delivers one step to the grocer alone and returns the fish it made, if any.
Fish* stepGrocer(Grocer& grocer) {
    // The handler gives no fish back, so a spawn is noticed by comparing counts. Taking the last
    // element relies on objectsOf listing the newest fish last.
    const int before = static_cast<int>(objectsOf<Fish>().size());
    const mv::EventStep step;
    grocer.handleEvent(&step);
    const std::vector<Fish*> fish = objectsOf<Fish>();
    return static_cast<int>(fish.size()) > before ? fish.back() : nullptr;
}

// Allows for float rounding: 12.0004 counts as whole, 12.01 does not.
bool isWhole(float value) { return std::fabs(value - std::round(value)) < 1e-3f; }

} // namespace

TEST(GrocerTest, SpawnsOnTheEleventhStepAndEveryEleventhAfter) {
    GameDriver driver;
    driver.loadFixtureAssets();
    auto* grocer = new Grocer;
    EXPECT_EQ(grocer->getCollisionMode(), mv::INTANGIBLE);
    std::vector<int> spawnSteps;
    // Sixty steps hold five full rounds of eleven, and the sixth would fall on step 66.
    for (int step = 1; step <= 60; ++step) {
        if (stepGrocer(*grocer))
            spawnSteps.push_back(step);
    }
    EXPECT_EQ(spawnSteps, (std::vector<int>{11, 22, 33, 44, 55}));
}

TEST(GrocerTest, KindsComeSixThreeOneAndSidesHalfAndHalf) {
    GameDriver driver;
    driver.loadFixtureAssets();
    Grocer& grocer = *new Grocer;
    std::map<std::string, int> kinds;
    int fromLeft = 0;
    constexpr int SPAWNS = 3000;
    for (int spawn = 0; spawn < SPAWNS; ++spawn) {
        Fish* fish = nullptr;
        // Eleven steps are enough for one spawn, and the loop stops at the fish, so each round
        // starts with a fresh count. If none comes, the assertion below ends the test before the
        // null is used.
        for (int step = 0; step < 11 && !fish; ++step)
            fish = stepGrocer(grocer);
        ASSERT_NE(fish, nullptr);
        ++kinds[fish->getType()];
        if (fish->getPosition().getX() < 0)
            ++fromLeft;
        // Keep the world from filling up.
        mv::WorldManager::getInstance().queueDeletion(fish);
        // Queuing only marks the fish; this call is what removes it.
        mv::WorldManager::getInstance().updateWorld();
    }
    // Has to come before the lookups below, because operator[] on a map adds a missing kind with a
    // count of 0.
    EXPECT_EQ(kinds.size(), 3u);
    // With 3000 spawns this accepts 1710 to 1890 little fish, leaving room for chance.
    EXPECT_NEAR(kinds["little-fish"] / double(SPAWNS), 0.6, 0.03);
    EXPECT_NEAR(kinds["small-fish"] / double(SPAWNS), 0.3, 0.03);
    EXPECT_NEAR(kinds["medium-fish"] / double(SPAWNS), 0.1, 0.02);
    EXPECT_NEAR(fromLeft / double(SPAWNS), 0.5, 0.04);
}

TEST(FishTest, EntersOutsideOneSideAimedAtAWholeHeightPastTheOther) {
    GameDriver driver;
    driver.loadFixtureAssets();
    Grocer& grocer = *new Grocer;
    bool sawLeft = false;
    bool sawRight = false;
    for (int spawn = 0; spawn < 300; ++spawn) {
        Fish* fish = nullptr;
        for (int step = 0; step < 11 && !fish; ++step)
            fish = stepGrocer(grocer);
        ASSERT_NE(fish, nullptr);
        const mv::Vec2 start = fish->getPosition();
        const mv::Vec2 direction = fish->getDirection();
        const bool left = start.getX() < 0;
        (left ? sawLeft : sawRight) = true;
        // A fish faces the way it swims.
        EXPECT_EQ(spriteLabel(fish), fish->getType() + (left ? "-right" : "-left"));
        EXPECT_FLOAT_EQ(start.getX(), left ? -3 : WIDTH + 3);
        EXPECT_EQ(direction.getX() > 0, left);
        EXPECT_NEAR(direction.getLength(), 1, 1e-5);
        EXPECT_TRUE(isWhole(start.getY()) && start.getY() >= 0 && start.getY() <= HEIGHT - 1) << start.getY();
        // Distance along the heading to the far entry line. From the left it is 166 over a
        // positive x, from the right -166 over a negative one, so it is positive either way. A
        // fish at (-3, 5) with a heading proportional to (166, 20) arrives at height 25.
        const float travel = ((left ? WIDTH + 3 : -3) - start.getX()) / direction.getX();
        const float targetY = start.getY() + direction.getY() * travel;
        // The bounds are whole heights 0 to 47, widened by a hundredth for rounding.
        EXPECT_TRUE(isWhole(targetY) && targetY > -0.01f && targetY < HEIGHT - 0.99f) << targetY;
        EXPECT_GE(fish->getSpeed(), 0.1f);
        EXPECT_LE(fish->getSpeed(), 0.3f);
        EXPECT_EQ(fish->getCollisionMode(), mv::PASSABLE);
        mv::WorldManager::getInstance().queueDeletion(fish);
        mv::WorldManager::getInstance().updateWorld();
    }
    EXPECT_TRUE(sawLeft);
    EXPECT_TRUE(sawRight);
}

TEST(FishTest, SwimsInUnseenAndIsRemovedOnLeavingOnTheFarSide) {
    GameDriver driver;
    driver.loadFixtureAssets();
    // Three cells wide at x = -3: wholly outside the world while it swims in.
    auto* fish = new Fish("little-fish");
    fish->setPosition(mv::Vec2(-3, 10));
    fish->setDirection(mv::Vec2(1, 0));
    fish->setSpeed(0.3f);
    // At 0.3 a frame, getting from -3 past 5 takes about 27 frames, and the rest of the way out
    // about 520 more, so both limits leave ample room.
    EXPECT_TRUE(driver.runUntil([fish] { return fish->getPosition().getX() > 5; }, 100));
    // Starting outside the world must not count as leaving it.
    EXPECT_FALSE(isQueued(fish));
    EXPECT_TRUE(driver.runUntil([fish] { return isQueued(fish); }, 1000));
    // The fish is queued but not yet deleted, so its position can still be read here; after the
    // next frame the pointer is dead.
    EXPECT_GT(fish->getPosition().getX(), WIDTH + fixture::LITTLE_FISH_WIDTH / 2.0f);
    driver.runFrame();
    EXPECT_TRUE(objectsOf<Fish>().empty());
}

TEST(FishTest, AFishPlacedOnASharkMeetsItAtOnce) {
    GameDriver driver;
    driver.loadFixtureAssets();
    // Stand-ins for the shark covering both entry strips, so that wherever the fish enters it
    // lands on one.
    for (float x : {-8.0f, WIDTH}) {
        auto* wall = new mv::Object;
        wall->setType("small-shark");
        wall->setPosition(mv::Vec2(x, 0));
        // The box is relative to the object's position, so the two walls cover x from -8 to 0 and
        // from 160 to 168 at full height, around the entry points -3 and 163.
        wall->setBounds(mv::Rect(mv::Vec2(0, 0), 8, HEIGHT));
    }
    Grocer& grocer = *new Grocer;
    Fish* fish = nullptr;
    for (int step = 0; step < 11 && !fish; ++step)
        fish = stepGrocer(grocer);
    ASSERT_NE(fish, nullptr);
    // No frame has run, so the contact must have happened within the grocer's own step, as the
    // fish was placed.
    EXPECT_TRUE(isQueued(fish));
}

TEST(FishTest, AMissingPictureIsLoggedAndTheFishStillSwims) {
    GameDriver driver;
    auto* fish = new Fish("medium-fish");
    EXPECT_TRUE(testfiles::logHas("Fish::Fish(): Error! Unable to find sprite: medium-fish"));
    // No grocer is at work here, so the test itself asks for the entry position, heading and
    // speed.
    fish->placeAtEntry();
    EXPECT_GE(fish->getSpeed(), 0.1f);
    const mv::Vec2 start = fish->getPosition();
    driver.runFrame();
    EXPECT_NE(fish->getPosition(), start);
}
