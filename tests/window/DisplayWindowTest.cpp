// The display's window as the X server sees it: where it is, what it is called, how many there
// are, and what happens to it across start-up, failed start-up and shut-down.

#include "WindowTestSupport.h"

#include <morvane/app/GameManager.h>
#include <morvane/core/LogManager.h>
#include <morvane/core/Color.h>
#include <morvane/display/DisplayManager.h>
#include <morvane/input/InputManager.h>
#include "TestFiles.h"
#include <morvane/world/WorldManager.h>

#include "backend/desktop/SfmlCompat.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

using windowtest::WindowId;

namespace {

const std::string ALREADY_STARTED = "DisplayManager::startUp(): DisplayManager is already start up.";
const std::string FONT_FAILED = "DisplayManager::startUp(): Failed to load font.";
const std::string WINDOW_FAILED = "DisplayManager::startUp(): Failed to create window.";

class DisplayWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        MV_REQUIRE_DISPLAY();
        // These tests count the windows on the server, so no other test may have one open.
        windowtest::claimServer(windowtest::ServerClaim::EXCLUSIVE);
        mv::LogManager::getInstance().startUp();
        mv::WorldManager::getInstance().setViewRect(mv::Rect(mv::Vec2(0, 0), 160, 48));
    }

    static WindowId windowId() {
        sf::RenderWindow* window = display().getWindow();
        return window ? static_cast<WindowId>(mv::sfml::nativeHandle(*window)) : 0;
    }

    std::vector<WindowId> ourWindows() { return server.viewableTopLevelWindows("Morvane", windowtest::programName()); }

    static mv::DisplayManager& display() { return mv::DisplayManager::getInstance(); }

    windowtest::XServer server;
};

TEST_F(DisplayWindowTest, OpensOneFixedSizeMorvaneWindowAtTheScreensTopLeft) {
    windowtest::provideFont();
    ASSERT_EQ(display().startUp(), 0);
    EXPECT_TRUE(display().isStarted());
    const WindowId window = windowId();
    ASSERT_NE(window, 0u);
    ASSERT_TRUE(server.waitViewable(window));

    EXPECT_EQ(server.size(window), sf::Vector2i(1920, 1080));
    EXPECT_EQ(server.screenPosition(window), sf::Vector2i(0, 0));
    EXPECT_EQ(server.title(window), "Morvane");
    // A title bar only: the window asks not to be resized.
    EXPECT_EQ(server.minimumSize(window), sf::Vector2i(1920, 1080));
    EXPECT_EQ(server.maximumSize(window), sf::Vector2i(1920, 1080));
    EXPECT_EQ(ourWindows(), std::vector<WindowId>{window});

    EXPECT_FALSE(testfiles::logHas(WINDOW_FAILED));
    EXPECT_FALSE(testfiles::logHas(FONT_FAILED));
    EXPECT_EQ(display().getCharacterSize(), 24u);
}

TEST_F(DisplayWindowTest, SecondStartUpKeepsTheFirstWindow) {
    windowtest::provideFont();
    ASSERT_EQ(display().startUp(), 0);
    sf::RenderWindow* first = display().getWindow();
    const WindowId window = windowId();
    ASSERT_TRUE(server.waitViewable(window));
    ASSERT_EQ(testfiles::logCount(ALREADY_STARTED), 0);

    EXPECT_EQ(display().startUp(), 0);
    EXPECT_EQ(testfiles::logCount(ALREADY_STARTED), 1);
    EXPECT_EQ(display().getWindow(), first);
    EXPECT_EQ(windowId(), window);
    EXPECT_EQ(ourWindows(), std::vector<WindowId>{window});

    // The input manager's start-up goes through the display's: still one window.
    EXPECT_EQ(mv::InputManager::getInstance().startUp(), 0);
    EXPECT_EQ(testfiles::logCount(ALREADY_STARTED), 2);
    EXPECT_EQ(ourWindows(), std::vector<WindowId>{window});
}

TEST_F(DisplayWindowTest, MissingFontFailsButTheWindowStaysOpen) {
    ASSERT_FALSE(std::filesystem::exists("mv-font.ttf"));
    EXPECT_EQ(display().startUp(), -1);
    EXPECT_TRUE(testfiles::logHas(FONT_FAILED));
    EXPECT_FALSE(testfiles::logHas(WINDOW_FAILED));
    EXPECT_FALSE(display().isStarted());

    const WindowId window = windowId();
    ASSERT_NE(window, 0u);
    EXPECT_TRUE(server.waitViewable(window));
    EXPECT_EQ(ourWindows(), std::vector<WindowId>{window});

    // The window is what counts as started for a later start-up, not the font.
    EXPECT_EQ(display().startUp(), 0);
    EXPECT_TRUE(testfiles::logHas(ALREADY_STARTED));
    EXPECT_EQ(testfiles::logCount(FONT_FAILED), 1);
    EXPECT_EQ(mv::InputManager::getInstance().startUp(), 0);
    EXPECT_EQ(windowId(), window);
    // Without its file the text is still drawn, in the engine's own font.
    display().drawChar(mv::Vec2(10, 5), '#', mv::RED);
    const windowtest::PixelBox red = windowtest::boundsOf(windowtest::readBackBuffer(), [](sf::Color c) { return c.r == 255; });
    EXPECT_FALSE(red.isEmpty()) << "no character drawn without the font file";
    display().presentFrame();
}

TEST_F(DisplayWindowTest, NoFontFileNamedDrawsInTheEnginesOwnFont) {
    ASSERT_FALSE(std::filesystem::exists("mv-font.ttf"));
    display().setFontFile("");
    EXPECT_EQ(display().startUp(), 0);
    EXPECT_TRUE(display().hasFont());
    EXPECT_FALSE(testfiles::logHas(FONT_FAILED));
    display().drawChar(mv::Vec2(10, 5), '#', mv::RED);
    const windowtest::PixelBox red = windowtest::boundsOf(windowtest::readBackBuffer(), [](sf::Color c) { return c.r == 255; });
    EXPECT_FALSE(red.isEmpty());
    EXPECT_GE(red.left, 118);
    EXPECT_LE(red.right, 134);
    display().presentFrame();
}

// A font file is read whole before the window draws: a FIFO in its place would block the start-up
// for good, a link to /dev/zero would read until memory ran out, a directory would read nothing
// forever. Each fails at once, and the window opens without the font.
TEST_F(DisplayWindowTest, AFontThatIsNoRegularFileFailsAtOnceAndTheWindowStillOpens) {
    namespace fs = std::filesystem;
    const struct {
        const char* name;
        void (*make)(const char* path);
    } cases[] = {
        {"fifo.ttf", [](const char* path) { ASSERT_EQ(mkfifo(path, 0600), 0); }},
        {"directory.ttf", [](const char* path) { ASSERT_EQ(mkdir(path, 0700), 0); }},
        {"zero.ttf", [](const char* path) { fs::create_symlink("/dev/zero", path); }},
        {"link-to-fifo.ttf",
         [](const char* path) {
             ASSERT_EQ(mkfifo("real-fifo", 0600), 0);
             fs::create_symlink("real-fifo", path);
         }},
    };
    signal(SIGALRM, SIG_DFL);
    alarm(60);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.make(c.name);
        display().setFontFile(c.name);
        const int failed = testfiles::logCount(FONT_FAILED);
        EXPECT_EQ(display().startUp(), -1);
        EXPECT_EQ(testfiles::logCount(FONT_FAILED), failed + 1);
        EXPECT_FALSE(testfiles::logHas(WINDOW_FAILED));
        EXPECT_FALSE(display().hasFont());
        EXPECT_NE(display().getWindow(), nullptr);
        display().shutDown();
    }
    alarm(0);
}

TEST_F(DisplayWindowTest, DrawingNeedsAWindow) {
    windowtest::provideFont();
    EXPECT_EQ(display().getWindow(), nullptr);
    EXPECT_EQ(display().drawChar(mv::Vec2(10, 5), '#', mv::RED), -1);
    display().presentFrame();
    display().shutDown();

    ASSERT_EQ(display().startUp(), 0);
    EXPECT_EQ(display().drawChar(mv::Vec2(10, 5), '#', mv::RED), 0);
    EXPECT_EQ(display().drawString(mv::Vec2(10, 6), "##", mv::RED), 0);
    display().presentFrame();

    display().shutDown();
    EXPECT_EQ(display().getWindow(), nullptr);
    EXPECT_EQ(display().drawChar(mv::Vec2(10, 5), '#', mv::RED), -1);
    display().presentFrame();
}

TEST_F(DisplayWindowTest, AGameNamesItsWindowBeforeAndAfterItOpens) {
    windowtest::provideFont();
    display().setWindowTitle("Breakout");
    ASSERT_EQ(display().startUp(), 0);
    const WindowId window = windowId();
    ASSERT_TRUE(server.waitViewable(window));
    EXPECT_EQ(server.title(window), "Breakout");
    EXPECT_TRUE(server.viewableTopLevelWindows("Morvane", windowtest::programName()).empty());

    // Renamed while open, seen by the server once the next frames go out; the title is UTF-8.
    const std::string renamed = "Requin \xC3\xA0 l'aquarium";
    display().setWindowTitle(renamed);
    EXPECT_TRUE(windowtest::waitUntil([&] {
        display().presentFrame();
        return server.title(window) == renamed;
    })) << server.title(window);
    EXPECT_EQ(display().getWindowTitle(), renamed);
}

TEST_F(DisplayWindowTest, ShutDownClosesTheWindowAndStartUpOpensANewOne) {
    windowtest::provideFont();
    ASSERT_EQ(display().startUp(), 0);
    const WindowId first = windowId();
    ASSERT_TRUE(server.waitViewable(first));

    display().shutDown();
    EXPECT_FALSE(display().isStarted());
    EXPECT_EQ(display().getWindow(), nullptr);
    EXPECT_TRUE(windowtest::waitUntil([&] { return !server.exists(first); })) << "the closed window is still on the server";
    EXPECT_TRUE(ourWindows().empty());
    display().shutDown();

    ASSERT_EQ(display().startUp(), 0);
    EXPECT_TRUE(display().isStarted());
    const WindowId second = windowId();
    ASSERT_NE(second, 0u);
    EXPECT_NE(second, first);
    ASSERT_TRUE(server.waitViewable(second));
    EXPECT_EQ(ourWindows(), std::vector<WindowId>{second});
    EXPECT_EQ(server.size(second), sf::Vector2i(1920, 1080));
    EXPECT_EQ(server.screenPosition(second), sf::Vector2i(0, 0));
    EXPECT_FALSE(testfiles::logHas(ALREADY_STARTED));

    // The new window draws like the first one did.
    display().drawChar(mv::Vec2(10, 5), '#', mv::RED);
    const windowtest::PixelBox red = windowtest::boundsOf(windowtest::readBackBuffer(), [](sf::Color c) { return c.r == 255; });
    EXPECT_FALSE(red.isEmpty());
    EXPECT_GE(red.left, 118);
    EXPECT_LE(red.right, 134);
    display().presentFrame();
}

} // namespace

// An X error that is not about the game's window (here, requests naming a window that does not
// exist) is the game's to survive: one log line for each kind of error and request, however
// often it comes, and the window plays on, neither closed nor lost.
TEST_F(DisplayWindowTest, AnXErrorIsLoggedOnceForEachRequestAndTheWindowPlaysOn) {
    windowtest::provideFont();
    ASSERT_EQ(display().startUp(), 0);
    const WindowId window = windowId();
    ASSERT_TRUE(server.waitViewable(window));
    const WindowId missing = 0x7ffffff;
    windowtest::sendRefusedRequests({8, 8, 10, 8, 10}, missing);
    const auto said = [](const std::string& request) {
        return "DesktopBackend: X error BadWindow (invalid Window parameter) (request " + request +
               ", resource 0x7ffffff); the game goes on.";
    };
    const std::vector<std::string> lines = testfiles::logLines();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), said("8.0")), 1) << windowtest::logText();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), said("10.0")), 1) << windowtest::logText();
    EXPECT_EQ(display().getDisplayLoss(), "");
    mv::InputManager::getInstance().pollInput();
    EXPECT_FALSE(mv::GameManager::getInstance().getQuit()) << "the window was not taken for closed";
    EXPECT_EQ(display().drawChar(mv::Vec2(5, 5), 'X', mv::YELLOW), 0);
    display().presentFrame();
    EXPECT_TRUE(server.isViewable(window)) << "the window is still there";
}
