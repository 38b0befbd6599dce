// Breakout played as a player would, on the testing kit, and read back from its screen.
#include "BreakoutGame.h"

#include <morvane/core/Color.h>
#include <morvane/testing/HeadlessGame.h>

#include <gtest/gtest.h>

#include <string>

namespace {

// Where the paddle's left end is on its row; -1 when it is not there.
int paddleColumn(const mv::HeadlessGame& game) {
    const std::size_t at = game.getRow(45).find("===============");
    return at == std::string::npos ? -1 : static_cast<int>(at);
}

} // namespace

TEST(BreakoutTest, TheBallBreaksBricksAndTheWallCountsThem) {
    mv::HeadlessGame game;
    ASSERT_EQ(breakout::loadAssets(), 0);
    breakout::start();
    game.runFrames(1);
    EXPECT_TRUE(game.findText("Score 0"));
    EXPECT_TRUE(game.findText("Lives 3"));
    EXPECT_EQ(game.getRow(1), std::string(160, '-'));
    EXPECT_EQ(game.getRow(15).substr(9, 21), "########## ##########") << "the lowest row of bricks";
    EXPECT_EQ(game.getColor(9, 5), mv::RED) << "one sprite, a colour a row";
    EXPECT_EQ(game.getColor(9, 15), mv::CYAN);
    EXPECT_TRUE(game.runUntil([&] { return game.findText("Score 10"); }, 200));
    EXPECT_TRUE(game.runUntil([&] { return game.findText("Score 20"); }, 400)) << "the ball came back and broke another";
}

TEST(BreakoutTest, AHeldKeyMovesThePaddleUntilTheWallStopsIt) {
    mv::HeadlessGame game;
    ASSERT_EQ(breakout::loadAssets(), 0);
    breakout::start();
    game.runFrames(1);
    const int start = paddleColumn(game);
    ASSERT_EQ(start, 73);
    game.pressKey(mv::Keyboard::LEFTARROW);
    game.runFrames(11);
    // A cell and a half a frame, from the frame that heard the press; drawn the frame after.
    EXPECT_EQ(paddleColumn(game), start - 15);
    game.runFrames(100);
    EXPECT_EQ(paddleColumn(game), 3) << "against the left wall";
    game.releaseKey(mv::Keyboard::LEFTARROW);
    game.pressKey(mv::Keyboard::D);
    game.runFrames(4);
    EXPECT_EQ(paddleColumn(game), 7);
}

TEST(BreakoutTest, ThreeBallsLostEndTheGameAndSpacePlaysAgain) {
    mv::HeadlessGame game;
    ASSERT_EQ(breakout::loadAssets(), 0);
    breakout::start();
    // The paddle waits in the far corner, away from every ball.
    game.pressKey(mv::Keyboard::RIGHTARROW);
    EXPECT_TRUE(game.runUntil([&] { return game.findText("Lives 2"); }, 2000));
    EXPECT_TRUE(game.runUntil([&] { return game.findText("Game over. Space plays again"); }, 4000));
    EXPECT_TRUE(game.findText("Lives 0"));
    game.runFrames(30);
    EXPECT_TRUE(game.findText("Game over. Space plays again")) << "until Space";
    game.releaseKey(mv::Keyboard::RIGHTARROW);
    game.tapKey(mv::Keyboard::SPACE);
    game.runFrames(2);
    EXPECT_TRUE(game.findText("Score 0"));
    EXPECT_TRUE(game.findText("Lives 3"));
    EXPECT_FALSE(game.findText("Game over"));
    EXPECT_EQ(paddleColumn(game), 73) << "a new paddle in the middle";
}
