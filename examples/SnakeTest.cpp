// A game's own test, written with the engine's testing kit: Snake played as a player would, and
// read back from its screen and its sounds.
#include "SnakeGame.h"

#include <morvane/testing/HeadlessGame.h>

#include <gtest/gtest.h>

TEST(SnakeTest, TheSnakeEatsTheFoodAheadThenCrashesIntoTheWall) {
    mv::HeadlessGame game(MORVANE_EXAMPLE_DIR);
    ASSERT_EQ(snake::loadAssets(), 0);
    snake::createScene();
    game.runFrames(1);
    EXPECT_TRUE(game.findText("Score 0"));
    // The first food lies twenty cells straight ahead.
    EXPECT_TRUE(game.runUntil([&] { return game.findText("Score 1"); }, 100));
    EXPECT_EQ(game.getPlayCount("snake-eat"), 1);
    EXPECT_TRUE(game.runUntil([&] { return game.findText("Crashed!"); }, 1000));
    EXPECT_EQ(game.getPlayCount("snake-crash"), 1);
    game.tapKey(mv::Keyboard::SPACE);
    EXPECT_TRUE(game.runUntil([&] { return game.findText("Score 0"); }, 5)) << "Space plays again";
}

TEST(SnakeTest, TurningUpReachesTheTopWall) {
    mv::HeadlessGame game(MORVANE_EXAMPLE_DIR);
    ASSERT_EQ(snake::loadAssets(), 0);
    snake::createScene();
    game.tapKey(mv::Keyboard::UPARROW);
    EXPECT_TRUE(game.runUntil([&] { return game.findText("Crashed!"); }, 100));
    EXPECT_EQ(game.getPlayCount("snake-eat"), 0);
}
