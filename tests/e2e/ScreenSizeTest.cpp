// The game on screens other than 1920 x 1080: the engine and the game in this process, their
// window on a private X server of each size, looked at and pointed into from outside.
#include "GameSession.h"

#include "EventRecorder.h"

#include "Game.h"

#include <morvane/app/GameManager.h>
#include <morvane/core/LogManager.h>
#include <morvane/display/DisplayManager.h>

#include "backend/desktop/SfmlCompat.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <memory>
#include <thread>

using namespace e2e;
using std::chrono::seconds;

namespace {

const sf::Color CYAN(0, 255, 255);

struct ScreenCase {
    const char* geometry;
    int screenWidth;
    int screenHeight;
    // The work area a window manager publishes; none when its width is 0.
    int workLeft, workTop, workWidth, workHeight;
    int windowLeft, windowTop, windowWidth, windowHeight;
    // A full-screen window, and where the picture is in it (bars around it).
    bool fullscreen = false;
    int pictureLeft = 0, pictureTop = 0;
    // Under a small window manager (twm, told to keep the place a program asks for), rather than
    // on a bare server where the window goes exactly where it is put.
    bool windowManager = false;
};

// twm without a title bar or border, so that the window's place is the frame's: where the
// program put it, since the configuration honours a program's own place.
const char* const TWM_CONFIGURATION = "NoTitle\nBorderWidth 0\nRandomPlacement\nUsePPosition \"on\"\n"
                                      "TitleFont \"fixed\"\nResizeFont \"fixed\"\nMenuFont \"fixed\"\n"
                                      "IconFont \"fixed\"\nIconManagerFont \"fixed\"\n";

std::ostream& operator<<(std::ostream& out, const ScreenCase& c) { return out << c.geometry; }

// Pixels of the box close to cyan. A picture scaled down smooths its characters' edges, the more
// so when the frame was composed before scaling (as a crowded frame is on a software renderer),
// so exact cyan alone undercounts what a player sees.
int nearlyCyanPixels(const sf::Image& image, int left, int top, int right, int bottom) {
    int count = 0;
    for (int y = std::max(top, 0); y < std::min(bottom, static_cast<int>(image.getSize().y)); ++y)
        for (int x = std::max(left, 0); x < std::min(right, static_cast<int>(image.getSize().x)); ++x) {
            const sf::Color pixel = mv::sfml::getPixel(image, sf::Vector2u(static_cast<unsigned>(x), static_cast<unsigned>(y)));
            count += pixel.r < 64 && pixel.g >= 192 && pixel.b >= 192;
        }
    return count;
}

class ScreenSizeTest : public testing::TestWithParam<ScreenCase> {
protected:
    void SetUp() override {
        if (!haveProgram("Xvfb") || !haveProgram("xdotool"))
            GTEST_SKIP() << "needs Xvfb and xdotool";
        screen = std::make_unique<VirtualScreen>(GetParam().geometry);
        ASSERT_TRUE(screen->isRunning()) << "Xvfb did not start";
        player = std::make_unique<Player>(*screen);
        const ScreenCase& c = GetParam();
        if (c.workWidth > 0) {
            ASSERT_TRUE(player->setWorkArea(c.workLeft, c.workTop, c.workWidth, c.workHeight));
        }
        if (c.windowManager) {
            startWindowManager();
            if (IsSkipped() || HasFatalFailure())
                return;
        }
        setenv("DISPLAY", screen->name().c_str(), 1);
        mv::DisplayManager::getInstance().setFontFile(std::string(MORVANE_SOURCE_DIR) + "/mv-font.ttf");
        mv::DisplayManager::getInstance().setFullscreen(c.fullscreen);
        mv::GameManager::getInstance().startUp();
        mv::LogManager::getInstance().setAutoFlush(true);
        ASSERT_NE(mv::DisplayManager::getInstance().getWindow(), nullptr);
        ASSERT_EQ(loadAssets(std::string(MORVANE_SOURCE_DIR) + "/"), 0);
        createOpeningScene();
        recorder = new EventRecorder(true);
    }

    // The window library keeps its connection to the server until the process ends, and ends the
    // process when the server goes first: the server stays (it goes with this process).
    void TearDown() override {
        if (windowManager > 0) {
            kill(windowManager, SIGTERM);
            waitFor(windowManager, seconds(5));
        }
        static_cast<void>(screen.release());
    }

    // Ready once it has made its icon manager's window (inside a frame of its own).
    void startWindowManager() {
        if (!haveProgram("twm"))
            GTEST_SKIP() << "needs twm";
        std::ofstream("twmrc") << TWM_CONFIGURATION;
        const std::vector<std::string> display{"DISPLAY=" + screen->name()};
        windowManager = spawn({"twm", "-f", "twmrc"}, display, "", "twm.log");
        ASSERT_GT(windowManager, 0);
        const Clock::time_point deadline = Clock::now() + seconds(10);
        while (waitFor(spawn({"xdotool", "search", "--name", "TWM Icon Manager"}, display, "", ""), seconds(5)) != 0)
            ASSERT_LT(Clock::now(), deadline) << "twm did not start";
    }

    // Runs frames, as the game loop does, until the condition holds or the time is up.
    static bool runFramesUntil(const std::function<bool()>& condition, milliseconds timeout = seconds(15)) {
        const Clock::time_point deadline = Clock::now() + timeout;
        do {
            mv::GameManager::getInstance().runFrame();
            if (condition())
                return true;
        } while (Clock::now() < deadline);
        return false;
    }

    // The cell the world hears the pointer in, once it is at the screen pixel.
    bool pointAt(int x, int y, int& column, int& row) {
        recorder->events.clear();
        if (!player->moveMouse(x, y))
            return false;
        if (!runFramesUntil([&] { return !recorder->events.empty(); }))
            return false;
        column = static_cast<int>(std::floor(recorder->events.back().x));
        row = static_cast<int>(std::floor(recorder->events.back().y));
        return true;
    }

    std::unique_ptr<VirtualScreen> screen;
    std::unique_ptr<Player> player;
    EventRecorder* recorder = nullptr;
    pid_t windowManager = 0;
};

} // namespace

TEST_P(ScreenSizeTest, TheWholeTitleIsInAWindowThatFitsAndThePointerReachesEveryCell) {
    const ScreenCase& c = GetParam();
    const unsigned long window =
        static_cast<unsigned long>(mv::sfml::nativeHandle(*mv::DisplayManager::getInstance().getWindow()));
    int x = -1, y = -1, width = 0, height = 0;
    ASSERT_TRUE(runFramesUntil([&] { return player->geometry(window, x, y, width, height) && width > 0 && x == c.windowLeft && y == c.windowTop; }));
    EXPECT_EQ(width, c.windowWidth);
    EXPECT_EQ(height, c.windowHeight);
    EXPECT_LE(x + width, c.screenWidth) << "the window fits the screen";
    EXPECT_LE(y + height, c.screenHeight) << "the window fits the screen";

    // The title picture, drawn in cyan in the middle of the picture, whole and in proportion.
    const int pictureWidth = width - 2 * c.pictureLeft;
    const int pictureHeight = height - 2 * c.pictureTop;
    sf::Image shot;
    ASSERT_TRUE(runFramesUntil([&] {
        shot = player->screenshot();
        return nearlyCyanPixels(shot, x, y, x + width, y + height) > pictureWidth * pictureHeight / 100;
    })) << "no title on the screen";
    const Box title = inkBox(shot, CYAN);
    EXPECT_GE(title.left, x + width / 20);
    EXPECT_LT(title.right, x + width - width / 20);
    EXPECT_GE(title.top, y + height / 20);
    EXPECT_LT(title.bottom, y + height - height / 20);
    EXPECT_NEAR((title.left + title.right) / 2.0, x + width / 2.0, width / 40.0);
    EXPECT_NEAR((title.top + title.bottom) / 2.0, y + height / 2.0, height / 20.0);
    // At full size the title is about three quarters of the picture's width; scaled, the same.
    EXPECT_NEAR(static_cast<double>(title.right - title.left) / pictureWidth, 0.74, 0.05);
    EXPECT_EQ(countPixels(shot, sf::Color::Black, x, y, x + width, y + c.pictureTop), width * c.pictureTop)
        << "a black bar";
    EXPECT_EQ(countPixels(shot, CYAN, 0, 0, c.screenWidth, c.screenHeight),
              countPixels(shot, CYAN, x, y, x + width, y + height)) << "nothing of the title outside the window";

    int column = -1, row = -1;
    ASSERT_TRUE(pointAt(x + 1, y + 1, column, row));
    EXPECT_EQ(column, 0);
    EXPECT_EQ(row, 0);
    ASSERT_TRUE(pointAt(x + c.pictureLeft + pictureWidth - 1, y + c.pictureTop + pictureHeight - 1, column, row));
    EXPECT_EQ(column, 159) << "the bottom-right corner";
    EXPECT_EQ(row, 47) << "the bottom-right corner";
    ASSERT_TRUE(pointAt(x + width / 2, y + height / 2, column, row));
    EXPECT_EQ(column, 80) << "the centre";
    EXPECT_EQ(row, 24) << "the centre";
}

INSTANTIATE_TEST_SUITE_P(Screens, ScreenSizeTest,
    testing::Values(ScreenCase{"1366x768x24", 1366, 768, 0, 0, 0, 0, 0, 0, 1344, 756},
                    ScreenCase{"1280x1024x24", 1280, 1024, 0, 0, 0, 0, 0, 0, 1280, 720},
                    ScreenCase{"3840x2160x24", 3840, 2160, 0, 0, 0, 0, 0, 0, 1920, 1080},
                    // A panel along the top of a 1920 x 1080 screen takes the rows the window needs.
                    ScreenCase{"1920x1080x24", 1920, 1080, 0, 40, 1920, 1000, 0, 40, 1760, 990},
                    // --fullscreen: the whole screen, the picture in the middle between two bars.
                    ScreenCase{"1280x1024x24", 1280, 1024, 0, 0, 0, 0, 0, 0, 1280, 1024, true, 0, 152},
                    // More than twice as wide as the window is tall, where the window library would
                    // put a new window below the bottom edge and wait for ever for it to show.
                    ScreenCase{"3840x1080x24", 3840, 1080, 0, 0, 0, 0, 0, 0, 1920, 1080},
                    ScreenCase{"5760x1080x24", 5760, 1080, 0, 0, 0, 0, 0, 0, 1920, 1080},
                    ScreenCase{"3000x1000x24", 3000, 1000, 0, 0, 0, 0, 0, 0, 1760, 990},
                    ScreenCase{"1920x1080x24", 1920, 1080, 0, 0, 0, 0, 0, 0, 1920, 1080},
                    // The same under a window manager, which places the window itself.
                    ScreenCase{"3840x1080x24", 3840, 1080, 0, 0, 0, 0, 0, 0, 1920, 1080, false, 0, 0, true},
                    ScreenCase{"1366x768x24", 1366, 768, 0, 0, 0, 0, 0, 0, 1344, 756, false, 0, 0, true}),
    [](const testing::TestParamInfo<ScreenCase>& info) {
        const ScreenCase& c = info.param;
        return std::to_string(c.screenWidth) + "x" + std::to_string(c.screenHeight)
            + (c.workWidth > 0 ? "WithAPanel" : "") + (c.fullscreen ? "FullScreen" : "")
            + (c.windowManager ? "UnderAWindowManager" : "");
    });
