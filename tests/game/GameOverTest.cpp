#include "DrawnText.h"
#include "GameDriver.h"
#include "WorldQuery.h"

#include "creatures/Bomb.h"
#include "creatures/Fish.h"
#include "creatures/Starfish.h"
#include "screens/GameOver.h"
#include "screens/Points.h"

#include "TestFiles.h"

#include <morvane/audio/Sound.h>
#include <morvane/display/Color.h>
#include <morvane/display/DisplayManager.h>
#include <morvane/display/DrawnCell.h>
#include <morvane/resources/ResourceManager.h>

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

struct EndScreenCase {
    const char* name;
    bool won;
    bool pictures;
    const char* sprite;
    int steps;
};

void PrintTo(const EndScreenCase& c, std::ostream* out) { *out << c.name; }

class EndScreenTest : public testing::TestWithParam<EndScreenCase> {};

TEST_P(EndScreenTest, StaysFifteenStepsPerFrameOfItsPictureThenEndsTheProgram) {
    const EndScreenCase& c = GetParam();
    GameDriver driver;
    if (c.pictures)
        driver.loadFixtureAssets();
    auto* screen = new GameOver(c.won);
    EXPECT_EQ(screen->getType(), "GameOver");
    EXPECT_EQ(spriteLabel(screen), c.sprite);
    EXPECT_FLOAT_EQ(screen->getPosition().getX(), 80);
    EXPECT_FLOAT_EQ(screen->getPosition().getY(), 24);
    if (c.pictures) {
        // Won or lost, the same sound.
        EXPECT_EQ(mv::ResourceManager::getInstance().getSound("game over")->getPlayCount(), 1);
    }

    driver.runFrames(c.steps - 1);
    EXPECT_FALSE(driver.hasQuit());
    EXPECT_EQ(objectsOf<GameOver>().size(), 1u);
    driver.runFrame();
    EXPECT_TRUE(driver.hasQuit());
    EXPECT_TRUE(objectsOf<GameOver>().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, EndScreenTest,
    testing::Values(EndScreenCase{"Lost", false, true, "gameover", 15 * fixture::GAMEOVER_FRAMES},
                    EndScreenCase{"Won", true, true, "shark-won", 15 * fixture::SHARK_WON_FRAMES},
                    // Without a picture there is nothing to show: the first step ends it.
                    EndScreenCase{"LostWithoutPicture", false, false, "", 1}),
    [](const testing::TestParamInfo<EndScreenCase>& info) { return std::string(info.param.name); });

TEST(EndScreenTest, ShowsItsPictureAndNoText) {
    GameDriver driver;
    driver.loadFixtureAssets();
    std::vector<mv::DrawnCell> cells;
    mv::DisplayManager::getInstance().setCellRecorder(&cells);
    new GameOver(true);
    driver.runFrame();
    mv::DisplayManager::getInstance().setCellRecorder(nullptr);
    // The fixture picture: 30 by 5 cells of '#', centred on the middle of the screen.
    ASSERT_EQ(cells.size(), 150u);
    for (const mv::DrawnCell& cell : cells) {
        EXPECT_EQ(cell.character, '#');
        EXPECT_GE(cell.position.getX(), 65);
        EXPECT_LE(cell.position.getX(), 94);
        EXPECT_GE(cell.position.getY(), 22);
        EXPECT_LE(cell.position.getY(), 26);
    }
}

TEST(EndScreenTest, ClearsTheTankOfFishAndBombsWhileShown) {
    GameDriver driver;
    driver.loadFixtureAssets();
    new Points;
    auto* fish = new Fish("small-fish");
    fish->setPosition(mv::Vec2(30, 30));
    const int firstBomb = (new Bomb)->getId();
    new Starfish;
    new GameOver(false);

    // Marked while the end screen is drawn, still drawn in that frame, gone in the next update.
    driver.runFrame();
    EXPECT_TRUE(isQueued(fish));
    EXPECT_EQ(objectsOf<Fish>().size(), 1u);
    driver.runFrame();
    EXPECT_TRUE(objectsOf<Fish>().empty());
    // Each bomb removed leaves another, which goes in turn.
    ASSERT_EQ(objectsOf<Bomb>().size(), 1u);
    const int secondBomb = firstOf<Bomb>()->getId();
    EXPECT_NE(secondBomb, firstBomb);
    driver.runFrame();
    ASSERT_EQ(objectsOf<Bomb>().size(), 1u);
    EXPECT_NE(firstOf<Bomb>()->getId(), secondBomb);
    // Everything else stays.
    EXPECT_EQ(objectsOf<Starfish>().size(), 1u);
    EXPECT_EQ(objectsOf<Points>().size(), 1u);
}

struct EndScoreCase {
    const char* name;
    bool won;
    const char* savedScore;  // null: no file yet
    const char* line;
    const char* fileAfter;
};

void PrintTo(const EndScoreCase& c, std::ostream* out) { *out << c.name; }

class EndScreenScoreTest : public testing::TestWithParam<EndScoreCase> {};

TEST_P(EndScreenScoreTest, ShowsThePointsAndTheBestScoreAndKeepsABetterOne) {
    const EndScoreCase& c = GetParam();
    GameDriver driver;
    driver.loadFixtureAssets();
    if (c.savedScore)
        GameDriver::writeBestScoreFile(c.savedScore);
    new Points;
    firstOf<Points>()->setValue(250);
    auto* screen = new GameOver(c.won);
    EXPECT_EQ(screen->getScoreLine(), c.line);
    EXPECT_EQ(testfiles::readLines(GameDriver::bestScorePath()), std::vector<std::string>{c.fileAfter});

    DrawnText drawn;
    driver.runFrame();
    // Under the picture, centred.
    const std::string row = drawn.row(43);
    const std::size_t at = row.find(c.line);
    ASSERT_NE(at, std::string::npos) << row;
    EXPECT_NEAR(static_cast<double>(at + std::string(c.line).size() / 2), 80, 1);
    EXPECT_EQ(drawn.colorOf(43, 'Y'), mv::YELLOW);

    // A second end screen in the same game keeps the same best score.
    auto* second = new GameOver(false);
    EXPECT_EQ(testfiles::readLines(GameDriver::bestScorePath()), std::vector<std::string>{c.fileAfter});
    EXPECT_NE(second->getScoreLine().find("You scored 250 points."), std::string::npos);
}

const char* const NEW_BEST = "You scored 250 points.   Best score: 250, a new best!";

INSTANTIATE_TEST_SUITE_P(
    Scores, EndScreenScoreTest,
    testing::Values(EndScoreCase{"FirstGame", false, nullptr, NEW_BEST, "250"},
                    EndScoreCase{"BetterThanBefore", true, "200\n", NEW_BEST, "250"},
                    EndScoreCase{"NotAsGood", false, "1000\n", "You scored 250 points.   Best score: 1000", "1000"},
                    EndScoreCase{"AfterADamagedFile", false, "lots\n", NEW_BEST, "250"}),
    [](const testing::TestParamInfo<EndScoreCase>& info) { return std::string(info.param.name); });
