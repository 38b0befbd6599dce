#include "GameDriver.h"
#include "WorldQuery.h"

#include "creatures/Bomb.h"
#include "creatures/Shark.h"
#include "creatures/Starfish.h"
#include "screens/Life.h"
#include "screens/Points.h"

#include <morvane/world/EventCollision.h>
#include <morvane/world/WorldManager.h>

#include <gtest/gtest.h>

#include <set>
#include <vector>

// Bombs and starfish never run out: whatever removes one, a new one takes its place.

TEST(ReplacementTest, FiveBombsAndThreeStarfishStayThroughRemovals) {
    GameDriver driver;
    driver.loadFixtureAssets();
    new Points;
    auto* shark = new Shark;
    auto* life = new Life;
    life->setValue(100);
    for (int i = 0; i < 5; ++i)
        new Bomb;
    for (int i = 0; i < 3; ++i)
        new Starfish;

    std::set<int> removed;
    for (int round = 0; round < 6; ++round) {
        // One of each is taken by the shark, and one more of each removed by other means.
        const std::vector<Bomb*> bombs = objectsOf<Bomb>();
        const std::vector<Starfish*> starfish = objectsOf<Starfish>();
        for (mv::Object* creature : {static_cast<mv::Object*>(bombs[0]), static_cast<mv::Object*>(starfish[0])}) {
            const mv::EventCollision collision(creature, shark, shark->getPosition());
            creature->handleEvent(&collision);
            shark->handleEvent(&collision);
        }
        mv::WorldManager::getInstance().queueDeletion(bombs[1 + round % 4]);
        mv::WorldManager::getInstance().queueDeletion(starfish[1 + round % 2]);
        for (mv::Object* gone : {static_cast<mv::Object*>(bombs[0]), static_cast<mv::Object*>(bombs[1 + round % 4]),
                                 static_cast<mv::Object*>(starfish[0]), static_cast<mv::Object*>(starfish[1 + round % 2])})
            removed.insert(gone->getId());

        driver.runFrame();
        ASSERT_EQ(objectsOf<Bomb>().size(), 5u);
        ASSERT_EQ(objectsOf<Starfish>().size(), 3u);
        for (const mv::Object* object : objectsOf<mv::Object>())
            EXPECT_EQ(removed.count(object->getId()), 0u) << "a removed object is still in the world";
    }
    EXPECT_EQ(removed.size(), 24u);
    // The shark's side of each bomb contact still happened.
    EXPECT_EQ(life->getValue(), 94);
}
