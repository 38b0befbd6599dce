// The real program started the ways an unusual session starts it: its standard descriptors
// closed, on a screen of few colours, in a working folder where its log cannot be written.
#include "GameSession.h"

#include "backend/desktop/SfmlCompat.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <thread>
#include <sys/resource.h>
#include <unistd.h>

using namespace e2e;
using std::chrono::seconds;

namespace {

const std::string WINDOW_FAILED = "DisplayManager::startUp(): Failed to create window.";

class HostileRunTest : public testing::Test {
protected:
    void SetUp() override {
        if (!haveProgram("Xvfb") || !haveProgram("xdotool"))
            GTEST_SKIP() << "needs Xvfb and xdotool";
        folder = std::filesystem::absolute("run").string();
        std::filesystem::create_directories(folder);
    }

    void startScreen(const std::string& geometry = "1920x1080x24") {
        screen = std::make_unique<VirtualScreen>(geometry);
        ASSERT_TRUE(screen->isRunning()) << "Xvfb did not start";
        player = std::make_unique<Player>(*screen);
    }

    // The program, its output kept in the test's folder and its files taken from the source tree;
    // `inChild` runs just before it starts.
    void startGame(const std::function<void()>& inChild = std::function<void()>()) {
        game = std::make_unique<GameProcess>(
            folder, std::vector<std::string>{MORVANE_GAME_BINARY, "--data-dir", MORVANE_SOURCE_DIR},
            std::vector<std::string>{"DISPLAY=" + screen->name(), "XDG_DATA_HOME=" + folder + "/data"}, inChild);
    }

    bool windowShown() { return player->waitForWindows("Morvane", seconds(30)).size() == 1; }

    // Lines of the program's output that begin so.
    std::vector<std::string> outputStartingWith(const std::string& prefix) const {
        std::vector<std::string> lines;
        for (const std::string& line : game->outputLines())
            if (line.rfind(prefix, 0) == 0)
                lines.push_back(line);
        return lines;
    }

    // Ends the program as a session ending would, and expects it to go cleanly.
    void expectCleanEndOnSigterm() {
        ASSERT_TRUE(game->signal(SIGTERM));
        EXPECT_EQ(game->waitForExit(seconds(10)), 128 + SIGTERM);
    }

    std::string folder;
    std::unique_ptr<VirtualScreen> screen;
    std::unique_ptr<Player> player;
    std::unique_ptr<GameProcess> game;
};

} // namespace

// With descriptor 2 closed, the X connection took its place and every line the window library
// wrote to stderr went into the X protocol stream, which hung the program.
TEST_F(HostileRunTest, StartedWithStdinStdoutAndStderrClosedItPlays) {
    startScreen();
    startGame([] {
        for (const int descriptor : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO})
            close(descriptor);
    });
    ASSERT_TRUE(game->waitForLog("Clock started", seconds(30))) << "the frame loop never started";
    EXPECT_TRUE(windowShown());
    ASSERT_TRUE(player->moveMouse(960, 540));
    ASSERT_TRUE(player->pressKey("p"));
    EXPECT_TRUE(game->waitForLog("Key Pressed P", seconds(10))) << "the game does not answer its keys";
    expectCleanEndOnSigterm();
}

namespace {

struct ScreenDepth {
    const char* name;
    int depth;
    bool opens;
};

void PrintTo(const ScreenDepth& c, std::ostream* out) { *out << c.name; }

class ScreenDepthTest : public HostileRunTest, public testing::WithParamInterface<ScreenDepth> {};

} // namespace

// VNC and xrdp sessions often have 16-bit screens, where the window library asked for a 32-bit
// visual and Xlib ended the program with a raw BadMatch; on an 8-bit screen it crashed.
TEST_P(ScreenDepthTest, OpensItsWindowOrSaysWhyNot) {
    const ScreenDepth& c = GetParam();
    startScreen("1920x1080x" + std::to_string(c.depth));
    startGame();
    if (c.opens) {
        ASSERT_TRUE(game->waitForLog("Clock started", seconds(30))) << "the frame loop never started";
        ASSERT_TRUE(windowShown());
        // The title, in cyan as near as the screen's colours come.
        const bool titleShown = [&] {
            for (int attempt = 0; attempt < 50; ++attempt) {
                const sf::Image shot = player->screenshot();
                int cyan = 0;
                for (unsigned int y = 0; y < shot.getSize().y; y += 2)
                    for (unsigned int x = 0; x < shot.getSize().x; x += 2) {
                        const sf::Color pixel = mv::sfml::getPixel(shot, sf::Vector2u(x, y));
                        cyan += pixel.r < 40 && pixel.g > 200 && pixel.b > 200;
                    }
                if (cyan > 1000)
                    return true;
                std::this_thread::sleep_for(milliseconds(200));
            }
            return false;
        }();
        EXPECT_TRUE(titleShown) << "no title picture on the screen";
        EXPECT_EQ(game->logCount(WINDOW_FAILED), 0);
        expectCleanEndOnSigterm();
        return;
    }
    ASSERT_EQ(game->waitForExit(seconds(20)), 1);
    EXPECT_EQ(outputStartingWith("sharktank: "),
              std::vector<std::string>{"sharktank: could not open a window: the X screen at DISPLAY=" + screen->name() +
                                       " has " + std::to_string(c.depth) +
                                       "-bit colour, and the window needs 16 bits or more; see morvane.log"});
    EXPECT_GE(game->logCount(WINDOW_FAILED), 1);
    EXPECT_GE(game->logCount("DesktopBackend::open(): The X screen at DISPLAY=" + screen->name() + " has " +
                             std::to_string(c.depth) +
                             "-bit colour and no OpenGL visual of that depth; a window needs a screen of 16-bit "
                             "colour or more."),
              1);
}

INSTANTIATE_TEST_SUITE_P(Depths, ScreenDepthTest,
                         testing::Values(ScreenDepth{"SixteenBits", 16, true}, ScreenDepth{"FifteenBits", 15, false},
                                         ScreenDepth{"EightBits", 8, false}),
                         [](const testing::TestParamInfo<ScreenDepth>& info) { return std::string(info.param.name); });

namespace {

// A small file system of the test's own, mounted where the program works; skipped where this
// process may not mount one.
class LogFolderTest : public HostileRunTest {
protected:
    void SetUp() override {
        HostileRunTest::SetUp();
        if (IsSkipped())
            return;
        mountPoint = std::filesystem::absolute("mounted").string();
        std::filesystem::create_directories(mountPoint);
        if (std::system(("mount -t tmpfs -o size=64k tmpfs '" + mountPoint + "' 2>/dev/null").c_str()) != 0)
            GTEST_SKIP() << "cannot mount a tmpfs here";
        mounted = true;
    }
    void TearDown() override {
        game.reset();
        if (mounted && std::system(("umount '" + mountPoint + "'").c_str()) != 0)
            ADD_FAILURE() << "could not unmount " << mountPoint;
    }

    // The program's working folder becomes the mounted one.
    std::function<void()> workThere() const {
        const std::string where = mountPoint;
        return [where] {
            if (chdir(where.c_str()) != 0)
                _exit(126);
        };
    }

    std::string mountPoint;
    bool mounted = false;
};

} // namespace

// A log nobody can read must not pass in silence: the player is told once, with the full path.
TEST_F(LogFolderTest, AReadOnlyWorkingFolderIsSaidOnceAndTheGamePlays) {
    ASSERT_EQ(std::system(("mount -o remount,ro '" + mountPoint + "'").c_str()), 0);
    startScreen();
    startGame(workThere());
    ASSERT_TRUE(windowShown());
    expectCleanEndOnSigterm();
    EXPECT_EQ(outputStartingWith("LogManager::"),
              std::vector<std::string>{"LogManager::startUp(): Cannot open the log file " + mountPoint +
                                       "/morvane.log (Read-only file system); nothing is logged."});
}

TEST_F(LogFolderTest, AFullWorkingFolderIsSaidOnceAndTheGamePlays) {
    {
        std::ofstream filler(mountPoint + "/filler", std::ios::binary);
        const std::string block(4096, 'x');
        for (int i = 0; i < 64 && filler; ++i)
            filler << block;
    }
    startScreen();
    startGame(workThere());
    ASSERT_TRUE(windowShown());
    expectCleanEndOnSigterm();
    EXPECT_EQ(outputStartingWith("LogManager::"),
              std::vector<std::string>{"LogManager::logMessage(): Cannot write to the log file " + mountPoint +
                                       "/morvane.log (No space left on device); log lines are being lost."});
}

// Under `ulimit -f` the kernel's SIGXFSZ ended the program at the log line that crossed it.
TEST_F(HostileRunTest, AFileSizeLimitCutsTheLogButNotTheGame) {
    constexpr rlim_t LIMIT = 2048;
    startScreen();
    startGame([] {
        const rlimit limit{LIMIT, LIMIT};
        setrlimit(RLIMIT_FSIZE, &limit);
    });
    ASSERT_TRUE(windowShown());
    expectCleanEndOnSigterm();
    EXPECT_EQ(std::filesystem::file_size(folder + "/morvane.log"), LIMIT);
    EXPECT_EQ(outputStartingWith("LogManager::"),
              std::vector<std::string>{"LogManager::logMessage(): Cannot write to the log file " + folder +
                                       "/morvane.log (File too large); log lines are being lost."});
}
