// Which back end the frames go to: the program's choice, the environment's, and the headless
// one in place of a window that cannot open; and the frame read back from any of them.

#include <morvane/core/Platform.h>
#include <morvane/app/GameManager.h>
#include <morvane/core/Color.h>
#include <morvane/core/LogManager.h>
#include <morvane/display/DisplayManager.h>
#include <morvane/world/WorldManager.h>

#include "TestFiles.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <limits>
#include <string>
#include <vector>

namespace {

const std::string WINDOW_FAILED = "DisplayManager::startUp(): Failed to create window.";

class BackendChoiceTest : public testing::Test {
protected:
    void SetUp() override {
        // The unit tests run with no X display: a desktop window cannot open.
        mv::Platform::unsetEnvironment("DISPLAY");
        mv::Platform::unsetEnvironment("MORVANE_BACKEND");
        ASSERT_EQ(mv::LogManager::getInstance().startUp(), 0);
    }

    mv::DisplayManager& display = mv::DisplayManager::getInstance();
};

} // namespace

TEST_F(BackendChoiceTest, TheProgramsChoiceOpensWithoutAWindow) {
    display.setBackend(mv::HEADLESS_BACKEND);
    EXPECT_EQ(display.startUp(), 0);
    EXPECT_TRUE(display.isStarted());
    EXPECT_EQ(display.getBackend(), mv::HEADLESS_BACKEND);
    EXPECT_EQ(display.getWindow(), nullptr);
    EXPECT_EQ(display.drawChar(mv::Vec2(3, 4), 'x', mv::RED), 0);
    EXPECT_TRUE(testfiles::logLines().empty());
}

TEST_F(BackendChoiceTest, TheEnvironmentChoosesForAProgramThatLeavesItOpen) {
    mv::Platform::setEnvironment("MORVANE_BACKEND", "headless", true);
    mv::GameManager::getInstance().startUp();
    EXPECT_EQ(display.getBackend(), mv::HEADLESS_BACKEND);
    EXPECT_TRUE(display.isStarted());
    EXPECT_FALSE(testfiles::logHas(WINDOW_FAILED));
}

TEST_F(BackendChoiceTest, AnUnknownNameIsSaidOnceAndTheDefaultTaken) {
#ifdef _WIN32
    GTEST_SKIP() << "Windows always has a desktop to open a window on";
#endif
    mv::Platform::setEnvironment("MORVANE_BACKEND", "holodeck\x1b[2J", true);
    EXPECT_EQ(display.startUp(), -1) << "the default, the desktop, has no display here";
    const std::vector<std::string> lines = testfiles::logLines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0],
              "DisplayManager::startUp(): MORVANE_BACKEND names no back end: \"holodeck\\x1b[2J\" (desktop, headless, "
              "terminal or web); using desktop.");
    EXPECT_EQ(lines[1], WINDOW_FAILED);
}

// What DISPLAY unset gives: the window's failure as before, and frames that still go somewhere.
TEST_F(BackendChoiceTest, WithoutAWindowTheFramesGoToTheHeadlessBackEnd) {
#ifdef _WIN32
    GTEST_SKIP() << "Windows always has a desktop to open a window on";
#endif
    EXPECT_EQ(display.startUp(), -1);
    EXPECT_EQ(testfiles::logLines(), std::vector<std::string>{WINDOW_FAILED});
    EXPECT_FALSE(display.isStarted());
    EXPECT_EQ(display.getBackend(), mv::HEADLESS_BACKEND);
    EXPECT_EQ(display.getWindow(), nullptr);

    // Drawing still reports the missing window, but the frame is kept and reads back.
    mv::WorldManager::getInstance().setViewRect(mv::Rect(mv::Vec2(10, 5), 160, 48));
    EXPECT_EQ(display.drawChar(mv::Vec2(12.4f, 7.6f), 'A', mv::GREEN), -1);
    EXPECT_EQ(display.drawString(mv::Vec2(10, 5), "HUD", mv::YELLOW), -1);
    display.presentFrame();
    EXPECT_EQ(display.getPresentedCell(2, 3).character, 'A');
    EXPECT_EQ(display.getPresentedCell(2, 3).color, mv::GREEN);
    EXPECT_EQ(display.getPresentedCell(1, 0).character, 'U');
    EXPECT_EQ(display.getPresentedCell(1, 0).color, mv::YELLOW);
    EXPECT_EQ(display.getPresentedCell(5, 5).character, ' ');
    EXPECT_EQ(display.getPresentedCell(-1, 500).color, mv::BLACK);

    // A second start-up tries the window again, as the input manager's start-up does.
    EXPECT_EQ(display.startUp(), -1);
    EXPECT_EQ(testfiles::logCount(WINDOW_FAILED), 2);
    display.shutDown();
    EXPECT_EQ(display.drawChar(mv::Vec2(1, 1), 'B', mv::RED), -1);
}

// The frame holds what may show: a string of a million characters costs only its visible part,
// and far or non-finite positions never reach the back end.
TEST_F(BackendChoiceTest, OnlyWhatMayShowIsKeptInTheFrame) {
    display.setBackend(mv::HEADLESS_BACKEND);
    ASSERT_EQ(display.startUp(), 0);
    const std::string huge(1000000, '#');
    EXPECT_EQ(display.drawString(mv::Vec2(-500000, 2), huge, mv::WHITE), 0);
    EXPECT_EQ(display.drawString(mv::Vec2(158, 3), huge, mv::WHITE), 0);
    for (const float far : {1e30f, -1e30f, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()})
        EXPECT_EQ(display.drawChar(mv::Vec2(far, 1), '@', mv::RED), 0);
    display.presentFrame();
    EXPECT_EQ(display.getPresentedCell(0, 2).character, '#');
    EXPECT_EQ(display.getPresentedCell(159, 2).character, '#');
    EXPECT_EQ(display.getPresentedCell(157, 3).character, ' ');
    EXPECT_EQ(display.getPresentedCell(158, 3).character, '#');
    EXPECT_EQ(display.getPresentedCell(159, 3).character, '#');
    for (int column = 0; column < 160; ++column)
        ASSERT_EQ(display.getPresentedCell(column, 1).character, ' ') << column;
}
