#include "TerminalPane.h"
#include "TestFiles.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

using std::chrono::milliseconds;
using Clock = std::chrono::steady_clock;

// Shark Tank played in a tmux pane, as over SSH: `sharktank --terminal`, in a directory of the
// test's own (its log there, its best score too).
class TerminalGameTest : public testing::Test {
protected:
    void SetUp() override {
        if (!e2e::haveCommand("tmux"))
            GTEST_SKIP() << "tmux is not installed";
        directory = (std::filesystem::current_path() / "pane").string();
        std::filesystem::create_directories(directory);
    }

    void start(int columns = 160, int rows = 48, e2e::TerminalPane::ErrorOutput errors = e2e::TerminalPane::ErrorOutput::TO_FILE) {
        pane = std::make_unique<e2e::TerminalPane>(
            directory, std::vector<std::string>{MORVANE_GAME_BINARY, "--terminal", "--data-dir", MORVANE_SOURCE_DIR},
            columns, rows, std::vector<std::string>{"XDG_DATA_HOME=" + directory}, errors);
        ASSERT_TRUE(pane->isStarted());
    }

    void startAtTheTitle() {
        start();
        ASSERT_TRUE(pane->waitForText("P: play", milliseconds(10000))) << pane->capture();
    }

    void startPlaying() {
        startAtTheTitle();
        ASSERT_TRUE(pane->sendKeys({"p"}));
        ASSERT_TRUE(pane->waitForText("Points 0", milliseconds(10000))) << pane->capture();
    }

    bool logged(const std::string& line, milliseconds timeout = milliseconds(3000)) const {
        const Clock::time_point end = Clock::now() + timeout;
        do {
            for (const std::string& logLine : testfiles::readLines(directory + "/morvane.log"))
                if (logLine == line)
                    return true;
            std::this_thread::sleep_for(milliseconds(20));
        } while (Clock::now() < end);
        return false;
    }

    // Moves the pointer over the cell with an SGR motion report and waits for the small shark's
    // teeth ("vvv", on its bottom row) to show beside it; false when they do not within the time.
    bool sharkFollowsTo(int column, int row) const {
        if (!pane->sendBytes("\033[<35;" + std::to_string(column + 1) + ";" + std::to_string(row + 1) + "M"))
            return false;
        const Clock::time_point end = Clock::now() + milliseconds(3000);
        do {
            int teethColumn = 0;
            int teethRow = 0;
            if (pane->locate("vvv", teethColumn, teethRow) && std::abs(teethColumn - column) <= 6 &&
                std::abs(teethRow - row) <= 2)
                return true;
            std::this_thread::sleep_for(milliseconds(30));
        } while (Clock::now() < end);
        return false;
    }

    // The terminal as a shell had it: main screen, cursor shown, no mouse reports, same modes.
    void expectTerminalGivenBack() const {
        EXPECT_TRUE(pane->modesUnchanged());
        EXPECT_EQ(pane->modeFlags(), "0 1 0 0");
    }

    std::string directory;
    std::unique_ptr<e2e::TerminalPane> pane;
};

TEST_F(TerminalGameTest, TheTitleShowsOnTheAlternateScreenWithTheCursorHiddenAndTheMouseOn) {
    startAtTheTitle();
    EXPECT_TRUE(pane->waitForText("Steer the shark with the mouse.", milliseconds(2000))) << pane->capture();
    EXPECT_EQ(pane->modeFlags(), "1 0 1 1");
}

TEST_F(TerminalGameTest, KeysReachTheGameAsTheEnginesKeys) {
    startAtTheTitle();
    ASSERT_TRUE(pane->sendKeys({"a", "Up", "7"}));
    EXPECT_TRUE(logged("Key Pressed A"));
    EXPECT_TRUE(logged("Key Pressed UP ARROW"));
    EXPECT_TRUE(logged("Key Pressed 7"));
    EXPECT_TRUE(logged("Keyboard Released"));
}

TEST_F(TerminalGameTest, PStartsAGameWithItsPointsAndLife) {
    startPlaying();
    EXPECT_TRUE(pane->waitForText("Life 1", milliseconds(2000))) << pane->capture();
    EXPECT_FALSE(pane->waitForText("P: play", milliseconds(0))) << "the title is gone";
}

TEST_F(TerminalGameTest, MouseReportsMoveTheShark) {
    startPlaying();
    EXPECT_TRUE(sharkFollowsTo(40, 12)) << pane->capture();
    EXPECT_TRUE(sharkFollowsTo(120, 36)) << pane->capture();
}

TEST_F(TerminalGameTest, EscapeEndsTheGameAtOnceWithTheTerminalAsFound) {
    startPlaying();
    const Clock::time_point pressed = Clock::now();
    ASSERT_TRUE(pane->sendKeys({"Escape"}));
    EXPECT_EQ(pane->waitForExit(milliseconds(2000)), 0);
    EXPECT_LT(Clock::now() - pressed, milliseconds(2000));
    expectTerminalGivenBack();
}

TEST_F(TerminalGameTest, LinesOnStandardErrorWaitUntilThePictureIsGone) {
    // Without a sound card the audio device says so on standard error at the first frame.
    start(160, 48, e2e::TerminalPane::ErrorOutput::TO_PANE);
    ASSERT_TRUE(pane->waitForText("P: play", milliseconds(10000))) << pane->capture();
    std::this_thread::sleep_for(milliseconds(500));
    EXPECT_FALSE(pane->waitForText("playing without sound", milliseconds(0))) << pane->capture();
    ASSERT_TRUE(pane->sendKeys({"q"}));
    EXPECT_EQ(pane->waitForExit(milliseconds(2000)), 0);
    bool silent = false;
    for (const std::string& line : testfiles::readLines(directory + "/morvane.log"))
        silent = silent || line.rfind("AudioOutput:", 0) == 0;
    if (silent) {
        EXPECT_TRUE(pane->waitForText("playing without sound", milliseconds(2000))) << pane->capture();
    }
    expectTerminalGivenBack();
}

TEST_F(TerminalGameTest, ControlCAsksTheGameToEnd) {
    startAtTheTitle();
    ASSERT_TRUE(pane->sendKeys({"C-c"}));
    EXPECT_EQ(pane->waitForExit(milliseconds(2000)), 0);
    expectTerminalGivenBack();
}

TEST_F(TerminalGameTest, ATerminalTooSmallGetsOneLineNamingBothSizesAndStatusOne) {
    start(80, 24);
    EXPECT_EQ(pane->waitForExit(milliseconds(5000)), 1);
    EXPECT_EQ(pane->standardError(), "sharktank: the terminal is 80 x 24 characters; it must be at least 160 x 48");
    expectTerminalGivenBack();
}

TEST_F(TerminalGameTest, ShrinkingBelowThePicturePausesUnderANoticeUntilItGrowsBack) {
    startPlaying();
    ASSERT_TRUE(pane->resize(120, 40));
    EXPECT_TRUE(pane->waitForText("The terminal is 120 x 40 characters; it must be at least 160 x 48.", milliseconds(2000)))
        << pane->capture();
    ASSERT_TRUE(pane->resize(160, 48));
    EXPECT_TRUE(pane->waitForText("Points", milliseconds(2000))) << pane->capture();
    EXPECT_FALSE(pane->waitForText("it must be at least", milliseconds(0)));
}

class TerminalGameSignalTest : public TerminalGameTest, public testing::WithParamInterface<int> {};

TEST_P(TerminalGameSignalTest, AnEndingSignalMidGameGivesTheTerminalBack) {
    startPlaying();
    const int pid = pane->programPid();
    ASSERT_GT(pid, 0);
    ASSERT_EQ(kill(pid, GetParam()), 0);
    EXPECT_EQ(pane->waitForExit(milliseconds(2000)), 128 + GetParam());
    expectTerminalGivenBack();
}

INSTANTIATE_TEST_SUITE_P(Signals, TerminalGameSignalTest, testing::Values(SIGHUP, SIGTERM, SIGINT, SIGUSR1, SIGPIPE, SIGXCPU),
                         [](const testing::TestParamInfo<int>& info) { return std::string(sigabbrev_np(info.param)); });

// Stopped (SIGSTOP, which no program can catch) while the shell puts its own modes back, then
// continued: the game takes the terminal again, and Q is read at once, not after Enter.
TEST_F(TerminalGameTest, AfterAStopAndAContinueTheGameHasItsModesBack) {
    startAtTheTitle();
    const int pid = pane->programPid();
    ASSERT_GT(pid, 0);
    ASSERT_EQ(kill(pid, SIGSTOP), 0);
    ASSERT_TRUE(pane->setModes("sane"));
    ASSERT_EQ(kill(pid, SIGCONT), 0);
    const Clock::time_point end = Clock::now() + milliseconds(3000);
    while (pane->modeFlags() != "1 0 1 1" && Clock::now() < end)
        std::this_thread::sleep_for(milliseconds(50));
    EXPECT_EQ(pane->modeFlags(), "1 0 1 1");
    EXPECT_TRUE(pane->waitForText("P: play", milliseconds(2000))) << pane->capture();
    ASSERT_TRUE(pane->sendKeys({"q"}));
    EXPECT_EQ(pane->waitForExit(milliseconds(2000)), 0);
    expectTerminalGivenBack();
}

// SIGTSTP turns off every mode the game set, the mouse's and the focus reports' included, before
// the process stops. (A shell without job control, as in this pane, does not let it stop: the
// game goes on at once, and takes the terminal again.)
TEST_F(TerminalGameTest, SIGTSTPGivesTheTerminalBackBeforeTheStopAndPlayGoesOnAfter) {
    startAtTheTitle();
    const std::string copy = directory + "/output";
    ASSERT_TRUE(pane->copyOutputTo(copy));
    const int pid = pane->programPid();
    ASSERT_GT(pid, 0);
    ASSERT_EQ(kill(pid, SIGTSTP), 0);
    std::this_thread::sleep_for(milliseconds(500));
    ASSERT_TRUE(pane->stopCopying());
    std::ifstream in(copy, std::ios::binary);
    const std::string output((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::size_t off = output.find("\033[?1006l\033[?1003l");
    ASSERT_NE(off, std::string::npos);
    EXPECT_NE(output.find("\033[?1004l"), std::string::npos);
    EXPECT_NE(output.find("\033[?1003h", off), std::string::npos) << "taken again after";
    EXPECT_EQ(pane->modeFlags(), "1 0 1 1");
    ASSERT_TRUE(pane->sendKeys({"q"}));
    EXPECT_EQ(pane->waitForExit(milliseconds(2000)), 0);
    expectTerminalGivenBack();
}

// A type that cannot move the cursor shows no picture: refused as an unknown type is.
TEST_F(TerminalGameTest, ADumbTerminalIsRefusedWithStatusOne) {
    pane = std::make_unique<e2e::TerminalPane>(
        directory, std::vector<std::string>{MORVANE_GAME_BINARY, "--terminal", "--data-dir", MORVANE_SOURCE_DIR}, 160, 48,
        std::vector<std::string>{"XDG_DATA_HOME=" + directory, "TERM=dumb"});
    ASSERT_TRUE(pane->isStarted());
    EXPECT_EQ(pane->waitForExit(milliseconds(5000)), 1);
    EXPECT_TRUE(logged("TerminalBackend::open(): The terminal type \"dumb\" cannot move the cursor."));
    EXPECT_TRUE(pane->modesUnchanged());
}

// With SIGHUP ignored (nohup, `trap '' HUP`), a terminal that goes away mid-game still ends it as
// SIGHUP would, the score kept.
TEST_F(TerminalGameTest, AHangUpWithSIGHUPIgnoredEndsTheGameAsSIGHUPWould) {
    pane = std::make_unique<e2e::TerminalPane>(
        directory,
        std::vector<std::string>{"sh", "-c", "trap '' HUP; exec \"$0\" \"$@\"", MORVANE_GAME_BINARY, "--terminal", "--data-dir", MORVANE_SOURCE_DIR},
        160, 48, std::vector<std::string>{"XDG_DATA_HOME=" + directory});
    ASSERT_TRUE(pane->isStarted());
    ASSERT_TRUE(pane->waitForText("P: play", milliseconds(10000))) << pane->capture();
    ASSERT_TRUE(pane->sendKeys({"p"}));
    ASSERT_TRUE(pane->waitForText("Points 0", milliseconds(10000))) << pane->capture();
    const int pid = pane->programPid();
    ASSERT_GT(pid, 0);
    ASSERT_TRUE(pane->hangUp());
    EXPECT_TRUE(logged("TerminalBackend: the terminal hung up; the program ends as on SIGHUP."));
    EXPECT_TRUE(logged("GameManager::run(): SIGHUP received; the frame loop ends."));
    EXPECT_TRUE(logged("main(): Points 0, best score 0"));
    const Clock::time_point end = Clock::now() + milliseconds(3000);
    while (kill(pid, 0) == 0 && Clock::now() < end)
        std::this_thread::sleep_for(milliseconds(50));
    EXPECT_NE(kill(pid, 0), 0) << "the program has ended";
}

} // namespace
