// Cave played as a player would, on the testing kit, and read back from its screen.
#include "CaveGame.h"

#include <morvane/testing/HeadlessGame.h>
#include <morvane/world/WorldManager.h>

#include <gtest/gtest.h>

#include <string>

namespace {

// Where the player shows on the screen; false when it does not.
bool findPlayer(const mv::HeadlessGame& game, int& column, int& row) { return game.findText("@", column, row); }

} // namespace

TEST(CaveTest, TheViewFollowsThePlayerAndStopsAtTheCavesEdges) {
    mv::HeadlessGame game;
    ASSERT_EQ(cave::loadAssets(), 0);
    cave::start();
    game.runFrames(1);
    int column = -1;
    int row = -1;
    ASSERT_TRUE(findPlayer(game, column, row));
    EXPECT_EQ(column, 4) << "near the top-left corner the view stays at the cave's";
    EXPECT_EQ(row, 3);
    EXPECT_EQ(game.getRow(47).substr(0, 5), "#    ") << "the cave goes on below the screen";
    EXPECT_TRUE(game.findText("Coins 0"));

    // Down the free column to the corridor at row 75, away from the monster: the view follows
    // the player down until the cave's bottom edge reaches the screen's.
    game.pressKey(mv::Keyboard::S);
    game.runFrames(145);
    game.releaseKey(mv::Keyboard::S);
    ASSERT_TRUE(findPlayer(game, column, row));
    EXPECT_EQ(column, 4);
    EXPECT_EQ(row, 75 - (cave::HEIGHT - 48));
    EXPECT_EQ(game.getRow(47), std::string(160, '#'));

    // Right along the corridor: the player reaches the middle of the screen and stays there, the
    // cave scrolling under it, and the HUD stays put.
    game.pressKey(mv::Keyboard::RIGHTARROW);
    game.runFrames(400);
    ASSERT_TRUE(findPlayer(game, column, row));
    EXPECT_NEAR(column, 80, 1);
    EXPECT_GT(mv::WorldManager::getInstance().getViewRect().getTopLeft().getX(), 100);
    EXPECT_EQ(game.getRow(0).substr(2, 6), "Coins ");
    game.runFrames(600);
    ASSERT_TRUE(findPlayer(game, column, row));
    EXPECT_EQ(column, 158) << "at the right-hand wall, the view at the cave's right edge";
    EXPECT_EQ(mv::WorldManager::getInstance().getViewRect().getTopLeft().getX(), cave::WIDTH - 160);
    EXPECT_FALSE(game.findText("Caught!"));
}

TEST(CaveTest, CoinsAreGatheredAndTheMonsterEndsTheGameUntilSpace) {
    mv::HeadlessGame game;
    ASSERT_EQ(cave::loadAssets(), 0);
    cave::start();
    // The first coin lies on the player's row, to the right.
    game.pressKey(mv::Keyboard::D);
    EXPECT_TRUE(game.runUntil([&] { return game.findText("Coins 1"); }, 40));
    game.releaseKey(mv::Keyboard::D);
    // Standing still, the monster comes down the corridor.
    EXPECT_TRUE(game.runUntil([&] { return game.findText("Caught! Space plays again"); }, 600));
    game.tapKey(mv::Keyboard::SPACE);
    game.runFrames(2);
    EXPECT_TRUE(game.findText("Coins 0"));
    EXPECT_FALSE(game.findText("Caught!"));
}
