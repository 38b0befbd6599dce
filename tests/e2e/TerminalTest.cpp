#include "TerminalPane.h"
#include "TestFiles.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

using std::chrono::milliseconds;
using Clock = std::chrono::steady_clock;

const std::string TITLE = "P: play";

// The terminal demo in a pane of the given size, in a directory of the test's own.
class TerminalDemoTest : public testing::Test {
protected:
    void SetUp() override {
        if (!e2e::haveCommand("tmux"))
            GTEST_SKIP() << "tmux is not installed";
        directory = (std::filesystem::current_path() / "pane").string();
        std::filesystem::create_directories(directory);
    }

    void start(int columns = 160, int rows = 48) {
        pane = std::make_unique<e2e::TerminalPane>(directory, std::vector<std::string>{MORVANE_TERMINAL_DEMO_BINARY}, columns, rows);
        ASSERT_TRUE(pane->isStarted());
    }

    void startAndWaitForTitle() {
        start();
        ASSERT_TRUE(pane->waitForText(TITLE, milliseconds(5000))) << pane->capture();
    }

    bool logged(const std::string& line, milliseconds timeout = milliseconds(2000)) const {
        const Clock::time_point end = Clock::now() + timeout;
        do {
            for (const std::string& logLine : testfiles::readLines(directory + "/morvane.log"))
                if (logLine == line)
                    return true;
            std::this_thread::sleep_for(milliseconds(20));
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

TEST_F(TerminalDemoTest, ShowsItsTitleOnTheAlternateScreenWithTheMouseOn) {
    startAndWaitForTitle();
    EXPECT_EQ(pane->modeFlags(), "1 0 1 1");
}

TEST_F(TerminalDemoTest, KeysAndMouseReportsBecomeTheEnginesEvents) {
    startAndWaitForTitle();
    ASSERT_TRUE(pane->sendKeys({"a", "Up", "p"}));
    EXPECT_TRUE(logged("TerminalDemo: key pressed 31"));
    EXPECT_TRUE(logged("TerminalDemo: key released 31"));
    EXPECT_TRUE(logged("TerminalDemo: key pressed 6"));
    EXPECT_TRUE(logged("TerminalDemo: key pressed 46"));

    ASSERT_TRUE(pane->sendBytes("\033[<35;10;5M"));
    EXPECT_TRUE(logged("TerminalDemo: mouse moved 9 4"));
    ASSERT_TRUE(pane->sendBytes("\033[<0;20;6M\033[<0;20;6m"));
    EXPECT_TRUE(logged("TerminalDemo: mouse pressed 0 at 19 5"));
    EXPECT_TRUE(logged("TerminalDemo: mouse released 0 at 19 5"));
    // The demo draws its pointer where the last motion put it.
    EXPECT_TRUE(pane->waitForText("last event: mouse released", milliseconds(2000)));
    EXPECT_EQ(pane->at(9, 4), '+') << pane->capture();
}

TEST_F(TerminalDemoTest, EscapeEndsTheProgramAtOnceWithTheTerminalAsFound) {
    startAndWaitForTitle();
    const Clock::time_point pressed = Clock::now();
    ASSERT_TRUE(pane->sendKeys({"Escape"}));
    EXPECT_EQ(pane->waitForExit(milliseconds(2000)), 0);
    EXPECT_LT(Clock::now() - pressed, milliseconds(2000));
    expectTerminalGivenBack();
    EXPECT_FALSE(logged("TerminalDemo: key pressed -1", milliseconds(0))) << "Escape alone is Escape";
}

TEST_F(TerminalDemoTest, ControlCAsksTheProgramToEnd) {
    startAndWaitForTitle();
    ASSERT_TRUE(pane->sendKeys({"C-c"}));
    EXPECT_EQ(pane->waitForExit(milliseconds(2000)), 0);
    EXPECT_TRUE(logged("TerminalDemo: closed"));
    expectTerminalGivenBack();
}

TEST_F(TerminalDemoTest, ATerminalTooSmallGetsOneLineAndStatusOne) {
    start(80, 24);
    EXPECT_EQ(pane->waitForExit(milliseconds(2000)), 1);
    EXPECT_EQ(pane->standardError(), "The terminal is 80 x 24 characters; it must be at least 160 x 48.");
    expectTerminalGivenBack();
}

TEST_F(TerminalDemoTest, ShrinkingBelowThePicturePausesUnderANoticeUntilItGrowsBack) {
    startAndWaitForTitle();
    ASSERT_TRUE(pane->resize(120, 40));
    EXPECT_TRUE(pane->waitForText("it must be at least 160 x 48", milliseconds(2000))) << pane->capture();
    EXPECT_TRUE(logged("TerminalDemo: focus lost"));
    ASSERT_TRUE(pane->resize(160, 48));
    EXPECT_TRUE(logged("TerminalDemo: focus gained"));
    EXPECT_TRUE(pane->waitForText(TITLE, milliseconds(2000))) << pane->capture();
}

class TerminalDemoSignalTest : public TerminalDemoTest, public testing::WithParamInterface<int> {};

TEST_P(TerminalDemoSignalTest, AnEndingSignalGivesTheTerminalBack) {
    startAndWaitForTitle();
    const int pid = pane->programPid();
    ASSERT_GT(pid, 0);
    ASSERT_EQ(kill(pid, GetParam()), 0);
    EXPECT_EQ(pane->waitForExit(milliseconds(2000)), 128 + GetParam());
    expectTerminalGivenBack();
}

INSTANTIATE_TEST_SUITE_P(Signals, TerminalDemoSignalTest, testing::Values(SIGHUP, SIGTERM, SIGINT),
                         [](const testing::TestParamInfo<int>& info) { return std::string(sigabbrev_np(info.param)); });

} // namespace
