// Real input through the X server: keys and pointer driven with xdotool at the engine's window
// must reach the world's objects as engine events, one per press, release, click and movement,
// with their log lines, through the frame loop's own polling.

#include "WindowTestSupport.h"

#include "EventRecorder.h"

#include <morvane/core/Constants.h>
#include <morvane/app/GameManager.h>
#include <morvane/core/LogManager.h>
#include <morvane/display/DisplayManager.h>
#include <morvane/world/EventKeyboard.h>
#include <morvane/world/EventMouse.h>
#include <morvane/world/Object.h>
#include "TestFiles.h"
#include <morvane/world/WorldManager.h>

#include "backend/desktop/SfmlCompat.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

namespace {

using mv::Keyboard::Key;

using Seen = SeenEvent;

std::ostream& operator<<(std::ostream& out, const Seen& seen) {
    out << seen.type;
    if (seen.type == mv::KEYBOARD_EVENT_TYPE)
        out << " key " << seen.key << " action " << seen.keyAction;
    else if (seen.type == mv::MOUSE_EVENT_TYPE)
        out << " action " << seen.mouseAction << " button " << seen.button << " at (" << seen.x << ", " << seen.y << ")";
    return out;
}

std::string describe(const std::vector<Seen>& events) {
    std::ostringstream text;
    text << events.size() << " events:";
    for (const Seen& seen : events)
        text << "\n  " << seen;
    return text.str();
}

class InputWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        MV_REQUIRE_DISPLAY();
        ASSERT_TRUE(windowtest::haveProgram("xdotool")) << "xdotool is needed to send real input";
        // The pointer and the keyboard focus belong to the whole server.
        windowtest::claimServer(windowtest::ServerClaim::EXCLUSIVE);
        windowtest::provideFont();
        mv::GameManager::getInstance().startUp();
        mv::LogManager::getInstance().setAutoFlush(true);
        sf::RenderWindow* window = mv::DisplayManager::getInstance().getWindow();
        ASSERT_NE(window, nullptr) << windowtest::logText();
        windowId = static_cast<windowtest::WindowId>(mv::sfml::nativeHandle(*window));
        ASSERT_TRUE(server.waitViewable(windowId));
        ASSERT_TRUE(server.focus(windowId)) << "the window never got the keyboard focus";
        recorder = new EventRecorder(true);
        // Let whatever the window's appearance caused arrive, then start counting.
        for (int frame = 0; frame < 3; ++frame)
            mv::GameManager::getInstance().runFrame();
        recorder->events.clear();
    }

    // Runs whole frames, as the game loop does, until the condition holds or time runs out.
    static bool runFramesUntil(const std::function<bool()>& condition) {
        return windowtest::waitUntil([&] {
            mv::GameManager::getInstance().runFrame();
            return condition();
        });
    }

    bool runFramesUntilEvents(std::size_t count) {
        return runFramesUntil([&] { return recorder->events.size() >= count; });
    }

    static void xdotool(const std::vector<std::string>& arguments) {
        std::vector<std::string> command = {"xdotool"};
        command.insert(command.end(), arguments.begin(), arguments.end());
        std::string text;
        for (const std::string& part : command)
            text += part + " ";
        ASSERT_EQ(windowtest::runProgram(command), 0) << text;
    }

    // xdotool turns the name of a right-hand modifier into the left one's key, so those go by
    // key code; everything else by its key symbol's name.
    std::string keyArgument(const std::string& name, bool byKeycode) {
        if (!byKeycode)
            return name;
        const int code = server.keycode(name);
        EXPECT_GT(code, 9) << "no key code for " << name;
        return std::to_string(code);
    }

    static std::vector<std::string> logSince(std::size_t first) {
        const std::vector<std::string> lines = testfiles::logLines();
        return std::vector<std::string>(lines.begin() + static_cast<long>(std::min(first, lines.size())), lines.end());
    }

    windowtest::XServer server;
    windowtest::WindowId windowId = 0;
    EventRecorder* recorder = nullptr;
};

struct KeyCase {
    const char* name;
    bool byKeycode;
    Key key;
    const char* logLine;
};

TEST_F(InputWindowTest, KeyPressAndReleaseBecomeKeyboardEvents) {
    const KeyCase cases[] = {
        {"a", false, mv::Keyboard::A, "Key Pressed A"},
        {"q", false, mv::Keyboard::Q, "Key Pressed Q"},
        {"Escape", false, mv::Keyboard::ESCAPE, "Key Pressed ESCAPE"},
        {"space", false, mv::Keyboard::SPACE, "Key Pressed SPACE"},
        {"Up", false, mv::Keyboard::UPARROW, "Key Pressed UP ARROW"},
        {"F12", false, mv::Keyboard::F12, "Key Pressed F12"},
        {"0", false, mv::Keyboard::NUM0, "Key Pressed 0"},
        {"KP_Subtract", false, mv::Keyboard::MINUS, "Key Pressed MINUS"},
        {"minus", false, mv::Keyboard::UNDEFINED_KEY, "Key Pressed UNDEFINED"},
        {"equal", false, mv::Keyboard::PLUS, "Key Pressed PLUS"},
        {"KP_Add", false, mv::Keyboard::UNDEFINED_KEY, "Key Pressed UNDEFINED"},
        {"grave", false, mv::Keyboard::TILDE, "Key Pressed TILDE"},
        {"BackSpace", false, mv::Keyboard::UNDEFINED_KEY, "Key Pressed UNDEFINED"},
        {"Control_R", true, mv::Keyboard::RIGHTCONTROL, "Key Pressed RIGHT CONTROL"},
        {"Shift_R", true, mv::Keyboard::RIGHTSHIFT, "Key Pressed RIGHT SHIFT"},
        {"Shift_L", true, mv::Keyboard::LEFTSHIFT, "Key Pressed LEFT SHIFT"},
    };
    for (const KeyCase& key : cases) {
        SCOPED_TRACE(key.name);
        recorder->events.clear();
        const std::size_t logBefore = testfiles::logLines().size();
        const std::string argument = keyArgument(key.name, key.byKeycode);

        xdotool({"keydown", argument});
        ASSERT_TRUE(runFramesUntilEvents(1)) << "the press never arrived";
        xdotool({"keyup", argument});
        ASSERT_TRUE(runFramesUntilEvents(2)) << "the release never arrived; " << describe(recorder->events);

        const std::vector<Seen>& events = recorder->events;
        ASSERT_EQ(events.size(), 2u) << describe(events);
        EXPECT_EQ(events[0].type, mv::KEYBOARD_EVENT_TYPE);
        EXPECT_EQ(events[0].key, key.key);
        EXPECT_EQ(events[0].keyAction, mv::KEY_PRESSED);
        EXPECT_EQ(events[1].type, mv::KEYBOARD_EVENT_TYPE);
        EXPECT_EQ(events[1].key, key.key);
        EXPECT_EQ(events[1].keyAction, mv::KEY_RELEASED);
        EXPECT_EQ(logSince(logBefore), (std::vector<std::string>{key.logLine, "Keyboard Released"}));
        // Each key event is delivered first and logged afterwards.
        EXPECT_EQ(events[0].logLinesAtDelivery, logBefore);
        EXPECT_EQ(events[1].logLinesAtDelivery, logBefore + 1);
    }
}

TEST_F(InputWindowTest, HeldKeyGivesOnePressAndOneRelease) {
    // The server repeats a held key; with repeat off the window passes on only the first press.
    const bool serverRepeats = server.autoRepeatIsOn();
    xdotool({"keydown", "a"});
    ASSERT_TRUE(runFramesUntilEvents(1));
    // Held for well past the server's repeat delay (660 ms by default), frames running all along.
    const auto releaseAt = std::chrono::steady_clock::now() + std::chrono::milliseconds(1500);
    runFramesUntil([&] { return std::chrono::steady_clock::now() >= releaseAt; });
    xdotool({"keyup", "a"});
    // A different key afterwards: once it arrives, everything before it has arrived too.
    xdotool({"key", "b"});
    ASSERT_TRUE(runFramesUntil([&] {
        for (const Seen& seen : recorder->events)
            if (seen.key == mv::Keyboard::B && seen.keyAction == mv::KEY_RELEASED)
                return true;
        return false;
    })) << describe(recorder->events);

    const std::vector<Seen>& events = recorder->events;
    ASSERT_EQ(events.size(), 4u) << describe(events) << (serverRepeats ? "" : "\n(server auto-repeat is off)");
    EXPECT_EQ(events[0].key, mv::Keyboard::A);
    EXPECT_EQ(events[0].keyAction, mv::KEY_PRESSED);
    EXPECT_EQ(events[1].key, mv::Keyboard::A);
    EXPECT_EQ(events[1].keyAction, mv::KEY_RELEASED);
    EXPECT_EQ(events[2].key, mv::Keyboard::B);
    EXPECT_EQ(events[2].keyAction, mv::KEY_PRESSED);
    EXPECT_EQ(testfiles::logCount("Key Pressed A"), 1);
}

struct PointerCase {
    int x;
    int y;
    float cellX;
    float cellY;
};

TEST_F(InputWindowTest, PointerMovesArriveInScreenCellsWithoutLogging) {
    const PointerCase moves[] = {
        {600, 450, 50, 20},
        {120, 45, 10, 2},
        {1919, 1079, 1919 / 12.0f, 1079 / 22.5f},
        {7, 11, 7 / 12.0f, 11 / 22.5f},
    };
    const std::size_t logBefore = testfiles::logLines().size();
    for (const PointerCase& move : moves) {
        SCOPED_TRACE("pointer to (" + std::to_string(move.x) + ", " + std::to_string(move.y) + ")");
        recorder->events.clear();
        xdotool({"mousemove", std::to_string(move.x), std::to_string(move.y)});
        ASSERT_TRUE(runFramesUntil([&] {
            return !recorder->events.empty() && std::fabs(recorder->events.back().x - move.cellX) < 1e-3f &&
                   std::fabs(recorder->events.back().y - move.cellY) < 1e-3f;
        })) << describe(recorder->events);
        for (const Seen& seen : recorder->events) {
            EXPECT_EQ(seen.type, mv::MOUSE_EVENT_TYPE);
            EXPECT_EQ(seen.mouseAction, mv::MOVED);
            EXPECT_EQ(seen.button, mv::UNDEFINED_MOUSE_BUTTON);
        }
    }
    // The view does not enter into it: pointer positions are screen cells.
    mv::WorldManager::getInstance().setViewRect(mv::Rect(mv::Vec2(30, 10), 160, 48));
    recorder->events.clear();
    xdotool({"mousemove", "600", "450"});
    ASSERT_TRUE(runFramesUntilEvents(1));
    EXPECT_FLOAT_EQ(recorder->events.back().x, 50);
    EXPECT_FLOAT_EQ(recorder->events.back().y, 20);
    EXPECT_EQ(logSince(logBefore), std::vector<std::string>{});
}

struct ButtonCase {
    int xButton;
    mv::MouseButton button;
    const char* logLine;
};

TEST_F(InputWindowTest, ClicksArriveAtTheirCellAfterTheirLogLine) {
    const ButtonCase buttons[] = {
        {1, mv::LEFT, "Mouse clicked Button LEFT"},
        {3, mv::RIGHT, "Mouse clicked Button RIGHT"},
        {2, mv::MIDDLE, "Mouse clicked Button MIDDLE"},
        {8, mv::UNDEFINED_MOUSE_BUTTON, "Mouse clicked Button UNDEFINED_MOUSE_BUTTON"},
    };
    xdotool({"mousemove", "120", "45"});
    ASSERT_TRUE(runFramesUntilEvents(1));
    // A scrolled view must not change where a click lands.
    mv::WorldManager::getInstance().setViewRect(mv::Rect(mv::Vec2(25, 7), 160, 48));

    for (const ButtonCase& button : buttons) {
        SCOPED_TRACE("X button " + std::to_string(button.xButton));
        recorder->events.clear();
        const std::size_t logBefore = testfiles::logLines().size();
        // A click is a press and a release; a pointer move after it marks the end of what the
        // click produced, so that the release's silence is seen without waiting for it.
        xdotool({"click", std::to_string(button.xButton)});
        xdotool({"mousemove", "121", "45"});
        ASSERT_TRUE(runFramesUntil([&] {
            return !recorder->events.empty() && recorder->events.back().mouseAction == mv::MOVED;
        })) << describe(recorder->events);

        const std::vector<Seen>& events = recorder->events;
        ASSERT_EQ(events.size(), 2u) << describe(events);
        EXPECT_EQ(events[0].type, mv::MOUSE_EVENT_TYPE);
        EXPECT_EQ(events[0].mouseAction, mv::CLICKED);
        EXPECT_EQ(events[0].button, button.button);
        EXPECT_FLOAT_EQ(events[0].x, 10);
        EXPECT_FLOAT_EQ(events[0].y, 2);
        EXPECT_EQ(logSince(logBefore), std::vector<std::string>{button.logLine});
        // A click is logged first and delivered afterwards.
        EXPECT_EQ(events[0].logLinesAtDelivery, logBefore + 1);
        xdotool({"mousemove", "120", "45"});
        ASSERT_TRUE(runFramesUntil([&] { return std::fabs(recorder->events.back().x - 10) < 1e-3f; }));
    }

    // The wheel is not a button: a scroll then a left click gives the click alone.
    recorder->events.clear();
    const std::size_t logBefore = testfiles::logLines().size();
    xdotool({"click", "4"});
    xdotool({"click", "1"});
    ASSERT_TRUE(runFramesUntilEvents(1));
    xdotool({"mousemove", "121", "45"});
    ASSERT_TRUE(runFramesUntilEvents(2)) << describe(recorder->events);
    ASSERT_EQ(recorder->events.size(), 2u) << describe(recorder->events);
    EXPECT_EQ(recorder->events[0].button, mv::LEFT);
    EXPECT_EQ(logSince(logBefore), std::vector<std::string>{"Mouse clicked Button LEFT"});
}

TEST_F(InputWindowTest, ClosingTheWindowSetsQuitAndBroadcastsNothing) {
    ASSERT_FALSE(mv::GameManager::getInstance().getQuit());
    const std::size_t logBefore = testfiles::logLines().size();
    server.requestClose(windowId);
    ASSERT_TRUE(runFramesUntil([] { return mv::GameManager::getInstance().getQuit(); }));
    EXPECT_TRUE(recorder->events.empty()) << describe(recorder->events);
    EXPECT_EQ(logSince(logBefore), std::vector<std::string>{});
    // Quitting is the loop's business: the window itself stays until shut down.
    EXPECT_NE(mv::DisplayManager::getInstance().getWindow(), nullptr);
}

} // namespace
