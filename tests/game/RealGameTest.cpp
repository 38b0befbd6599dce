/*
 * Plays whole games with the real assets, one with a ChasingPlayer set on the driver and one
 * without a player, and checks how each ends. Both make the opening scene, press P to begin and
 * then hand over to playToTheEnd, which runs frames and notes the end screens it meets. What is
 * left in the world, and the log, then show how the game went.
 */
#include "ChasingPlayer.h"
#include "GameDriver.h"
#include "WorldQuery.h"

#include "Game.h"
#include "creatures/Bomb.h"
#include "creatures/Shark.h"
#include "screens/GameOver.h"
#include "screens/Points.h"

#include "TestFiles.h"

#include <morvane/audio/Music.h>
#include <morvane/resources/ResourceManager.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

// Whole games with the game's own pictures and sounds, from the title screen to the end.

namespace {

// Keeps a game that never ends from running for ever; the test then fails on ended.
constexpr int MAX_GAME_FRAMES = 20000;

bool realPicturesExist() {
    return std::filesystem::exists(testfiles::sourcePath("sprites-simple/gamestart-shark-spr.txt"));
}

// The end screens seen, by picture, over the whole game.
std::vector<std::string> playToTheEnd(GameDriver& driver, bool& ended) {
    std::vector<std::string> pictures;
    // The condition also does the recording: it looks at the end screens each time it is asked, so
    // a picture is noted before its screen leaves the world. A picture repeated from one look to
    // the next is noted once.
    ended = driver.runUntil(
        [&] {
            for (const GameOver* screen : objectsOf<GameOver>())
                if (pictures.empty() || pictures.back() != spriteLabel(screen))
                    pictures.push_back(spriteLabel(screen));
            return driver.hasQuit();
        },
        MAX_GAME_FRAMES);
    return pictures;
}

} // namespace

TEST(RealGameTest, AChasingPlayerWins) {
    if (!realPicturesExist())
        GTEST_SKIP() << "the game's pictures are not there yet";
    GameDriver driver;
    driver.loadRealAssets();
    EXPECT_EQ(mv::ResourceManager::getInstance().getSpriteCount(), 22);
    createOpeningScene();
    driver.pressKey(mv::Keyboard::P);
    ChasingPlayer player;
    // The driver is given the address, so the player has to live as long as frames are run.
    driver.setPlayer(&player);

    bool ended = false;
    const std::vector<std::string> endScreens = playToTheEnd(driver, ended);
    ASSERT_TRUE(ended);
    EXPECT_EQ(endScreens, std::vector<std::string>{"shark-won"});
    // A lower bound, because the fish eaten on the way add points of their own.
    EXPECT_GE(firstOf<Points>()->getValue(), DIVER_POINTS);
    EXPECT_NE(firstOf<Shark>(), nullptr);
    EXPECT_EQ(firstOf<Shark>()->getType(), "large-shark");
    EXPECT_EQ(objectsOf<Bomb>().size(), 5u);
    EXPECT_EQ(testfiles::logCount("Diver eaten by large shark"), 1);
    // Without the music loaded there is nothing to count, so the check is left out.
    if (mv::Music* music = mv::ResourceManager::getInstance().getMusic("ocean-background")) {
        EXPECT_EQ(music->getPlayCount(), 1);
    }
}

TEST(RealGameTest, APlayerWhoNeverMovesTheMouseLoses) {
    if (!realPicturesExist())
        GTEST_SKIP() << "the game's pictures are not there yet";
    GameDriver driver;
    driver.loadRealAssets();
    createOpeningScene();
    driver.pressKey(mv::Keyboard::P);

    bool ended = false;
    const std::vector<std::string> endScreens = playToTheEnd(driver, ended);
    ASSERT_TRUE(ended);
    EXPECT_EQ(endScreens, std::vector<std::string>{"gameover"});
    EXPECT_EQ(firstOf<Shark>(), nullptr);
    // Lost to a fish too big to eat.
    EXPECT_TRUE(testfiles::logHas("Collision detected! Object1: small-fish, Object2: small-shark") ||
                testfiles::logHas("Collision detected! Object1: medium-fish, Object2: small-shark"));
    // The shark was still small when it was lost, so the score must lie below the medium shark's
    // mark.
    EXPECT_LT(firstOf<Points>()->getValue(), MEDIUM_SHARK_POINTS);
}
