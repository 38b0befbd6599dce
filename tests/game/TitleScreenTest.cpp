/*
 * Follows the game from loading its files through the title screen to the first frame of play. A
 * typical test makes a driver, loads fixture assets, builds the opening scene, sends a key or
 * click, runs an exact number of frames and compares the list of object types in the world. The
 * start of a game is timed by the title's animation, so frame counts are worked out from the
 * picture's frames and slowdown. Other tests read the drawn text for the rules, colours and best
 * score, or leave pictures out to show that the title still works.
 */
#include "DrawnText.h"
#include "GameDriver.h"
#include "WorldQuery.h"

#include "Game.h"
#include "creatures/Shark.h"
#include "screens/FishLook.h"
#include "screens/GameStart.h"
#include "screens/Life.h"
#include "screens/Points.h"

#include "TestFiles.h"

#include <morvane/audio/Music.h>
#include <morvane/app/GameManager.h>
#include <morvane/core/Color.h>
#include <morvane/display/DisplayManager.h>
#include <morvane/display/DrawnCell.h>
#include <morvane/resources/ResourceManager.h>
#include <morvane/resources/Sprite.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <ostream>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

// Builds the full expected list of types. It is compared as a whole, so an extra, missing or
// reordered object fails the test. The stars come first because the opening scene makes them
// before the title, and they stay when the game begins.
std::vector<std::string> sixteenStarsThen(const std::vector<std::string>& rest) {
    std::vector<std::string> types(16, "Star");
    types.insert(types.end(), rest.begin(), rest.end());
    return types;
}

// What stands in the world after the stars once a game has begun, in world order. The title is not
// among them, because it is gone by then.
const std::vector<std::string> GAME_OBJECTS = {"Grocer", "Points", "clam", "small-shark", "Life",
                                               "Starfish", "Starfish", "Starfish"};

} // namespace

TEST(GameSetupTest, LoadsTheWholeManifestUnderItsLabels) {
    GameDriver driver;
    driver.loadFixtureAssets();
    mv::ResourceManager& resources = mv::ResourceManager::getInstance();
    // The 22 sprites, 6 sounds and 2 pieces of music add up to the 30 files that the startup test
    // counts.
    EXPECT_EQ(resources.getSpriteCount(), 22);
    EXPECT_EQ(resources.getSoundCount(), 6);
    EXPECT_EQ(resources.getMusicCount(), 2);
    // Two labels differ from their file names.
    EXPECT_NE(resources.getSprite("gamestart"), nullptr);
    // Looking up by the file's name must fail, since only the label is registered.
    EXPECT_EQ(resources.getSprite("gamestart-shark"), nullptr);
    EXPECT_NE(resources.getSprite("bubble"), nullptr);
    EXPECT_NE(resources.getSound("game over"), nullptr);
    EXPECT_NE(resources.getMusic("start music"), nullptr);
}

TEST(GameSetupTest, FilesNoObjectUsesMayBeMissing) {
    GameDriver driver;
    // Writes the files without loading them, so that one of each kind can be removed before the
    // real loader runs.
    driver.writeFixtureAssets();
    std::remove("sounds/boost.wav");
    std::remove("sounds/start-music.wav");
    std::remove("sprites-simple/starfish-bubble-spr.txt");
    // Without an argument the loader reads from the working directory, where the fixture files
    // were just written.
    loadAssets();

    mv::ResourceManager& resources = mv::ResourceManager::getInstance();
    // Each count is exactly one below the full manifest, so a lost file costs only its own entry.
    EXPECT_EQ(resources.getSpriteCount(), 21);
    EXPECT_EQ(resources.getSoundCount(), 5);
    EXPECT_EQ(resources.getMusicCount(), 1);
    EXPECT_TRUE(testfiles::logHas(
        "ResourceManager::loadSprite - Error: Failed to open file: sprites-simple/starfish-bubble-spr.txt"));
    // The rows after a failed one still load.
    EXPECT_NE(resources.getSprite("diver"), nullptr);
    EXPECT_NE(resources.getSound("hit"), nullptr);
    EXPECT_NE(resources.getMusic("ocean-background"), nullptr);

    createOpeningScene();
    // The three lost files must not keep a game from starting; the limit of 100 frames only stops
    // the wait if it never does.
    driver.pressKey(mv::Keyboard::P);
    EXPECT_TRUE(driver.runUntil([] { return firstOf<Shark>() != nullptr; }, 100));
}

TEST(TitleScreenTest, OpeningSceneIsSixteenStarsThenTheTitle) {
    GameDriver driver;
    driver.loadFixtureAssets();
    createOpeningScene();

    EXPECT_EQ(worldTypes(), sixteenStarsThen({"GameStart"}));
    GameStart* title = firstOf<GameStart>();
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(spriteLabel(title), "gamestart");
    // The title is centred: half of the 160 by 48 world.
    EXPECT_FLOAT_EQ(title->getPosition().getX(), 80);
    EXPECT_FLOAT_EQ(title->getPosition().getY(), 24);
    mv::Music* music = mv::ResourceManager::getInstance().getMusic("ocean-background");
    ASSERT_NE(music, nullptr);
    // The music must have been started once by the opening scene, before any frame has run.
    EXPECT_EQ(music->getPlayCount(), 1);

    // The picture is drawn, 20 by 5 cells of the fixture's '#', over the stars below the floor;
    // the only other cells are the lines of text at the bottom of the screen.
    std::vector<mv::DrawnCell> cells;
    mv::DisplayManager::getInstance().setCellRecorder(&cells);
    driver.runFrame();
    mv::DisplayManager::getInstance().setCellRecorder(nullptr);
    int pictureCells = 0;
    // Text is drawn from row 42 down, so cells from row 40 on are left out. What remains must be
    // the picture alone: 20 times 5 is 100 cells, and a star in view would fail the character
    // check.
    for (const mv::DrawnCell& cell : cells) {
        if (cell.position.getY() >= 40)
            continue;
        EXPECT_EQ(cell.character, '#');
        ++pictureCells;
    }
    EXPECT_EQ(pictureCells, 100);

    // The title waits: no game starts on its own.
    driver.runFrames(100);
    EXPECT_EQ(worldTypes(), sixteenStarsThen({"GameStart"}));
}

TEST(TitleScreenTest, PPlaysTheJawAndBeginsTheGameAtItsLastFrame) {
    GameDriver driver;
    driver.loadFixtureAssets();
    createOpeningScene();
    driver.runFrames(3);
    driver.pressKey(mv::Keyboard::P);
    GameStart* title = firstOf<GameStart>();
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(spriteLabel(title), "gamestart-sharkjaw");

    // Each jaw frame is drawn JAW_SLOWDOWN times; the step that sees the last one begins the game,
    // so the last frame itself is never shown.
    const int jawFrames = (fixture::JAW_FRAMES - 1) * fixture::JAW_SLOWDOWN;
    std::vector<int> shownIndices;
    for (int i = 0; i < jawFrames; ++i) {
        driver.runFrame();
        // This has to stop the test, not just report: when the game begins the title is deleted,
        // and reading its animation below would use a dead pointer.
        ASSERT_EQ(firstOf<Shark>(), nullptr) << "the game began after " << i + 1 << " frames";
        shownIndices.push_back(title->getAnimation().getIndex());
    }
    // The index is read after each frame has been drawn, when it may already have moved on. With a
    // slowdown of 2, the first picture is drawn in frames one and two and the second frame ends on
    // index 1. After six frames the index is 3, the last picture, and the next step acts on it.
    EXPECT_EQ(shownIndices, (std::vector<int>{0, 1, 1, 2, 2, 3}));

    // One step swaps the scenes completely: the title goes and all the game's objects are there
    // within this single frame.
    driver.runFrame();
    EXPECT_EQ(worldTypes(), sixteenStarsThen(GAME_OBJECTS));
    EXPECT_EQ(objectsOf<GameStart>().size(), 0u);
    ASSERT_NE(firstOf<Points>(), nullptr);
    EXPECT_EQ(firstOf<Points>()->getValue(), 0);
    ASSERT_NE(firstOf<Life>(), nullptr);
    EXPECT_EQ(firstOf<Life>()->getValue(), 1);
    Shark* shark = firstOf<Shark>();
    // The shark starts in the middle of the world, facing right, before the mouse has moved.
    EXPECT_EQ(spriteLabel(shark), "small-shark-right");
    EXPECT_FLOAT_EQ(shark->getPosition().getX(), 80);
    EXPECT_FLOAT_EQ(shark->getPosition().getY(), 24);
}

TEST(TitleScreenTest, PressingPAgainRestartsTheJaw) {
    GameDriver driver;
    driver.loadFixtureAssets();
    createOpeningScene();
    driver.pressKey(mv::Keyboard::P);
    // Four frames bring the jaw more than halfway. If the second press did not restart it, the
    // game would begin three frames later, inside the run that follows.
    driver.runFrames(4);
    driver.pressKey(mv::Keyboard::P);
    const int jawFrames = (fixture::JAW_FRAMES - 1) * fixture::JAW_SLOWDOWN;
    driver.runFrames(jawFrames);
    EXPECT_EQ(firstOf<Shark>(), nullptr);
    // The extra step is the one that sees the last picture, just as after a first press.
    driver.runFrame();
    EXPECT_NE(firstOf<Shark>(), nullptr);
}

// Where there is no keyboard (a phone), a tap is a click: it plays as P does.
TEST(TitleScreenTest, AClickPlaysAsPDoes) {
    GameDriver driver;
    driver.loadFixtureAssets();
    createOpeningScene();
    driver.runFrames(3);
    // The click lands well away from the centred picture, so the title is not a button: a left
    // click anywhere on the screen should play.
    driver.clickMouse(mv::Vec2(120, 40));
    EXPECT_EQ(spriteLabel(firstOf<GameStart>()), "gamestart-sharkjaw");
    // The added 1 is the step that finds the last jaw picture and begins the game.
    driver.runFrames((fixture::JAW_FRAMES - 1) * fixture::JAW_SLOWDOWN + 1);
    EXPECT_EQ(worldTypes(), sixteenStarsThen(GAME_OBJECTS));
}

TEST(TitleScreenTest, QQuitsWithoutAGame) {
    GameDriver driver;
    driver.loadFixtureAssets();
    createOpeningScene();
    driver.pressKey(mv::Keyboard::Q);
    EXPECT_TRUE(driver.hasQuit());
    // One more frame after quitting shows that no half-started game turns up in the world.
    driver.runFrame();
    EXPECT_EQ(worldTypes(), sixteenStarsThen({"GameStart"}));
}

TEST(TitleScreenTest, EscapeQuitsWithoutAGame) {
    GameDriver driver;
    driver.loadFixtureAssets();
    createOpeningScene();
    driver.runFrames(2);
    // On the title Escape quits at once, with no question asked first as there is during a game.
    driver.pressKey(mv::Keyboard::ESCAPE);
    EXPECT_TRUE(driver.hasQuit());
    driver.runFrame();
    EXPECT_EQ(worldTypes(), sixteenStarsThen({"GameStart"}));
}

struct TitleTextCase {
    const char* name;
    const char* savedScore;  // null: no file yet
    // Each expected line ends in a space, so the number must end there too: "Best score: 0 " does
    // not match a score that goes on with more digits.
    const char* bestLine;
};

void PrintTo(const TitleTextCase& c, std::ostream* out) { *out << c.name; }

class TitleScreenTextTest : public testing::TestWithParam<TitleTextCase> {};

TEST_P(TitleScreenTextTest, TellsWhatToDoAndTheBestScoreUnderThePicture) {
    const TitleTextCase& c = GetParam();
    GameDriver driver;
    driver.loadFixtureAssets();
    // The score file is written before the title is made; a null entry leaves it out and so plays
    // a first run.
    if (c.savedScore)
        GameDriver::writeBestScoreFile(c.savedScore);
    createOpeningScene();
    // Set up before the frame is run, so that it sees what that frame draws.
    DrawnText screen;
    driver.runFrame();

    // The creatures by the colours they are drawn in, the scores from the game's constants.
    const std::string points = " points";
    // Each entry pairs a screen row with text that must appear in it. The thresholds are put in
    // from the constants, so the rules on the screen cannot drift from the rules in play.
    const std::vector<std::pair<int, std::string>> lines = {
        {42, "Steer the shark with the mouse. A small shark eats only the yellow fish; bigger fish hurt it."},
        {43, "At " + std::to_string(MEDIUM_SHARK_POINTS) + points + " you grow and the green fish are food too; at "
                 + std::to_string(LARGE_SHARK_POINTS) + points + " you grow again and every fish is."},
        {44, "Starfish (@) give points; cyan pearls from the blue clam give lives. Bombs fall from "
                 + std::to_string(BOMBING_POINTS) + points + "; at " + std::to_string(DIVER_POINTS) + points
                 + " the yellow diver swims in: catch him to win!"},
    };
    for (const auto& line : lines) {
        EXPECT_NE(screen.row(line.first).find(line.second), std::string::npos) << screen.row(line.first);
        // The colour is looked up by the first letter of the line, such as the S of "Steer".
        EXPECT_EQ(screen.colorOf(line.first, line.second[0]), mv::WHITE);
    }
    EXPECT_NE(screen.row(46).find(c.bestLine), std::string::npos) << screen.row(46);
    EXPECT_NE(screen.row(46).find("Space pauses"), std::string::npos);
    EXPECT_NE(screen.row(46).find("In a game: Space pauses, Esc pauses and asks, Esc again quits"), std::string::npos);
    // The B is that of "Best score", which stands out in yellow from the white rules above it.
    EXPECT_EQ(screen.colorOf(46, 'B'), mv::YELLOW);

    // The lines stay while the jaw plays.
    driver.pressKey(mv::Keyboard::P);
    // Without clearing, the text of the earlier frame would still be there and the checks below
    // would prove nothing.
    screen.clear();
    driver.runFrame();
    EXPECT_TRUE(screen.shows("Steer the shark with the mouse"));
    EXPECT_TRUE(screen.shows(c.bestLine));
}

// The colour words are taken from the loaded pictures. With none loaded there is no colour to
// name, so the text has to fall back to "little" and "small" fish.
TEST(TitleScreenTest, WithoutTheFishPicturesTheRulesNameTheFishByTheirSize) {
    GameDriver driver;
    new GameStart;
    DrawnText screen;
    driver.runFrame();
    EXPECT_TRUE(screen.shows("A small shark eats only the little fish;"));
    EXPECT_TRUE(screen.shows("you grow and the small fish are food too"));
}

namespace {

// What a thing in the tank is to the player, which its colour must say.
enum Role { DANGER, HARMLESS, GOOD, GOAL, PLAYER };

// Ties a sprite label to the role its colour has to express. Several labels may share a role, as
// the clam's two pictures do.
struct Look {
    const char* sprite;
    Role role;
};

// With small and medium sharks the bigger fish hurt; the bomb always does.
const Look LOOKS[] = {
    {"bomb", DANGER},        {"small-fish-left", DANGER}, {"medium-fish-left", DANGER},
    {"clam", HARMLESS},      {"c-clam", HARMLESS},        {"pearl", GOOD},
    {"diver", GOAL},         {"small-shark-left", PLAYER},
};

} // namespace

TEST(TitleScreenTest, TheClamThePearlAndTheDiverEachHaveAColourOfTheirOwnThatTheTitleNames) {
    if (!std::filesystem::exists(testfiles::sourcePath("sprites-simple/clam-spr.txt")))
        GTEST_SKIP() << "the game's pictures are not there yet";
    GameDriver driver;
    driver.loadRealAssets();
    std::map<Role, std::set<int>> colorsOf;
    for (const Look& look : LOOKS) {
        const mv::Sprite* sprite = mv::ResourceManager::getInstance().getSprite(look.sprite);
        ASSERT_NE(sprite, nullptr) << look.sprite;
        // A set keeps equal colours once, so a role whose pictures agree ends up with exactly one
        // entry.
        colorsOf[look.role].insert(sprite->getColor());
    }
    // The clam's two pictures share a colour; every role has one colour, and no two roles share one.
    std::set<int> seen;
    // Dangers are passed over because they may have several colours. For the other roles, insert()
    // reports false when the colour was already taken by an earlier role.
    for (const auto& role : colorsOf) {
        if (role.first == DANGER)
            continue;
        ASSERT_EQ(role.second.size(), 1u) << "role " << role.first;
        EXPECT_TRUE(seen.insert(*role.second.begin()).second) << "role " << role.first << " shares a colour";
    }
    // Runs after the loop above, when the set holds the colours of all the other roles, so each
    // danger is compared with every one of them.
    for (const int danger : colorsOf[DANGER])
        EXPECT_EQ(seen.count(danger), 0u) << "colour " << danger << " is a danger's";

    new GameStart;
    DrawnText screen;
    driver.runFrame();
    // The expected words come from the pictures' own colours, so recolouring a sprite changes the
    // title and this check together. The colour word brings its own trailing space.
    EXPECT_TRUE(screen.shows(colorWordOf("pearl") + "pearls from the " + colorWordOf("clam") + "clam give lives"));
    EXPECT_TRUE(screen.shows("the " + colorWordOf("diver") + "diver swims in"));
}

// A file that is not one clean number counts as no score: "12 34" gives 0, not 12.
INSTANTIATE_TEST_SUITE_P(
    Best, TitleScreenTextTest,
    testing::Values(TitleTextCase{"FirstRun", nullptr, "Best score: 0 "},
                    TitleTextCase{"Saved", "1234\n", "Best score: 1234 "},
                    TitleTextCase{"Damaged", "12 34\n", "Best score: 0 "}),
    [](const testing::TestParamInfo<TitleTextCase>& info) { return std::string(info.param.name); });

// Sends the inputs that should not start, pause or quit, then compares the whole world with the
// untouched opening scene.
TEST(TitleScreenTest, ReleasesAndOtherKeysDoNothing) {
    GameDriver driver;
    driver.loadFixtureAssets();
    createOpeningScene();
    driver.releaseKey(mv::Keyboard::P);
    driver.releaseKey(mv::Keyboard::Q);
    driver.releaseKey(mv::Keyboard::ESCAPE);
    driver.pressKey(mv::Keyboard::SPACE);
    // Only the left button plays; a right click in the very middle of the picture must do nothing.
    driver.clickMouse(mv::Vec2(80, 24), mv::RIGHT);
    driver.moveMouse(mv::Vec2(30, 10));
    driver.pressKey(mv::Keyboard::SPACE);
    // Twenty frames are more than the seven a jaw needs, so a game started by mistake would show
    // up by now.
    driver.runFrames(20);
    EXPECT_FALSE(driver.hasQuit());
    EXPECT_FALSE(mv::GameManager::getInstance().isPaused()) << "Space pauses a game, not the title";
    EXPECT_EQ(worldTypes(), sixteenStarsThen({"GameStart"}));
    EXPECT_EQ(spriteLabel(firstOf<GameStart>()), "gamestart");
}

// Says which title pictures exist and how many frames after P the game must begin.
struct MissingTitleCase {
    const char* name;
    bool titlePicture;
    int jawFrames;  // -1: no jaw picture at all
    // The exact frame, counted from the press of P, at which the shark must appear.
    int framesToStart;
};

void PrintTo(const MissingTitleCase& c, std::ostream* out) { *out << c.name; }

class TitleScreenPicturesTest : public testing::TestWithParam<MissingTitleCase> {};

// Checks the start from both sides: no shark one frame early, and a shark on the frame itself.
// Loading no other assets shows that the game begins without any of its pictures.
TEST_P(TitleScreenPicturesTest, PStillStartsTheGame) {
    const MissingTitleCase& c = GetParam();
    GameDriver driver;
    // Pictures are loaded one by one here because a picture left out is what the case is about.
    if (c.titlePicture)
        testfiles::loadFilledSprite("gamestart", 3, 10, 4, 1);
    if (c.jawFrames >= 0)
        testfiles::loadFilledSprite("gamestart-sharkjaw", c.jawFrames, 10, 4, 1);
    new GameStart;
    driver.pressKey(mv::Keyboard::P);
    // For a count of 1 this runs no frames, and the check below only shows that the key press by
    // itself does not begin the game.
    driver.runFrames(c.framesToStart - 1);
    EXPECT_EQ(firstOf<Shark>(), nullptr);
    driver.runFrame();
    EXPECT_NE(firstOf<Shark>(), nullptr);
    EXPECT_EQ(objectsOf<GameStart>().size(), 0u);
}

// The counts follow the usual rule of one step per picture before the last, plus the step that
// begins the game: three frames give 2 + 1 = 3, and one frame gives 0 + 1 = 1. An empty jaw or no
// picture at all also takes just that one step.
INSTANTIATE_TEST_SUITE_P(
    Missing, TitleScreenPicturesTest,
    testing::Values(MissingTitleCase{"OneFrameJaw", true, 1, 1},
                    // The title picture stays and its three frames time the start.
                    MissingTitleCase{"NoJaw", true, -1, 3},
                    // Nothing to animate: the game starts at the next step.
                    MissingTitleCase{"EmptyJaw", true, 0, 1},
                    MissingTitleCase{"NoPictures", false, -1, 1}),
    [](const testing::TestParamInfo<MissingTitleCase>& info) { return std::string(info.param.name); });
