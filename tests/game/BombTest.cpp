/*
 * Checks where and how fast a bomb starts, and that falling out of the world restarts it. The
 * first test samples two hundred bombs for the range and the spread of their values; the second
 * puts one near the bottom and runs frames until it is back above the top.
 */
#include "GameDriver.h"
#include "WorldQuery.h"

#include "creatures/Bomb.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

namespace {

constexpr float WIDTH = 160;

// The tolerance is needed because speeds such as 0.15 have no exact float form.
bool isWhole(float value) { return std::fabs(value - std::round(value)) < 1e-4f; }

} // namespace

TEST(BombTest, StartsAboveTheTopInAColumnAtOneOfTenSpeeds) {
    GameDriver driver;
    driver.loadFixtureAssets();
    std::set<int> speeds;
    std::set<float> columns;
    for (int i = 0; i < 200; ++i) {
        auto* bomb = new Bomb;
        const mv::Vec2 position = bomb->getPosition();
        EXPECT_FLOAT_EQ(position.getY(), -5);
        EXPECT_TRUE(isWhole(position.getX()) && position.getX() >= 0 && position.getX() <= WIDTH - 1)
            << position.getX();
        EXPECT_EQ(bomb->getDirection(), mv::Vec2(0, 1));
        // 0.10, 0.15, ... 0.55: a whole number of twentieths from 2 to 11.
        const float twentieths = bomb->getSpeed() * 20;
        EXPECT_TRUE(isWhole(twentieths) && twentieths >= 2 && twentieths <= 11) << bomb->getSpeed();
        speeds.insert(static_cast<int>(std::round(twentieths)));
        columns.insert(position.getX());
        EXPECT_EQ(bomb->getCollisionMode(), mv::PASSABLE);
        EXPECT_EQ(bomb->getLayer(), 4);
        EXPECT_EQ(spriteLabel(bomb), "bomb");
    }
    // If the ten speeds are equally likely, a given one is missed with chance 0.9 to the power
    // 200, less than one in a billion.
    EXPECT_EQ(speeds.size(), 10u);
    EXPECT_GT(columns.size(), 50u);
}

TEST(BombTest, FallingOutOfTheBottomStartsAgainAtTheTopAtTheSameSpeed) {
    GameDriver driver;
    driver.loadFixtureAssets();
    auto* bomb = new Bomb;
    const float speed = bomb->getSpeed();
    bomb->setPosition(mv::Vec2(bomb->getPosition().getX(), 48));
    EXPECT_TRUE(driver.runUntil([bomb] { return bomb->getPosition().getY() < 0; }, 100));
    EXPECT_FLOAT_EQ(bomb->getPosition().getY(), -5);
    EXPECT_FLOAT_EQ(bomb->getSpeed(), speed);
    EXPECT_EQ(bomb->getDirection(), mv::Vec2(0, 1));
    // The same object is used again.
    EXPECT_FALSE(isQueued(bomb));
    // And it falls through the world again.
    EXPECT_TRUE(driver.runUntil([bomb] { return bomb->getPosition().getY() > 24; }, 1000));
}
