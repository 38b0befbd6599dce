/*
 * Follows a lone Diver from his constructor to the end of the game. The first test checks his
 * starting state without running a frame, the second lets him swim out and watches the end screen
 * come and go, and the third repeats the escape with no assets loaded. The driver must exist
 * before the diver, since he enters the world it sets up.
 */
#include "GameDriver.h"
#include "WorldQuery.h"

#include "creatures/Diver.h"
#include "screens/GameOver.h"

#include "TestFiles.h"

#include <morvane/audio/Sound.h>
#include <morvane/resources/ResourceManager.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

constexpr float WIDTH = 160;
constexpr float HEIGHT = 48;

bool isWhole(float value) { return std::fabs(value - std::round(value)) < 1e-3f; }

} // namespace

TEST(DiverTest, EntersAtTheRightEdgeAimingJustPastTheLeft) {
    GameDriver driver;
    driver.loadFixtureAssets();
    for (int i = 0; i < 50; ++i) {
        auto* diver = new Diver;
        const mv::Vec2 start = diver->getPosition();
        EXPECT_FLOAT_EQ(start.getX(), WIDTH);
        EXPECT_TRUE(isWhole(start.getY()) && start.getY() >= 0 && start.getY() <= HEIGHT - 1);
        EXPECT_FLOAT_EQ(diver->getSpeed(), 1);
        const mv::Vec2 direction = diver->getDirection();
        EXPECT_NEAR(direction.getLength(), 1, 1e-5);
        // An assertion rather than an expectation, because the next step divides by this
        // component.
        ASSERT_LT(direction.getX(), 0);
        // Extends his heading to x = -3 to find the height he aims at. From (160, 10) towards (-3,
        // 20) the direction is proportional to (-163, 10), so the sum is 10 + 10 * -163 / -163 =
        // 20; the vector's length cancels out.
        const float targetY = start.getY() + direction.getY() * (-3 - WIDTH) / direction.getX();
        EXPECT_TRUE(isWhole(targetY) && targetY > -0.01f && targetY < HEIGHT - 0.99f) << targetY;
        EXPECT_EQ(diver->getCollisionMode(), mv::PASSABLE);
        mv::WorldManager::getInstance().queueDeletion(diver);
    }
    EXPECT_EQ(testfiles::logCount("Diver created"), 50);
}

TEST(DiverTest, ADiverLeftAloneEscapesOnTheLeftAndLosesTheGameOnce) {
    GameDriver driver;
    driver.loadFixtureAssets();
    auto* diver = new Diver;
    int mostEndScreens = 0;
    int firstEndScreenFrame = -1;
    float lastX = WIDTH;
    const bool ended = driver.runUntil(
        [&] {
            // Once the diver is deleted the pointer dangles, so it is read only while the world
            // still holds a Diver. lastX then keeps the last position seen.
            if (firstOf<Diver>())
                lastX = diver->getPosition().getX();
            const int screens = static_cast<int>(objectsOf<GameOver>().size());
            if (screens > 0 && firstEndScreenFrame < 0) {
                firstEndScreenFrame = driver.getFrame();
                EXPECT_LT(lastX, -fixture::DIVER_WIDTH / 2.0f) << "the end screen came before the diver left";
            }
            // Keeps the highest count seen in any frame, so two end screens at once would show
            // even if both were gone by the end.
            mostEndScreens = std::max(mostEndScreens, screens);
            return driver.hasQuit();
        },
        1000);
    EXPECT_TRUE(ended);
    EXPECT_EQ(mostEndScreens, 1);
    // From x = 160 he needs at least the world's width plus half his own to get out.
    EXPECT_GE(firstEndScreenFrame, static_cast<int>(WIDTH) + fixture::DIVER_WIDTH / 2);
    // The end screen lasts 15 frames per picture: 45 with the three pictures of the fixture.
    EXPECT_EQ(driver.getFrame(), firstEndScreenFrame + 15 * fixture::GAMEOVER_FRAMES);
    EXPECT_TRUE(objectsOf<Diver>().empty());
    EXPECT_EQ(mv::ResourceManager::getInstance().getSound("game over")->getPlayCount(), 1);
}

TEST(DiverTest, WithoutHisPictureHeStillSwimsAndEscapes) {
    GameDriver driver;
    new Diver;
    EXPECT_TRUE(testfiles::logHas("Diver::Diver(): Error! Unable to find sprite: diver"));
    EXPECT_TRUE(driver.runUntil([] { return !objectsOf<GameOver>().empty(); }, 1000));
}
