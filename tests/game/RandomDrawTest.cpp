/*
 * Checks the order in which the game's objects take numbers from rand(). Each test seeds the
 * generator, lets an object make its draws, seeds it again with the same value and works out the
 * expected speed, place and direction from the same calls. The replay has to follow the order of
 * the draws exactly, since one call more, less or elsewhere shifts the ones after it.
 */
#include "GameDriver.h"
#include "WorldQuery.h"

#include "Game.h"
#include "creatures/Bomb.h"
#include "creatures/Diver.h"
#include "creatures/Fish.h"
#include "creatures/Grocer.h"
#include "creatures/Star.h"
#include "creatures/Starfish.h"

#include <morvane/world/EventStep.h>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

// Every run of the game draws the same numbers from rand() in the same order, so the order in
// which each object draws them decides where everything goes. Each test replays the sequence
// once the game has made its draws.

namespace {

// The expected values are recomputed from the seed and not written down, because rand() gives
// different numbers in different C libraries.
constexpr unsigned SEED = 2024;

} // namespace

TEST(RandomDrawTest, BombDrawsItsSpeedThenItsColumnThenAColumnForEachRestart) {
    GameDriver driver;
    std::srand(SEED);
    auto* bomb = new Bomb;
    const mv::Vec2 start = bomb->getPosition();
    const float speed = bomb->getSpeed();
    // Starts the bomb near the bottom, so that it leaves the screen and restarts within the 100
    // frames.
    bomb->setPosition(mv::Vec2(start.getX(), 48));
    ASSERT_TRUE(driver.runUntil([bomb] { return bomb->getPosition().getY() < 0; }, 100));

    // The replay comes after the game's own draws: both take from the same sequence.
    std::srand(SEED);
    // The remainder 0 to 9 becomes 2 to 11, so the speed lies between 0.1 and 0.55.
    EXPECT_FLOAT_EQ(speed, static_cast<float>((std::rand() % 10 + 2) / 20.0));
    EXPECT_EQ(start, mv::Vec2(static_cast<float>(std::rand() % 160), -5));
    EXPECT_EQ(bomb->getPosition(), mv::Vec2(static_cast<float>(std::rand() % 160), -5));
}

TEST(RandomDrawTest, StarsAndStarfishDrawTheirSpeedThenTheirColumn) {
    GameDriver driver;
    std::srand(SEED);
    auto* starfish = new Starfish;
    auto* star = new Star;
    std::srand(SEED);
    // Goes through them in the order they were made: the starfish took the first two draws, the
    // star the next two.
    for (const mv::Object* riser : {static_cast<mv::Object*>(starfish), static_cast<mv::Object*>(star)}) {
        const float speed = 1.0f / static_cast<float>(std::rand() % 15 + 5);
        const float x = static_cast<float>(std::rand() % 160);
        EXPECT_FLOAT_EQ(riser->getSpeed(), speed) << riser->getType();
        EXPECT_EQ(riser->getPosition(), mv::Vec2(x, 49)) << riser->getType();
    }
}

TEST(RandomDrawTest, DiverDrawsHisStartHeightThenHisTargetHeight) {
    GameDriver driver;
    std::srand(SEED);
    auto* diver = new Diver;
    std::srand(SEED);
    const float startY = static_cast<float>(std::rand() % 48);
    const float targetY = static_cast<float>(std::rand() % 48);
    EXPECT_EQ(diver->getPosition(), mv::Vec2(160, startY));
    // From column 160 to column -3, hence -163.
    mv::Vec2 direction(-163, targetY - startY);
    direction.normalize();
    EXPECT_FLOAT_EQ(diver->getDirection().getX(), direction.getX());
    EXPECT_FLOAT_EQ(diver->getDirection().getY(), direction.getY());
}

TEST(RandomDrawTest, GrocerDrawsKindSideHeightsThenSpeed) {
    GameDriver driver;
    Grocer& grocer = *new Grocer;
    // Seeded after the grocer is made, so draws in its constructor would not count.
    std::srand(SEED);
    const mv::EventStep step;
    // Sends the steps straight to the grocer without running frames, so the new fish is still at
    // its starting place when it is compared.
    for (int i = 0; i < 11; ++i)
        grocer.handleEvent(&step);
    Fish* fish = firstOf<Fish>();
    ASSERT_NE(fish, nullptr);

    std::srand(SEED);
    const int kind = std::rand() % 10;
    const bool fromLeft = std::rand() % 2 == 0;
    const float startY = static_cast<float>(std::rand() % 48);
    const float targetY = static_cast<float>(std::rand() % 48);
    const float fraction = static_cast<float>(std::rand()) / static_cast<float>(RAND_MAX);
    // 0 to 5 gives the first name, 6 to 8 the second and 9 the third: six, three and one in ten.
    EXPECT_EQ(fish->getType(), FISH_NAMES[kind <= 5 ? 0 : kind <= 8 ? 1 : 2]);
    const float startX = fromLeft ? -3 : 163;
    EXPECT_EQ(fish->getPosition(), mv::Vec2(startX, startY));
    mv::Vec2 direction((fromLeft ? 163.0f : -3.0f) - startX, targetY - startY);
    direction.normalize();
    EXPECT_FLOAT_EQ(fish->getDirection().getX(), direction.getX());
    EXPECT_FLOAT_EQ(fish->getDirection().getY(), direction.getY());
    EXPECT_FLOAT_EQ(fish->getSpeed(), fraction * 0.2f + 0.1f);
}
