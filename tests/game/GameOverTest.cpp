/*
 * Builds the end screen directly, or lets a game run into it, and checks its picture, its text,
 * the saved best score and what stays in the world. A driver comes first in each test, then the
 * assets, then the game objects, which are made with plain new and found again through the world
 * queries. The points and the saved score have to be in place before the end screen is made,
 * because its score line and the score file are compared before another frame runs. A DrawnText is
 * made before the frame whose drawing it has to catch.
 */
#include "DrawnText.h"
#include "GameDriver.h"
#include "WorldQuery.h"

#include "Game.h"
#include "creatures/Bomb.h"
#include "creatures/Clam.h"
#include "creatures/Diver.h"
#include "creatures/Fish.h"
#include "creatures/Pearl.h"
#include "creatures/Shark.h"
#include "creatures/Starfish.h"
#include "screens/GameOver.h"
#include "screens/Life.h"
#include "screens/Points.h"

#include "TestFiles.h"

#include <morvane/audio/Sound.h>
#include <morvane/core/Color.h>
#include <morvane/display/DisplayManager.h>
#include <morvane/display/DrawnCell.h>
#include <morvane/resources/ResourceManager.h>

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

struct EndScreenCase {
    const char* name;
    GameEnd end;
    // When false, no assets are loaded: the expected sprite label is then empty and the sound
    // check is skipped.
    bool pictures;
    const char* sprite;
    // Frames from the making of the screen to the end of the program, counting the one that ends
    // it.
    int steps;
};

// GoogleTest finds this overload through the type of its argument and prints the case's name in
// messages instead of the raw bytes of the struct.
void PrintTo(const EndScreenCase& c, std::ostream* out) { *out << c.name; }

class EndScreenTest : public testing::TestWithParam<EndScreenCase> {};

TEST_P(EndScreenTest, StaysFifteenStepsPerFrameOfItsPictureThenEndsTheProgram) {
    const EndScreenCase& c = GetParam();
    GameDriver driver;
    if (c.pictures)
        driver.loadFixtureAssets();
    // No frame has run yet, so the checks that follow cover what the constructor alone sets up,
    // the playing of the sound included.
    auto* screen = new GameOver(c.end);
    EXPECT_EQ(screen->getType(), "GameOver");
    EXPECT_EQ(spriteLabel(screen), c.sprite);
    EXPECT_FLOAT_EQ(screen->getPosition().getX(), 80);
    EXPECT_FLOAT_EQ(screen->getPosition().getY(), 24);
    if (c.pictures) {
        // Won or lost, the same sound.
        EXPECT_EQ(mv::ResourceManager::getInstance().getSound("game over")->getPlayCount(), 1);
    }

    // Stops one step short, where the screen must still stand. For the case without a picture this
    // is runFrames(0), which leaves the check that making the screen does not itself quit.
    driver.runFrames(c.steps - 1);
    EXPECT_FALSE(driver.hasQuit());
    EXPECT_EQ(objectsOf<GameOver>().size(), 1u);
    // The last step has to do both things at once: end the program and take the screen out of the
    // world.
    driver.runFrame();
    EXPECT_TRUE(driver.hasQuit());
    EXPECT_TRUE(objectsOf<GameOver>().empty());
}

// The lambda turns the case's name into part of the test's name, so the names must be unique and
// made of letters and digits, without spaces.
INSTANTIATE_TEST_SUITE_P(
    Kinds, EndScreenTest,
    testing::Values(EndScreenCase{"OutOfLives", OUT_OF_LIVES, true, "gameover", 15 * fixture::GAMEOVER_FRAMES},
                    EndScreenCase{"DiverEscaped", DIVER_ESCAPED, true, "gameover", 15 * fixture::GAMEOVER_FRAMES},
                    EndScreenCase{"Won", DIVER_CAUGHT, true, "shark-won", 15 * fixture::SHARK_WON_FRAMES},
                    // Without a picture there is nothing to show: the first step ends it.
                    EndScreenCase{"LostWithoutPicture", OUT_OF_LIVES, false, "", 1}),
    [](const testing::TestParamInfo<EndScreenCase>& info) { return std::string(info.param.name); });

struct WonOrLostCase {
    const char* name;
    bool won;
    // Where a diver is when the screen comes, or none.
    bool diver;
    // Read only when diver is true; the cases without a diver leave it at {}.
    mv::Vec2 diverAt;
    GameEnd expected;
    const char* reason;
    const char* sprite;
    int steps;
};

void PrintTo(const WonOrLostCase& c, std::ostream* out) { *out << c.name; }

class WonOrLostTest : public testing::TestWithParam<WonOrLostCase> {};

// Told only whether the game was won, the end screen shows the same picture, sound and time as
// when told why, and finds the reason of a lost game itself.
TEST_P(WonOrLostTest, TheScreenToldOnlyWhetherTheGameWasWonFindsWhy) {
    const WonOrLostCase& c = GetParam();
    GameDriver driver;
    driver.loadFixtureAssets();
    if (c.diver)
        (new Diver)->setPosition(c.diverAt);
    // The argument is a bool, so this picks the constructor for won or lost, not the one taking a
    // GameEnd. The diver has to be placed before this line, as the reason is compared before a
    // frame runs: a lost game with him at column 100 is OUT_OF_LIVES, with him at -40 it is
    // DIVER_ESCAPED.
    auto* screen = new GameOver(c.won);
    EXPECT_EQ(screen->getEnd(), c.expected);
    EXPECT_EQ(screen->isWon(), c.won);
    EXPECT_EQ(screen->getReasonLine(), c.reason);
    EXPECT_EQ(spriteLabel(screen), c.sprite);
    // Compared before the first frame, while the full showing time is still left.
    EXPECT_EQ(screen->getStepsLeft(), c.steps);
    EXPECT_EQ(mv::ResourceManager::getInstance().getSound("game over")->getPlayCount(), 1);
    DrawnText drawn;
    driver.runFrame();
    EXPECT_TRUE(drawn.shows(c.reason));
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, WonOrLostTest,
    testing::Values(WonOrLostCase{"Won", true, false, {}, DIVER_CAUGHT, "You caught the diver!", "shark-won",
                                  15 * fixture::SHARK_WON_FRAMES},
                    WonOrLostCase{"LostWithoutADiver", false, false, {}, OUT_OF_LIVES, "Out of lives", "gameover",
                                  15 * fixture::GAMEOVER_FRAMES},
                    WonOrLostCase{"LostWithTheDiverInTheTank", false, true, {100, 20}, OUT_OF_LIVES, "Out of lives",
                                  "gameover", 15 * fixture::GAMEOVER_FRAMES},
                    WonOrLostCase{"LostWithTheDiverOutOfTheWorld", false, true, {-40, 20}, DIVER_ESCAPED,
                                  "The diver got away", "gameover", 15 * fixture::GAMEOVER_FRAMES}),
    [](const testing::TestParamInfo<WonOrLostCase>& info) { return std::string(info.param.name); });

// A plain TEST with the same suite name as the fixture above: it does not use that class, and it
// is listed under EndScreenTest, apart from the parameterised Kinds/EndScreenTest.
TEST(EndScreenTest, ShowsItsPictureAndTheReasonUnderItButNoHudText) {
    GameDriver driver;
    driver.loadFixtureAssets();
    DrawnText drawn;
    auto* screen = new GameOver(DIVER_CAUGHT);
    driver.runFrame();
    // The fixture picture: 30 by 5 cells of '#', centred on the middle of the screen.
    int pictureCells = 0;
    for (const mv::DrawnCell& cell : drawn.cells()) {
        if (cell.character != '#')
            continue;
        ++pictureCells;
        // The bounds follow from the centre at (80, 24): 30 columns from 80 - 15 = 65 to 65 + 29 =
        // 94, and 5 rows from 24 - 2 = 22 to 24 + 2 = 26.
        EXPECT_GE(cell.position.getX(), 65);
        EXPECT_LE(cell.position.getX(), 94);
        EXPECT_GE(cell.position.getY(), 22);
        EXPECT_LE(cell.position.getY(), 26);
    }
    // The ranges in the loop would also hold for a picture with holes or for none, so the count is
    // needed too: 30 * 5 = 150.
    EXPECT_EQ(pictureCells, 150);
    // One row left free under it, then the reason; no score counter, so no score line.
    EXPECT_EQ(screen->getReasonRow(), 28);
    const std::string reason = "You caught the diver!";
    // Blanks inside the text count as drawn cells: the reason has 21 characters with its three
    // spaces, which makes 171 cells. One cell more would mean that something else was drawn.
    EXPECT_EQ(drawn.cells().size(), 150 + reason.size());
    EXPECT_NE(drawn.row(28).find(reason), std::string::npos) << drawn.row(28);
    // A cell nothing was drawn on reads as '.', so 160 dots mean that the row where the score
    // would go was left untouched.
    EXPECT_EQ(drawn.row(29), std::string(160, '.'));
}

TEST(EndScreenTest, ClearsTheTankOfFishAndBombsWhileShown) {
    GameDriver driver;
    driver.loadFixtureAssets();
    new Points;
    auto* fish = new Fish("small-fish");
    fish->setPosition(mv::Vec2(30, 30));
    // Keeps the id, not the pointer: the bomb is gone by the time of the comparison, and a later
    // bomb could be given the same address.
    const int firstBomb = (new Bomb)->getId();
    new Starfish;
    new GameOver(OUT_OF_LIVES);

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
    // One frame is enough for the second bomb, since it was already marked when the frame before
    // was drawn. This update removes it, and a third takes its place.
    driver.runFrame();
    ASSERT_EQ(objectsOf<Bomb>().size(), 1u);
    EXPECT_NE(firstOf<Bomb>()->getId(), secondBomb);
    // Everything else stays.
    EXPECT_EQ(objectsOf<Starfish>().size(), 1u);
    EXPECT_EQ(objectsOf<Points>().size(), 1u);
}

struct EndScoreCase {
    const char* name;
    GameEnd end;
    const char* savedScore;  // null: no file yet
    // The exact text, with three spaces between its two halves, because the drawn row is searched
    // for it as it stands.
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
    // Has to come before the end screen is made: the score line and the file are compared straight
    // after that, with no frame between.
    firstOf<Points>()->setValue(250);
    auto* screen = new GameOver(c.end);
    EXPECT_EQ(screen->getScoreLine(), c.line);
    // The file is already up to date here. A saved 1000 stays when the game made 250, while a
    // saved 200 is replaced.
    EXPECT_EQ(testfiles::readLines(GameDriver::bestScorePath()), std::vector<std::string>{c.fileAfter});

    DrawnText drawn;
    driver.runFrame();
    // Under the reason, centred.
    const int scoreRow = screen->getReasonRow() + 1;
    const std::string row = drawn.row(scoreRow);
    const std::size_t at = row.find(c.line);
    ASSERT_NE(at, std::string::npos) << row;
    // Allows for rounding when a line of odd length is centred: NEW_BEST has 53 characters, so
    // starting at column 53 its middle is 53 + 26 = 79, one off 80.
    EXPECT_NEAR(static_cast<double>(at + std::string(c.line).size() / 2), 80, 1);
    // The colour is looked up by character, and the capital Y of "You" occurs once in each of the
    // expected lines.
    EXPECT_EQ(drawn.colorOf(scoreRow, 'Y'), mv::YELLOW);

    // A second end screen in the same game keeps the same best score.
    auto* second = new GameOver(OUT_OF_LIVES);
    EXPECT_EQ(testfiles::readLines(GameDriver::bestScorePath()), std::vector<std::string>{c.fileAfter});
    // Compares the points alone and leaves open whether a second screen still speaks of a new
    // best.
    EXPECT_NE(second->getScoreLine().find("You scored 250 points."), std::string::npos);
}

const char* const NEW_BEST = "You scored 250 points.   Best score: 250, a new best!";

// A file that holds no number counts like a missing one, so "lots" leads to the same line and the
// same file as a first game.
INSTANTIATE_TEST_SUITE_P(
    Scores, EndScreenScoreTest,
    testing::Values(EndScoreCase{"FirstGame", OUT_OF_LIVES, nullptr, NEW_BEST, "250"},
                    EndScoreCase{"BetterThanBefore", DIVER_CAUGHT, "200\n", NEW_BEST, "250"},
                    EndScoreCase{"NotAsGood", DIVER_ESCAPED, "1000\n", "You scored 250 points.   Best score: 1000",
                                 "1000"},
                    EndScoreCase{"AfterADamagedFile", OUT_OF_LIVES, "lots\n", NEW_BEST, "250"}),
    [](const testing::TestParamInfo<EndScoreCase>& info) { return std::string(info.param.name); });

namespace {

// The rows a drawn object's box covers on the screen, first and last.
std::pair<int, int> rowsOf(const mv::Object* object) {
    // The box is given relative to the object's position, so its top has to be added to find the
    // row on the screen.
    const float top = object->getPosition().getY() + object->getBounds().getTopLeft().getY();
    // A row covered in part counts as covered. A box with its top at 22 and a height of 5 gives 22
    // to 26; with its top at 21.5 it gives 21 to 26.
    return {static_cast<int>(std::floor(top)), static_cast<int>(std::ceil(top + object->getBounds().getHeight())) - 1};
}

bool onRows(int row, std::pair<int, int> rows) { return row >= rows.first && row <= rows.second; }

// A game in progress, as the title screen begins it but without the creatures that come by.
struct EndingScene {
    // Declared first, so that it is constructed before the objects are made and destroyed after
    // the other members.
    GameDriver driver;
    Points* points;
    // Borrowed, like the other pointers here: the scene deletes none of them. The shark leaves the
    // world when the last life is lost, so this must not be used after such an ending.
    Shark* shark;
    Life* life;

    EndingScene() {
        driver.loadFixtureAssets();
        points = new Points;
        new Clam;
        shark = new Shark;
        // Starts with a single life, as LateContactTest checks, so one bomb is enough to end the
        // game.
        life = new Life;
    }
};

// Sets the ending up without finishing it: the bomb starts four rows above the shark and sinks
// onto it while EndingTest runs frames.
void loseTheLastLife(EndingScene& scene) {
    auto* bomb = new Bomb;
    bomb->setPosition(scene.shark->getPosition() + mv::Vec2(0, -4));
}

void letTheDiverGo(EndingScene& scene) {
    // Lives enough for whatever he swims into on his way.
    scene.life->setValue(1000);
    // He starts at the right edge and swims left until he is out of the world, which has to happen
    // within the 1000 frames EndingTest allows.
    new Diver;
}

void catchTheDiver(EndingScene& scene) {
    scene.points->setValue(LARGE_SHARK_POINTS);
    // The shark takes its new size from the points during a step, so a frame has to pass before
    // its type can be checked.
    scene.driver.runFrame();
    ASSERT_EQ(scene.shark->getType(), "large-shark");
    auto* diver = new Diver;
    // The diver swims left, so a shark four columns to his left lies in his way.
    scene.shark->setPosition(diver->getPosition() + mv::Vec2(-4, 0));
}

} // namespace

struct EndingCase {
    const char* name;
    // Arranges the ending and returns; the test then runs the frames that bring it about.
    void (*end)(EndingScene&);
    GameEnd expected;
    const char* reason;
    int color;
};

void PrintTo(const EndingCase& c, std::ostream* out) { *out << c.name; }

class EndingTest : public testing::TestWithParam<EndingCase> {};

TEST_P(EndingTest, TheEndScreenSaysWhyTheGameEndedClearOfThePicturesAndTheClam) {
    const EndingCase& c = GetParam();
    EndingScene scene;
    // Gives the score line something to show. catchTheDiver replaces this value, which is why the
    // line is later read from the screen and not spelled out here.
    scene.points->setValue(120);
    // An ASSERT that fails inside a helper leaves only that helper. This wrapper stops the test as
    // well, so it does not go on with a shark that never grew.
    ASSERT_NO_FATAL_FAILURE(c.end(scene));
    ASSERT_TRUE(scene.driver.runUntil([] { return !objectsOf<GameOver>().empty(); }, 1000));
    ASSERT_EQ(objectsOf<GameOver>().size(), 1u);
    GameOver* screen = firstOf<GameOver>();
    EXPECT_EQ(screen->getEnd(), c.expected);
    EXPECT_EQ(screen->getReasonLine(), c.reason);

    DrawnText drawn;
    scene.driver.runFrame();
    const int row = screen->getReasonRow();
    const std::string line = drawn.row(row);
    const std::size_t at = line.find(c.reason);
    ASSERT_NE(at, std::string::npos) << line;
    EXPECT_NEAR(static_cast<double>(at + std::string(c.reason).size() / 2), 80, 1);
    EXPECT_EQ(drawn.colorOf(row, c.reason[0]), c.color) << "in the colour of the picture";
    EXPECT_NE(drawn.row(row + 1).find(screen->getScoreLine()), std::string::npos);
    // The reason and the score line below it must each keep off both boxes.
    for (const int textRow : {row, row + 1}) {
        EXPECT_FALSE(onRows(textRow, rowsOf(screen))) << "row " << textRow << " is on the picture";
        EXPECT_FALSE(onRows(textRow, rowsOf(firstOf<Clam>()))) << "row " << textRow << " is on the clam";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Endings, EndingTest,
    testing::Values(EndingCase{"OutOfLives", loseTheLastLife, OUT_OF_LIVES, "Out of lives", mv::RED},
                    EndingCase{"DiverEscaped", letTheDiverGo, DIVER_ESCAPED, "The diver got away", mv::RED},
                    EndingCase{"DiverCaught", catchTheDiver, DIVER_CAUGHT, "You caught the diver!", mv::GREEN}),
    [](const testing::TestParamInfo<EndingCase>& info) { return std::string(info.param.name); });

// The fixture pictures can differ in size from the game's own, so the layout is checked again with
// the real ones, once for a lost game and once for a won one.
TEST(EndScreenTest, WithTheGamesOwnPicturesTheLinesLieBetweenThePictureAndTheClam) {
    if (!std::filesystem::exists(testfiles::sourcePath("sprites-simple/gameover-spr.txt")))
        GTEST_SKIP() << "the game's pictures are not there yet";
    GameDriver driver;
    driver.loadRealAssets();
    new Points;
    auto* clam = new Clam;
    for (const GameEnd end : {OUT_OF_LIVES, DIVER_CAUGHT}) {
        auto* screen = new GameOver(end);
        const int row = screen->getReasonRow();
        EXPECT_GT(row, rowsOf(screen).second) << "under the picture";
        // The score line is on row + 1, so that row has to stay above the clam's first row.
        EXPECT_LT(row + 1, rowsOf(clam).first) << "over the clam";
        // Queueing only marks the screen; the frame that follows removes it, so the next one is
        // made in a world without an end screen.
        mv::WorldManager::getInstance().queueDeletion(screen);
        driver.runFrame();
    }
}

TEST(EndScreenTest, OfTwoEndScreensOnlyTheFirstSaysWhy) {
    GameDriver driver;
    driver.loadFixtureAssets();
    new Points;
    auto* first = new GameOver(DIVER_ESCAPED);
    new GameOver(OUT_OF_LIVES);
    DrawnText drawn;
    driver.runFrame();
    EXPECT_NE(drawn.row(first->getReasonRow()).find("The diver got away"), std::string::npos);
    EXPECT_FALSE(drawn.shows("Out of lives"));
}

namespace {

// These helpers share one signature, so that a case can hold a plain function pointer and the
// object is made inside the test, once its world is set up.
mv::Object* littleFish() { return new Fish("little-fish"); }
mv::Object* starfish() { return new Starfish; }
mv::Object* bomb() { return new Bomb; }
// The position is a placeholder: the test moves the object onto the shark straight after making
// it.
mv::Object* pearl() { return new Pearl(mv::Vec2(0, 0)); }

} // namespace

struct LateContactCase {
    const char* name;
    GameEnd end;
    mv::Object* (*make)();
};

void PrintTo(const LateContactCase& c, std::ostream* out) { *out << c.name; }

class LateContactTest : public testing::TestWithParam<LateContactCase> {};

// The player reads a result on the end screen; the shark still swims meanwhile, and whatever it
// touches then counts nowhere: not in the score shown, not in the best score kept, not in the line
// the player is left with, not in the lives.
TEST_P(LateContactTest, WhatTheSharkTouchesDuringTheEndScreenCountsNowhere) {
    const LateContactCase& c = GetParam();
    EndingScene scene;
    scene.points->setValue(250);
    auto* screen = new GameOver(c.end);
    const std::string shownLine = screen->getScoreLine();
    ASSERT_NE(shownLine.find("You scored 250 points."), std::string::npos);

    scene.driver.runFrame();
    // Made after a frame of the end screen has been drawn, so a fish or a bomb has not yet been
    // marked for clearing when it is put on the shark.
    mv::Object* touched = c.make();
    mv::WorldManager::getInstance().moveTo(touched, scene.shark->getPosition());
    scene.driver.runFrame();
    EXPECT_EQ(scene.points->getValue(), 250);
    // The scene has one life, so a bomb that still counted would take it and the shark with it.
    EXPECT_EQ(scene.life->getValue(), 1);
    EXPECT_EQ(screen->getScoreLine(), shownLine);
    EXPECT_EQ(objectsOf<Shark>().size(), 1u) << "the last life is not lost after the end";

    // Plays on to the quit, so that points added late would also show in the saved file or in the
    // parting line.
    ASSERT_TRUE(scene.driver.runUntilQuit(1000));
    EXPECT_EQ(testfiles::readLines(GameDriver::bestScorePath()), std::vector<std::string>{"250"});
    EXPECT_NE(mv::DisplayManager::getInstance().getPartingLine().find("You scored 250 points."), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(
    Contacts, LateContactTest,
    testing::Values(LateContactCase{"FishAfterTheDiverGotAway", DIVER_ESCAPED, littleFish},
                    LateContactCase{"StarfishAfterAWin", DIVER_CAUGHT, starfish},
                    LateContactCase{"BombAfterTheDiverGotAway", DIVER_ESCAPED, bomb},
                    LateContactCase{"PearlAfterAWin", DIVER_CAUGHT, pearl}),
    [](const testing::TestParamInfo<LateContactCase>& info) { return std::string(info.param.name); });

struct PartingCase {
    const char* name;
    GameEnd end;
    const char* savedScore;
    const char* line;
};

void PrintTo(const PartingCase& c, std::ostream* out) { *out << c.name; }

class PartingLineTest : public testing::TestWithParam<PartingCase> {};

// What the terminal prints and the web page shows once the game has closed.
TEST_P(PartingLineTest, TheGameLeavesItsResultInOneLine) {
    const PartingCase& c = GetParam();
    GameDriver driver;
    driver.loadFixtureAssets();
    GameDriver::writeBestScoreFile(c.savedScore);
    new Points;
    firstOf<Points>()->setValue(250);
    auto* screen = new GameOver(c.end);
    // Made after the first on purpose: it would say "Out of lives", so the last check fails if it
    // replaces the line already left.
    new GameOver(OUT_OF_LIVES);
    EXPECT_EQ(screen->getPartingLine(), c.line);
    EXPECT_EQ(mv::DisplayManager::getInstance().getPartingLine(), c.line) << "the first end screen's";
}

// The sentences are joined by single spaces, not the three of the score line on the screen. A full
// stop is added after "The diver got away" and after 1000, but not where the text already ends in
// an exclamation mark.
INSTANTIATE_TEST_SUITE_P(
    Lines, PartingLineTest,
    testing::Values(PartingCase{"Won", DIVER_CAUGHT, "200\n",
                                "You caught the diver! You scored 250 points. Best score: 250, a new best!"},
                    PartingCase{"Lost", DIVER_ESCAPED, "1000\n",
                                "The diver got away. You scored 250 points. Best score: 1000."}),
    [](const testing::TestParamInfo<PartingCase>& info) { return std::string(info.param.name); });
