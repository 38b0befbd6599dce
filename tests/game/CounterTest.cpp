#include "GameDriver.h"
#include "WorldQuery.h"

#include "Bomb.h"
#include "Game.h"
#include "Life.h"
#include "Pearl.h"
#include "Points.h"
#include "Shark.h"

#include "TestFiles.h"

#include <morvane/display/Color.h>
#include <morvane/world/EventView.h>
#include <morvane/resources/ResourceManager.h>
#include <morvane/audio/Sound.h>
#include <morvane/world/WorldManager.h>

#include <gtest/gtest.h>

#include <vector>

namespace {

int playCount(const std::string& label) {
    const mv::Sound* sound = mv::ResourceManager::getInstance().getSound(label);
    return sound ? sound->getPlayCount() : -1;
}

} // namespace

TEST(CounterTest, ScoreAtTheTopRightAndLivesAtTheTopLeft) {
    GameDriver driver;
    auto* points = new Points;
    auto* life = new Life;
    EXPECT_EQ(points->getType(), "Points");
    EXPECT_EQ(points->getDisplayText(), " Points 0 ");
    EXPECT_EQ(points->getColor(), mv::WHITE);
    EXPECT_NEAR(points->getPosition().getX(), 160.0f * 5 / 6, 1e-4);
    EXPECT_FLOAT_EQ(points->getPosition().getY(), 1);
    EXPECT_EQ(life->getType(), "Life");
    EXPECT_EQ(life->getDisplayText(), " Life 1 ");
    EXPECT_EQ(life->getColor(), mv::RED);
    EXPECT_NEAR(life->getPosition().getX(), 160.0f / 6, 1e-4);
    EXPECT_FLOAT_EQ(life->getPosition().getY(), 1);
}

TEST(CounterTest, OnlyTheScoreAnswersViewEvents) {
    GameDriver driver;
    auto* points = new Points;
    auto* life = new Life;
    const mv::EventView score(POINTS_STRING, 10);
    const mv::EventView lives("Life", 5);
    mv::WorldManager::getInstance().broadcastEvent(&score);
    mv::WorldManager::getInstance().broadcastEvent(&score);
    EXPECT_EQ(points->getValue(), 20);
    EXPECT_EQ(life->handleEvent(&lives), 0);
    EXPECT_EQ(life->handleEvent(&score), 0);
    EXPECT_EQ(life->getValue(), 1);
}

TEST(CounterTest, LosingALifeWithoutItsSoundStillCounts) {
    GameDriver driver;
    auto* life = new Life;
    life->setValue(3);
    life->loseLife();
    EXPECT_EQ(life->getValue(), 2);
}

TEST(CounterTest, LivesGoOneTwoThreeTwoWithTwoPearlsAndABomb) {
    GameDriver driver;
    driver.loadFixtureAssets();
    new Points;
    auto* shark = new Shark;
    auto* life = new Life;
    std::vector<int> lives = {life->getValue()};
    auto watch = [&] {
        if (life->getValue() != lives.back())
            lives.push_back(life->getValue());
    };

    // Pearls made where the shark lies: their own drift finds it on the next move.
    for (int i = 0; i < 2; ++i) {
        new Pearl(shark->getPosition());
        driver.runFrame();
        watch();
        driver.runFrame();
        EXPECT_TRUE(objectsOf<Pearl>().empty());
    }
    // A bomb dropped just above the shark.
    auto* bomb = new Bomb;
    bomb->setPosition(shark->getPosition() + mv::Vec2(0, -4));
    EXPECT_TRUE(driver.runUntil([&] { watch(); return lives.size() == 4; }, 100));

    EXPECT_EQ(lives, (std::vector<int>{1, 2, 3, 2}));
    EXPECT_EQ(playCount("yay"), 2);
    EXPECT_EQ(playCount("hit"), 1);
    EXPECT_EQ(testfiles::logCount("Life lost"), 1);
    EXPECT_NE(firstOf<Shark>(), nullptr);
    // The bomb is gone and another falls in its place.
    driver.runFrame();
    ASSERT_EQ(objectsOf<Bomb>().size(), 1u);
    EXPECT_FLOAT_EQ(firstOf<Bomb>()->getPosition().getY(), -5 + firstOf<Bomb>()->getSpeed());
}
