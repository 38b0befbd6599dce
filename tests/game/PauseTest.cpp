#include "DrawnText.h"
#include "GameDriver.h"
#include "WorldQuery.h"

#include "Game.h"
#include "creatures/Fish.h"
#include "creatures/Grocer.h"
#include "creatures/Shark.h"
#include "screens/Points.h"

#include "TestFiles.h"

#include <morvane/app/GameManager.h>
#include <morvane/display/DisplayManager.h>
#include <morvane/input/InputManager.h>

#include <gtest/gtest.h>

#include <ostream>

#include <string>
#include <vector>

// Space pauses a game and resumes it, through the input manager as the window delivers keys.

namespace {

const std::string SPACE_BANNER = "Paused   Space to play on, Esc to quit";
const std::string FOCUS_BANNER = "Paused   Click the game's window to play on";

// The banner's row, under the clam, as a paused game shows it: dark from edge to edge, the text in the middle.
std::string bannerRow(const std::string& text) {
    std::string row(160, ' ');
    row.replace((160 - text.size()) / 2, text.size(), text);
    return row;
}

// What changes from one step to the next, taken together.
struct Motion {
    int steps;
    int grocerCountdown;
    std::vector<float> fishX;
    int objects;

    static Motion now() {
        Motion motion{mv::GameManager::getInstance().getStepCount(), firstOf<Grocer>()->getSpawnCountdown(), {},
                      static_cast<int>(worldTypes().size())};
        for (const Fish* fish : objectsOf<Fish>())
            motion.fishX.push_back(fish->getPosition().getX());
        return motion;
    }
    bool operator==(const Motion& other) const {
        return steps == other.steps && grocerCountdown == other.grocerCountdown && fishX == other.fishX &&
               objects == other.objects;
    }
};

class PauseTest : public testing::Test {
protected:
    void SetUp() override {
        driver.loadFixtureAssets();
        ASSERT_TRUE(driver.startGame());
        // Long enough for fish to be swimming.
        driver.runFrames(40);
        ASSERT_FALSE(objectsOf<Fish>().empty());
    }

    bool paused() const { return mv::GameManager::getInstance().isPaused(); }

    GameDriver driver;
};

} // namespace

TEST_F(PauseTest, SpacePausesThePlayAndSpaceResumesIt) {
    driver.pressKey(mv::Keyboard::SPACE);
    driver.releaseKey(mv::Keyboard::SPACE);
    ASSERT_TRUE(paused());
    DrawnText screen;
    driver.runFrame();
    const Motion still = Motion::now();
    driver.runFrames(30);
    EXPECT_TRUE(still == Motion::now()) << "no steps, no movement, nothing made while paused";
    EXPECT_EQ(screen.row(46), bannerRow(SPACE_BANNER));
    EXPECT_NE(screen.row(24).find(std::string(fixture::SMALL_SHARK_WIDTH, '#')), std::string::npos)
        << "the picture stays under the banner";

    driver.pressKey(mv::Keyboard::SPACE);
    EXPECT_FALSE(paused());
    screen.clear();
    driver.runFrame();
    const Motion moved = Motion::now();
    EXPECT_EQ(moved.steps, still.steps + 1);
    EXPECT_NE(moved.fishX, still.fishX);
    EXPECT_EQ(screen.row(46).find("Paused"), std::string::npos);
}

TEST_F(PauseTest, EscapeStillQuitsWhilePausedAndKeepsTheScore) {
    firstOf<Points>()->setValue(330);
    driver.pressKey(mv::Keyboard::SPACE);
    driver.runFrames(3);
    driver.pressKey(mv::Keyboard::ESCAPE);
    EXPECT_TRUE(driver.hasQuit());
    EXPECT_EQ(testfiles::readLines(GameDriver::bestScorePath()), std::vector<std::string>{"330"});
}

TEST_F(PauseTest, APauseBySpaceOutlastsTheFocusAndTheBannerSaysHowEachPauseEnds) {
    // The focus going pauses, and its coming back resumes.
    driver.loseFocus();
    ASSERT_TRUE(paused());
    DrawnText screen;
    driver.runFrame();
    EXPECT_EQ(screen.row(46), bannerRow(FOCUS_BANNER));
    driver.gainFocus();
    EXPECT_FALSE(paused());

    // A pause by Space stays through the focus going and coming back; only Space ends it.
    driver.pressKey(mv::Keyboard::SPACE);
    driver.loseFocus();
    driver.gainFocus();
    EXPECT_TRUE(paused());
    screen.clear();
    driver.runFrame();
    EXPECT_EQ(screen.row(46), bannerRow(SPACE_BANNER));
    driver.pressKey(mv::Keyboard::SPACE);
    EXPECT_FALSE(paused());

    // Back to the focus's words for the next pause the focus makes.
    driver.loseFocus();
    screen.clear();
    driver.runFrame();
    EXPECT_EQ(screen.row(46), bannerRow(FOCUS_BANNER));
}

TEST_F(PauseTest, TheMouseMovesNothingWhilePaused) {
    Shark* shark = firstOf<Shark>();
    const mv::Vec2 before = shark->getPosition();
    driver.pressKey(mv::Keyboard::SPACE);
    driver.moveMouse(mv::Vec2(100.0f / 12, 100.0f / 22.5f));
    driver.runFrames(3);
    EXPECT_EQ(shark->getPosition(), before);
}

namespace {

const std::string QUIT_BANNER = "Paused   Esc again to quit, Space to play on";

enum Press { ESCAPE, SPACE, FOCUS_LOST };

struct EscapeCase {
    const char* name;
    std::vector<Press> presses;
    bool quits;
    // The banner after the presses; "" when the game plays on.
    std::string banner;
};

void PrintTo(const EscapeCase& c, std::ostream* out) { *out << c.name; }

} // namespace

class EscapeAsksTest : public PauseTest, public testing::WithParamInterface<EscapeCase> {};

// Escape is a reflex (leaving a browser's full screen, closing a dialog): in play one press only
// pauses and asks; the game ends on a second, and then keeps its score and leaves its result.
TEST_P(EscapeAsksTest, OneEscapeAsksAndOnlyASecondOneLeavesTheGame) {
    const EscapeCase& c = GetParam();
    firstOf<Points>()->setValue(330);
    for (const Press press : c.presses) {
        if (press == FOCUS_LOST)
            driver.loseFocus();
        else
            driver.pressKey(press == ESCAPE ? mv::Keyboard::ESCAPE : mv::Keyboard::SPACE);
        driver.runFrame();
    }
    ASSERT_EQ(driver.hasQuit(), c.quits);
    if (c.quits) {
        EXPECT_EQ(testfiles::readLines(GameDriver::bestScorePath()), std::vector<std::string>{"330"});
        EXPECT_EQ(mv::DisplayManager::getInstance().getPartingLine(),
                  "You left the game. You scored 330 points. Best score: 330, a new best!");
        return;
    }
    EXPECT_EQ(paused(), !c.banner.empty());
    EXPECT_TRUE(testfiles::readLines(GameDriver::bestScorePath()).empty()) << "nothing saved while the game goes on";
    DrawnText screen;
    driver.runFrame();
    if (c.banner.empty())
        EXPECT_EQ(screen.row(46).find("Paused"), std::string::npos);
    else
        EXPECT_EQ(screen.row(46), bannerRow(c.banner));
}

INSTANTIATE_TEST_SUITE_P(
    Presses, EscapeAsksTest,
    testing::Values(EscapeCase{"OneEscapeAsks", {ESCAPE}, false, QUIT_BANNER},
                    EscapeCase{"SpacePlaysOn", {ESCAPE, SPACE}, false, ""},
                    EscapeCase{"EscapeAgainQuits", {ESCAPE, ESCAPE}, true, ""},
                    EscapeCase{"AskedAgainAfterPlayingOn", {ESCAPE, SPACE, ESCAPE}, false, QUIT_BANNER},
                    EscapeCase{"EscapeInAPauseBySpaceQuits", {SPACE, ESCAPE}, true, ""},
                    EscapeCase{"AFocusPauseAsksFirst", {FOCUS_LOST, ESCAPE}, false, QUIT_BANNER},
                    EscapeCase{"AFocusPauseThenTwoEscapesQuit", {FOCUS_LOST, ESCAPE, ESCAPE}, true, ""}),
    [](const testing::TestParamInfo<EscapeCase>& info) { return std::string(info.param.name); });
