#include "ChasingPlayer.h"
#include "GameDriver.h"
#include "WorldQuery.h"

#include "Game.h"
#include "creatures/Bomb.h"
#include "creatures/Diver.h"
#include "creatures/Fish.h"
#include "creatures/Shark.h"
#include "program/BestScore.h"
#include "screens/GameOver.h"
#include "screens/Life.h"
#include "screens/Points.h"

#include "TestFiles.h"

#include <morvane/world/WorldManager.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

// Whole games with the fixture pictures, from the title screen to the end of the program.

namespace {

constexpr int MAX_GAME_FRAMES = 20000;

// What the game looked like at the end of each frame.
struct GameHistory {
    std::vector<int> points;
    std::vector<std::string> sharkTypes;
    std::vector<int> bombs;
    std::vector<int> divers;
    std::vector<int> endScreens;
    std::vector<std::string> endScreenPictures;

    void record() {
        const Points* counter = firstOf<Points>();
        points.push_back(counter ? counter->getValue() : 0);
        const Shark* shark = firstOf<Shark>();
        sharkTypes.push_back(shark ? shark->getType() : "");
        bombs.push_back(static_cast<int>(objectsOf<Bomb>().size()));
        divers.push_back(static_cast<int>(objectsOf<Diver>().size()));
        endScreens.push_back(static_cast<int>(objectsOf<GameOver>().size()));
        for (const GameOver* screen : objectsOf<GameOver>())
            if (std::find(endScreenPictures.begin(), endScreenPictures.end(), spriteLabel(screen)) ==
                endScreenPictures.end())
                endScreenPictures.push_back(spriteLabel(screen));
    }

    // The first recorded frame whose value passes the test, or -1.
    template <class T, class Test>
    static int first(const std::vector<T>& values, Test test) {
        const auto found = std::find_if(values.begin(), values.end(), test);
        return found == values.end() ? -1 : static_cast<int>(found - values.begin());
    }
};

} // namespace

TEST(WholeGameTest, AChasingPlayerGrowsSurvivesTheBombsAndCatchesTheDiver) {
    GameDriver driver;
    driver.loadFixtureAssets();
    ASSERT_TRUE(driver.startGame());
    ChasingPlayer player;
    driver.setPlayer(&player);
    GameHistory history;
    const bool ended = driver.runUntil(
        [&] {
            history.record();
            return driver.hasQuit();
        },
        MAX_GAME_FRAMES);
    ASSERT_TRUE(ended) << "the game did not end; score " << history.points.back();

    // Each threshold acts on the step after the score reached it.
    const auto reached = [&](int threshold) {
        return GameHistory::first(history.points, [threshold](int v) { return v >= threshold; });
    };
    const auto became = [&](const std::string& size) {
        return GameHistory::first(history.sharkTypes, [&size](const std::string& t) { return t == size; });
    };
    ASSERT_GE(reached(DIVER_POINTS), 0);
    EXPECT_EQ(became("medium-shark"), reached(MEDIUM_SHARK_POINTS) + 1);
    EXPECT_EQ(became("large-shark"), reached(LARGE_SHARK_POINTS) + 1);
    const int bombing = GameHistory::first(history.bombs, [](int n) { return n > 0; });
    EXPECT_EQ(bombing, reached(BOMBING_POINTS) + 1);
    EXPECT_EQ(GameHistory::first(history.divers, [](int n) { return n > 0; }), reached(DIVER_POINTS) + 1);

    // Exactly five bombs from then on, and never more than one diver.
    for (std::size_t frame = static_cast<std::size_t>(bombing); frame < history.bombs.size(); ++frame)
        ASSERT_EQ(history.bombs[frame], 5) << "at frame " << frame;
    EXPECT_EQ(*std::max_element(history.divers.begin(), history.divers.end()), 1);
    EXPECT_EQ(testfiles::logCount("Bombing"), 1);
    EXPECT_EQ(testfiles::logCount("Diver created"), 1);
    EXPECT_EQ(testfiles::logCount("Diver enter"), 1);

    // Won: the diver was caught, the shark is still there, and only the winning screen came.
    EXPECT_EQ(testfiles::logCount("Diver eaten by large shark"), 1);
    EXPECT_EQ(history.endScreenPictures, std::vector<std::string>{"shark-won"});
    EXPECT_EQ(*std::max_element(history.endScreens.begin(), history.endScreens.end()), 1);
    EXPECT_NE(firstOf<Shark>(), nullptr);
    EXPECT_TRUE(objectsOf<Diver>().empty());
    const int endScreen = GameHistory::first(history.endScreens, [](int n) { return n > 0; });
    EXPECT_EQ(static_cast<int>(history.endScreens.size()) - 1, endScreen + 15 * fixture::SHARK_WON_FRAMES);
    EXPECT_EQ(player.getCornered(), 0);

    // The won game's points are the best score now, for the next run to show.
    const int finalPoints = firstOf<Points>()->getValue();
    EXPECT_EQ(testfiles::readLines(GameDriver::bestScorePath()), std::vector<std::string>{std::to_string(finalPoints)});
    EXPECT_EQ(BestScore(GameDriver::bestScorePath()).getValue(), finalPoints);
}

TEST(WholeGameTest, EscapeQuitsFromPlayAndKeepsTheScore) {
    GameDriver driver;
    driver.loadFixtureAssets();
    ASSERT_TRUE(driver.startGame());
    firstOf<Points>()->setValue(420);
    driver.runFrames(3);
    driver.releaseKey(mv::Keyboard::ESCAPE);
    driver.pressKey(mv::Keyboard::Q);
    EXPECT_FALSE(driver.hasQuit()) << "only the title screen knows Q";
    driver.pressKey(mv::Keyboard::ESCAPE);
    EXPECT_FALSE(driver.hasQuit()) << "one Escape pauses and asks";
    driver.pressKey(mv::Keyboard::ESCAPE);
    EXPECT_TRUE(driver.hasQuit());
    EXPECT_EQ(testfiles::readLines(GameDriver::bestScorePath()), std::vector<std::string>{"420"});
    // The game stops as it is: no end screen.
    driver.runFrame();
    EXPECT_TRUE(objectsOf<GameOver>().empty());
}

TEST(WholeGameTest, EscapeQuitsFromTheEndScreen) {
    GameDriver driver;
    driver.loadFixtureAssets();
    ASSERT_TRUE(driver.startGame());
    mv::WorldManager::getInstance().queueDeletion(firstOf<Shark>());
    driver.runFrames(2);
    ASSERT_EQ(objectsOf<GameOver>().size(), 1u);
    EXPECT_FALSE(driver.hasQuit());
    driver.pressKey(mv::Keyboard::ESCAPE);
    EXPECT_TRUE(driver.hasQuit());
}

TEST(WholeGameTest, ASmallSharkParkedInTheWayOfASmallFishLoses) {
    GameDriver driver;
    driver.loadFixtureAssets();
    ASSERT_TRUE(driver.startGame());

    // Keep out of trouble until a small fish is well inside the tank.
    ChasingPlayer player;
    driver.setPlayer(&player);
    Fish* fish = nullptr;
    ASSERT_TRUE(driver.runUntil(
        [&fish] {
            for (Fish* each : objectsOf<Fish>()) {
                const float x = each->getPosition().getX();
                if (each->getType() == "small-fish" && !isQueued(each) && x > 20 && x < 140)
                    fish = each;
            }
            return fish != nullptr;
        },
        3000));
    driver.setPlayer(nullptr);

    // Park a few cells ahead of it on its way.
    Shark* shark = firstOf<Shark>();
    driver.moveMouse(fish->getPosition() + fish->getDirection() * 8);
    ASSERT_TRUE(driver.runUntil([shark] { return isQueued(shark); }, 200));
    EXPECT_TRUE(testfiles::logHas("Collision detected! Object1: small-fish, Object2: small-shark"));
    EXPECT_EQ(firstOf<Life>()->getValue(), 1);
    EXPECT_TRUE(objectsOf<GameOver>().empty());

    // Destroyed in the next update, which brings up the losing end screen.
    driver.runFrame();
    EXPECT_EQ(firstOf<Shark>(), nullptr);
    ASSERT_EQ(objectsOf<GameOver>().size(), 1u);
    EXPECT_EQ(spriteLabel(firstOf<GameOver>()), "gameover");

    driver.runFrames(15 * fixture::GAMEOVER_FRAMES - 1);
    EXPECT_FALSE(driver.hasQuit());
    EXPECT_EQ(objectsOf<GameOver>().size(), 1u);
    driver.runFrame();
    EXPECT_TRUE(driver.hasQuit());
    EXPECT_TRUE(objectsOf<GameOver>().empty());
    // The counters stay to the end.
    EXPECT_NE(firstOf<Points>(), nullptr);
}
