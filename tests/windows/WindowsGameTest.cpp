// The Windows zip, unpacked and played under Wine on a virtual screen, as a player on Windows
// would: the title, a game steered with the mouse, Escape twice, and the best score kept in
// %APPDATA%.
#include "GameSession.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <pwd.h>
#include <unistd.h>

using namespace e2e;
using std::chrono::seconds;

namespace fs = std::filesystem;

namespace {

const sf::Color CYAN(0, 255, 255);
const sf::Color RED(255, 0, 0);
const sf::Color WHITE(255, 255, 255);
const sf::Color YELLOW(255, 255, 0);

std::string fileText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Whether the frame is drawn centred on the cell, all but a couple of its cells agreeing.
bool frameAt(const sf::Image& shot, const std::vector<std::string>& frame, int x, int y, sf::Color color) {
    return cellsMatching(shot, frame, x, y, color) >= static_cast<int>(frame.size() * frame[0].size()) - 2;
}

// The counters' text on the top rows: the lives in red on the left, the score in white on the right.
bool countersShown(const sf::Image& shot) {
    return countPixels(shot, RED, 0, 0, 960, 70) > 20 && countPixels(shot, WHITE, 960, 0, 1920, 70) > 20;
}

class WindowsGameTest : public testing::Test {
protected:
    void SetUp() override {
        const char* prefix = std::getenv("WINEPREFIX");
        if (!haveProgram("Xvfb") || !haveProgram("xdotool") || !haveProgram("wine") || !haveProgram("unzip"))
            GTEST_SKIP() << "needs Xvfb, xdotool, wine and unzip";
        ASSERT_TRUE(prefix && *prefix) << "WINEPREFIX names the Wine folder the tests play in";
        ASSERT_EQ(waitFor(spawn({"unzip", "-q", MORVANE_WINDOWS_ZIP, "-d", "unpacked"}, {}, "", ""), seconds(60)), 0);
        folder = fs::absolute("unpacked/sharktank").string();
        ASSERT_TRUE(fs::is_regular_file(folder + "/sharktank.exe")) << "the zip holds sharktank/sharktank.exe";
        // Wine keeps %APPDATA% in its own folder, under the user's name.
        const passwd* user = getpwuid(getuid());
        ASSERT_NE(user, nullptr);
        appData = std::string(prefix) + "/drive_c/users/" + user->pw_name + "/AppData/Roaming";
        windowsFile = std::string("C:\\users\\") + user->pw_name + "\\AppData\\Roaming/sharktank/best-score";
    }

    void start() {
        screen = std::make_unique<VirtualScreen>();
        ASSERT_TRUE(screen->isRunning()) << "Xvfb did not start";
        fs::remove(folder + "/morvane.log");
        // Full screen, so that the picture lies on the screen's own pixels: a window on Windows
        // gives part of the screen to its title bar and borders.
        game = std::make_unique<GameProcess>(folder,
                                             std::vector<std::string>{"wine", folder + "/sharktank.exe", "--fullscreen"},
                                             std::vector<std::string>{"DISPLAY=" + screen->name(), "WINEDEBUG=-all"});
        player = std::make_unique<Player>(*screen);
        ASSERT_TRUE(game->waitForLog("Clock started", seconds(60))) << "the frame loop never started";
        ASSERT_EQ(player->waitForWindows("Morvane", seconds(10)).size(), 1u);
        ASSERT_TRUE(player->moveMouse(960, 540));
    }

    void stop() {
        player.reset();
        game.reset();
        screen.reset();
    }

    template <typename Test>
    bool waitForScreen(Test test, std::chrono::milliseconds timeout) {
        const Clock::time_point deadline = Clock::now() + timeout;
        do {
            lastShot = player->screenshot();
            if (test(lastShot))
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        } while (Clock::now() < deadline);
        return false;
    }

    std::string folder;
    std::string appData;
    std::string windowsFile;
    std::unique_ptr<VirtualScreen> screen;
    std::unique_ptr<GameProcess> game;
    std::unique_ptr<Player> player;
    sf::Image lastShot;
};

} // namespace

TEST_F(WindowsGameTest, PlaysFromTheZipAndKeepsTheBestScoreInAppData) {
    // A damaged file in the best score's place: the first game must replace a file that is there.
    const std::string file = appData + "/sharktank/best-score";
    fs::create_directories(appData + "/sharktank");
    std::ofstream(file) << "my best was huge\n";

    start();
    EXPECT_EQ(game->logCount("BestScore::load(): Damaged best score file " + windowsFile + "; starting from 0."), 1);
    // The title, drawn from the zip's font and pictures, in cyan in the middle of the screen.
    ASSERT_TRUE(waitForScreen([](const sf::Image& shot) { return countPixels(shot, CYAN, 0, 0, 1920, 1080) > 5000; },
                              seconds(20)))
        << "no title on the screen: " << countPixels(lastShot, CYAN, 0, 0, 1920, 1080) << " cyan pixels";
    const Box title = inkBox(lastShot, CYAN);
    EXPECT_NEAR((title.left + title.right) / 2, 960, 60);
    EXPECT_NEAR((title.top + title.bottom) / 2, 540, 80);
    EXPECT_GT(title.right - title.left, 1000);

    ASSERT_TRUE(player->pressKey("p"));
    ASSERT_TRUE(waitForScreen(countersShown, seconds(20))) << "P did not start a game";
    // The shark swims to the pointer: facing right after a move to the right, then wherever the
    // pointer goes next.
    const std::vector<std::string> right = firstFrame(folder, "small-shark-right-spr.txt");
    const std::vector<std::string> left = firstFrame(folder, "small-shark-left-spr.txt");
    ASSERT_TRUE(player->moveMouse(600, 540));
    ASSERT_TRUE(player->moveMouse(960, 540));
    EXPECT_TRUE(waitForScreen([&](const sf::Image& shot) { return frameAt(shot, right, 80, 24, WHITE); }, seconds(5)))
        << "the shark is not at the pointer in the middle";
    ASSERT_TRUE(player->moveMouse(480, 270));
    EXPECT_TRUE(waitForScreen([&](const sf::Image& shot) { return frameAt(shot, left, 40, 12, WHITE); }, seconds(5)))
        << "the shark did not follow the pointer up and to the left";

    // In play one Escape pauses and asks; the second leaves.
    ASSERT_TRUE(player->pressKey("Escape"));
    EXPECT_FALSE(game->hasExited(std::chrono::milliseconds(1000))) << "one Escape does not end a game";
    ASSERT_TRUE(player->pressKey("Escape"));
    EXPECT_EQ(game->waitForExit(seconds(20)), 0);
    EXPECT_EQ(game->logCount("Key Pressed ESCAPE"), 2);
    // What the game scored replaced the damaged file: a number on a line of its own.
    const std::string saved = fileText(file);
    int points = -1;
    char end = 0;
    ASSERT_EQ(std::sscanf(saved.c_str(), "%d%c", &points, &end), 2) << "the damaged file was not replaced: " << saved;
    EXPECT_EQ(saved, std::to_string(points) + "\n");
    EXPECT_FALSE(fs::exists(appData + "/sharktank/.lock")) << "the lock went with the game";
    stop();

    // A second run reads that score back and shows it on the title; Escape there ends it too.
    start();
    EXPECT_EQ(game->logCount("BestScore::load(): Best score " + std::to_string(points)), 1);
    EXPECT_TRUE(waitForScreen(
        [](const sf::Image& shot) { return countPixels(shot, YELLOW, 600, 46 * 45 / 2, 1320, 47 * 45 / 2) > 50; },
        seconds(10)))
        << "no best score line on the title";
    ASSERT_TRUE(player->pressKey("Escape"));
    EXPECT_EQ(game->waitForExit(seconds(20)), 0);
    EXPECT_EQ(fileText(file), std::to_string(points) + "\n");
}
