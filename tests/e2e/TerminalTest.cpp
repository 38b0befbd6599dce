#include "TerminalPane.h"
#include "TestFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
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

// One Escape pauses and asks; the second ends the game, and its result is printed under the
// shell's prompt once the terminal is given back.
TEST_F(TerminalGameTest, EscapeTwiceEndsTheGameWithTheTerminalAsFoundAndTheResultPrinted) {
    startPlaying();
    ASSERT_TRUE(pane->sendKeys({"Escape"}));
    ASSERT_TRUE(pane->waitForText("Esc again to quit, Space to play on", milliseconds(3000))) << pane->capture();
    const Clock::time_point pressed = Clock::now();
    ASSERT_TRUE(pane->sendKeys({"Escape"}));
    EXPECT_EQ(pane->waitForExit(milliseconds(2000)), 0);
    EXPECT_LT(Clock::now() - pressed, milliseconds(2000));
    expectTerminalGivenBack();
    EXPECT_TRUE(pane->waitForText("You left the game. You scored 0 points. Best score: 0.", milliseconds(2000)))
        << pane->capture();
}

// Over a slow link the Escape that starts a mouse report may arrive alone, the rest after a gap:
// still one report, which moves the shark, and no Escape.
TEST_F(TerminalGameTest, AMouseReportSplitAfterItsEscapeIsNoEscape) {
    startPlaying();
    const int gaps[] = {50, 150};
    const int columns[] = {40, 120};
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(pane->sendBytes("\033"));
        std::this_thread::sleep_for(milliseconds(gaps[i]));
        ASSERT_TRUE(pane->sendBytes("[<35;" + std::to_string(columns[i] + 1) + ";13M"));
        const Clock::time_point end = Clock::now() + milliseconds(3000);
        int column = 0;
        int row = 0;
        while (!(pane->locate("vvv", column, row) && std::abs(column - columns[i]) <= 6) && Clock::now() < end)
            std::this_thread::sleep_for(milliseconds(30));
        EXPECT_LE(std::abs(column - columns[i]), 6) << "gap " << gaps[i] << " ms\n" << pane->capture();
    }
    EXPECT_EQ(pane->waitForExit(milliseconds(500)), -1) << "still playing";
    EXPECT_FALSE(logged("Key Pressed ESCAPE", milliseconds(0)));
}

// The terminal reports its window losing and regaining the player's attention, as the desktop's
// window does: play pauses meanwhile.
TEST_F(TerminalGameTest, FocusReportsPauseTheGameWhileTheTerminalIsNotThePlayers) {
    startPlaying();
    ASSERT_TRUE(pane->sendBytes("\033[O"));
    EXPECT_TRUE(pane->waitForText("Click the game's window to play on", milliseconds(2000))) << pane->capture();
    ASSERT_TRUE(pane->sendBytes("\033[I"));
    const Clock::time_point end = Clock::now() + milliseconds(2000);
    while (pane->waitForText("Click the game's window to play on", milliseconds(0)) && Clock::now() < end)
        std::this_thread::sleep_for(milliseconds(50));
    EXPECT_FALSE(pane->waitForText("Click the game's window to play on", milliseconds(0))) << pane->capture();
    EXPECT_TRUE(pane->waitForText("Points", milliseconds(0)));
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

// Control-Z under a shell with job control: the game stops and the shell has the terminal with
// every mode the game set turned off (no mouse reports typed at its prompt); `fg` gives the game
// the terminal back, and Q is read at once.
TEST_F(TerminalGameTest, ControlZSuspendsTheGameUnderAShellWithJobControlAndFgResumesIt) {
    const std::string game = std::string("'") + MORVANE_GAME_BINARY + "' --terminal --data-dir '" + MORVANE_SOURCE_DIR + "'";
    pane = std::make_unique<e2e::TerminalPane>(
        directory, std::vector<std::string>{"bash", "--norc", "--noprofile", "-i", "-c", game + "; read line; fg"}, 160, 48,
        std::vector<std::string>{"XDG_DATA_HOME=" + directory});
    ASSERT_TRUE(pane->isStarted());
    ASSERT_TRUE(pane->waitForText("P: play", milliseconds(10000))) << pane->capture();
    ASSERT_TRUE(pane->sendKeys({"C-z"}));
    const auto waitForFlags = [&](const std::string& flags) {
        const Clock::time_point end = Clock::now() + milliseconds(3000);
        while (pane->modeFlags() != flags && Clock::now() < end)
            std::this_thread::sleep_for(milliseconds(50));
        return pane->modeFlags();
    };
    EXPECT_EQ(waitForFlags("0 1 0 0"), "0 1 0 0") << "the shell's screen, cursor shown, no mouse reports";
    EXPECT_FALSE(pane->waitForText("P: play", milliseconds(0))) << "the shell's own screen, not the picture";
    ASSERT_TRUE(pane->sendKeys({"Enter"}));
    EXPECT_EQ(waitForFlags("1 0 1 1"), "1 0 1 1");
    EXPECT_TRUE(pane->waitForText("P: play", milliseconds(2000))) << pane->capture();
    ASSERT_TRUE(pane->sendKeys({"q"}));
    EXPECT_EQ(pane->waitForExit(milliseconds(3000)), 0);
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
    EXPECT_EQ(pane->standardError(),
              "sharktank: could not draw in the terminal: the terminal type \"dumb\" cannot move the cursor; see morvane.log");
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

int countOf(const std::vector<std::string>& lines, const std::string& line) {
    return static_cast<int>(std::count(lines.begin(), lines.end(), line));
}

// A game that logs which keys InputManager::isKeyDown holds, played in the pane: tmux, like most
// terminals, sends presses and repeats but no releases.
TEST_F(TerminalGameTest, AKeyIsHeldWhileTheTerminalRepeatsItAndLetGoWhenTheRepeatsStop) {
    pane = std::make_unique<e2e::TerminalPane>(directory, std::vector<std::string>{MORVANE_HELD_KEY_PROBE}, 160, 48);
    ASSERT_TRUE(pane->isStarted());
    ASSERT_TRUE(pane->waitForText("held:", milliseconds(10000))) << pane->capture();
    const auto log = [&] { return testfiles::readLines(directory + "/morvane.log"); };
    ASSERT_TRUE(pane->sendKeys({"d"}));
    ASSERT_TRUE(logged("HeldKeyProbe: D held", milliseconds(2000)));
    // The terminal's repeat delay, then its repeats, as a held key gives them.
    std::this_thread::sleep_for(milliseconds(400));
    for (int repeat = 0; repeat < 30; ++repeat) {
        pane->sendKeys({"d"});
        std::this_thread::sleep_for(milliseconds(30));
    }
    EXPECT_EQ(countOf(log(), "HeldKeyProbe: D let go"), 0) << "held through the delay and the repeats";
    EXPECT_TRUE(pane->waitForText("held: D", milliseconds(0))) << pane->capture();
    EXPECT_TRUE(logged("HeldKeyProbe: D let go", milliseconds(1000))) << "let go once the repeats stop";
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
    std::ofstream(directory + "/held.sh")
        << "kitty --config NONE -o font_size=10 -o initial_window_width=1880 -o initial_window_height=1040 \\\n"
           "    -o remember_window_size=no sh -c '\"$0\"; echo $? > status' \"$1\" &\n"
           "kittyPid=$!\n"
           "for i in $(seq 150); do grep -q 'GameManager is running' morvane.log 2>/dev/null && break; sleep 0.1; done\n"
           "xdotool mousemove 900 500; sleep 0.5\n"
           "xdotool keydown d; sleep 1.5; cp morvane.log holding.log; xdotool keyup d; sleep 0.5\n"
           "xdotool key q\n"
           "for i in $(seq 50); do [ -f status ] && break; sleep 0.1; done\n"
           // kitty may have closed already with the game: that is no failure of the script.
           "kill $kittyPid 2>/dev/null || true\n";
    // kitty draws through OpenGL, which Xvfb has only in software.
    const std::string run = "cd '" + directory + "' && LIBGL_ALWAYS_SOFTWARE=1 timeout 60 xvfb-run -a -s '-screen 0 1920x1080x24' sh held.sh '" +
                            std::string(MORVANE_HELD_KEY_PROBE) + "' > kitty.out 2>&1";
    ASSERT_EQ(std::system(run.c_str()), 0) << testfiles::readLines(directory + "/kitty.out").size();

    const std::vector<std::string> holding = testfiles::readLines(directory + "/holding.log");
    const std::vector<std::string> after = testfiles::readLines(directory + "/morvane.log");
    EXPECT_EQ(countOf(after, "TerminalBackend: the terminal speaks the kitty keyboard protocol; keys come with their releases."), 1);
    EXPECT_EQ(countOf(holding, "HeldKeyProbe: D held"), 1);
    EXPECT_GT(countOf(holding, "Key Pressed D"), 5) << "the X server's repeats arrive as presses";
    EXPECT_EQ(countOf(holding, "HeldKeyProbe: D let go"), 0) << "held for as long as the key is down";
    EXPECT_EQ(countOf(after, "HeldKeyProbe: D let go"), 1);
    EXPECT_EQ(testfiles::readLines(directory + "/status"), std::vector<std::string>{"0"});
}

} // namespace
