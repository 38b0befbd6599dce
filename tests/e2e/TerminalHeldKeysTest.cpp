/*
 * Runs a probe program in real terminals, holds down D and checks from the probe's log when the
 * key counts as held and when as let go. One test types into a tmux pane, where a release can only
 * be inferred from the repeats stopping; the other drives kitty through a generated shell script,
 * where the release is reported. Both read morvane.log from the directory the probe runs in and
 * end the probe with q, expecting exit status 0.
 */
#include "TerminalPane.h"
#include "TestFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

using std::chrono::milliseconds;
using Clock = std::chrono::steady_clock;

// Matches whole lines only, so "HeldKeyProbe: D held" is not found inside a longer line.
int countOf(const std::vector<std::string>& lines, const std::string& line) {
    return static_cast<int>(std::count(lines.begin(), lines.end(), line));
}

// A game that logs which keys InputManager::isKeyDown holds, played in a tmux pane: tmux, like
// most terminals, sends presses and repeats but no releases.
class HeldKeysInTmuxTest : public testing::Test {
protected:
    void SetUp() override {
        if (!e2e::haveCommand("tmux"))
            GTEST_SKIP() << "tmux is not installed";
        // A subdirectory keeps this probe's morvane.log apart from the kitty test's, which is
        // written in the working directory itself.
        directory = (std::filesystem::current_path() / "pane").string();
        std::filesystem::create_directories(directory);
        pane = std::make_unique<e2e::TerminalPane>(directory, std::vector<std::string>{MORVANE_HELD_KEY_PROBE}, 160, 48);
        ASSERT_TRUE(pane->isStarted());
        // Text on the screen shows that the probe is up and drawing; a key sent before that could
        // be missed.
        ASSERT_TRUE(pane->waitForText("held:", milliseconds(10000))) << pane->capture();
    }

    std::vector<std::string> log() const { return testfiles::readLines(directory + "/morvane.log"); }

    // Polls by rereading the whole log about every 20 ms, and at least once even with a zero
    // timeout. A line written before the call counts too, so this can't tell a second occurrence
    // from the first.
    bool logged(const std::string& line, milliseconds timeout) const {
        const Clock::time_point end = Clock::now() + timeout;
        do {
            if (countOf(log(), line) > 0)
                return true;
            std::this_thread::sleep_for(milliseconds(20));
        } while (Clock::now() < end);
        return false;
    }

    std::string directory;
    std::unique_ptr<e2e::TerminalPane> pane;
};

TEST_F(HeldKeysInTmuxTest, AKeyIsHeldWhileTheTerminalRepeatsItAndLetGoWhenTheRepeatsStop) {
    ASSERT_TRUE(pane->sendKeys({"d"}));
    ASSERT_TRUE(logged("HeldKeyProbe: D held", milliseconds(2000)));
    // The terminal's repeat delay, then its repeats, as a held key gives them.
    std::this_thread::sleep_for(milliseconds(400));
    // At least 30 x 30 ms = 900 ms of repeats, after 400 ms of silence that must not be taken for
    // a release.
    for (int repeat = 0; repeat < 30; ++repeat) {
        pane->sendKeys({"d"});
        std::this_thread::sleep_for(milliseconds(30));
    }
    // The log only grows, so one look here covers the delay and every gap between repeats.
    EXPECT_EQ(countOf(log(), "HeldKeyProbe: D let go"), 0) << "held through the delay and the repeats";
    EXPECT_TRUE(pane->waitForText("held: D", milliseconds(0))) << pane->capture();
    EXPECT_TRUE(logged("HeldKeyProbe: D let go", milliseconds(1000))) << "let go once the repeats stop";
    // A key let go and taken up again along the way would have logged this line twice.
    EXPECT_EQ(countOf(log(), "HeldKeyProbe: D held"), 1);

    ASSERT_TRUE(pane->sendKeys({"q"}));
    EXPECT_EQ(pane->waitForExit(milliseconds(2000)), 0);
}

// Debian's kitty under Xvfb, keys held and let go by xdotool, the X server repeating them: kitty
// answers the keyboard protocol's query, so releases come from the terminal itself.
TEST(HeldKeysInKittyTest, AKeyIsHeldFromItsPressToItsRelease) {
    for (const char* command : {"kitty", "xvfb-run", "xdotool"})
        if (!e2e::haveCommand(command))
            GTEST_SKIP() << command << " is not installed";
    const std::string directory = std::filesystem::current_path().string();
    // The temporary stream closes at the end of the statement, so the script is complete on disk
    // before the shell runs it. Inside, the probe's path arrives as $0 of the inner sh, which
    // writes the probe's exit status to a file. The script's own waits add up to about 23 s at
    // most (15 + 0.5 + 2 + 5), within the 60 s timeout.
    std::ofstream(directory + "/held.sh")
        << "kitty --config NONE -o font_size=10 -o initial_window_width=1880 -o initial_window_height=1040 \\\n"
           "    -o remember_window_size=no sh -c '\"$0\"; echo $? > status' \"$1\" &\n"
           "kittyPid=$!\n"
           "for i in $(seq 150); do grep -q 'GameManager is running' morvane.log 2>/dev/null && break; sleep 0.1; done\n"
           "xdotool mousemove 900 500; sleep 0.5\n"
           "xdotool keydown d; sleep 1.5; cp morvane.log holding.log; xdotool keyup d; sleep 0.5\n"
           "xdotool key q\n"
           "for i in $(seq 50); do [ -f status ] && break; sleep 0.1; done\n"
           "kill $kittyPid 2>/dev/null\n";
    // kitty draws through OpenGL, which Xvfb has only in software.
    const std::string run = "cd '" + directory + "' && LIBGL_ALWAYS_SOFTWARE=1 timeout 60 xvfb-run -a -s '-screen 0 1920x1080x24' sh held.sh '" +
                            std::string(MORVANE_HELD_KEY_PROBE) + "' > kitty.out 2>&1";
    ASSERT_EQ(std::system(run.c_str()), 0) << testfiles::readLines(directory + "/kitty.out").size();

    // Copied 1.5 s after the press and before the release, so it shows the key while still down;
    // the other log covers the whole run.
    const std::vector<std::string> holding = testfiles::readLines(directory + "/holding.log");
    const std::vector<std::string> after = testfiles::readLines(directory + "/morvane.log");
    EXPECT_EQ(countOf(after, "TerminalBackend: the terminal speaks the kitty keyboard protocol; keys come with their releases."), 1);
    EXPECT_EQ(countOf(holding, "HeldKeyProbe: D held"), 1);
    EXPECT_GT(countOf(holding, "Key Pressed D"), 5) << "the X server's repeats arrive as presses";
    EXPECT_EQ(countOf(holding, "HeldKeyProbe: D let go"), 0) << "held for as long as the key is down";
    EXPECT_EQ(countOf(after, "HeldKeyProbe: D let go"), 1);
    // Written only once the probe has ended, so this also shows that q reached it.
    EXPECT_EQ(testfiles::readLines(directory + "/status"), std::vector<std::string>{"0"});
}

} // namespace
