/*
 * Hands SFML window events straight to the engine's input handling and checks two results: what a
 * game object receives and what the log holds. The fixture starts the log and puts the view at the
 * world's origin, then a test feeds events one by one and reads them back from the recorder. The
 * recorder also notes how many log lines existed at delivery, which shows whether a line was
 * written before or after the broadcast. Keys are delivered first and logged second, clicks the
 * other way round, and moves leave no line. The last test goes through the input manager's own
 * polling and start-up instead.
 */
#include <morvane/app/GameManager.h>
#include <morvane/core/LogManager.h>
#include <morvane/input/InputManager.h>
#include <morvane/world/WorldManager.h>

#include "backend/desktop/SfmlCompat.h"

#include "EventRecorder.h"
#include "SfmlEvents.h"
#include "TestFiles.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

using testfiles::logLines;
using namespace sfmlevents;

namespace {

class InputEventsTest : public testing::Test {
protected:
    void SetUp() override {
        // A fatal failure here keeps the test body from running, so no test compares the lines of
        // a log that did not start.
        ASSERT_EQ(mv::LogManager::getInstance().startUp(), 0);
        // The world manager is a singleton, so the view one test sets, as
        // MousePositionsIgnoreTheView does, could otherwise carry over to the next test in the
        // same process.
        mv::WorldManager::getInstance().setViewRect(mv::Rect(mv::Vec2(0, 0), 160, 48));
    }

    // The qualified name is needed: inside the class a bare feed would find this method again and
    // call itself without end.
    void feed(const sf::Event& event) { sfmlevents::feed(event); }

    EventRecorder recorder;
};

TEST_F(InputEventsTest, KeyPressAndReleaseReachEveryObjectBeforeTheirLogLines) {
    // A second listener shows that an event is broadcast to both objects and not used up by the
    // first.
    EventRecorder other;
    feed(keyPressed(sf::Keyboard::Key::A));
    feed(keyReleased(sf::Keyboard::Key::A));

    // The press line names its key, the release line does not.
    EXPECT_EQ(logLines(), (std::vector<std::string>{"Key Pressed A", "Keyboard Released"}));
    for (const EventRecorder* object : {&recorder, &other}) {
        // Fatal on purpose: the lines below index the vector and would read past its end if an
        // event were missing.
        ASSERT_EQ(object->events.size(), 2u);
        EXPECT_EQ(object->events[0].type, mv::KEYBOARD_EVENT_TYPE);
        EXPECT_EQ(object->events[0].key, 31);
        EXPECT_EQ(object->events[0].keyAction, mv::KEY_PRESSED);
        EXPECT_EQ(object->events[0].logLinesAtDelivery, 0u);  // the press is logged after delivery
        EXPECT_EQ(object->events[1].key, 31);
        EXPECT_EQ(object->events[1].keyAction, mv::KEY_RELEASED);
        EXPECT_EQ(object->events[1].logLinesAtDelivery, 1u);  // and so is the release
    }
}

TEST_F(InputEventsTest, KeysWithoutAnEngineKeyAreStillDelivered) {
    feed(keyPressed(sf::Keyboard::Key::Backspace));
    feed(keyReleased(sf::Keyboard::Key::Backspace));
    // The key SFML itself cannot identify is delivered as well, with the same engine key and log
    // name as Backspace.
    feed(keyPressed(sf::Keyboard::Key::Unknown));
    ASSERT_EQ(recorder.events.size(), 3u);
    for (const SeenEvent& seen : recorder.events)
        EXPECT_EQ(seen.key, mv::Keyboard::UNDEFINED_KEY);
    EXPECT_EQ(recorder.events[1].keyAction, mv::KEY_RELEASED);
    EXPECT_EQ(logLines(), (std::vector<std::string>{"Key Pressed UNDEFINED", "Keyboard Released", "Key Pressed UNDEFINED"}));
}

// A held key arrives once (key repeat is off at the window); no state is kept between events, so
// two presses without a release are simply two presses.
TEST_F(InputEventsTest, KeyEventsCarryNoHeldState) {
    feed(keyPressed(sf::Keyboard::Key::P));
    feed(keyPressed(sf::Keyboard::Key::P));
    feed(keyReleased(sf::Keyboard::Key::Q));
    ASSERT_EQ(recorder.events.size(), 3u);
    EXPECT_EQ(recorder.events[0].key, 46);
    EXPECT_EQ(recorder.events[1].key, 46);
    // Letters count up from A at 31, so P is 31 + 15 = 46 and Q is 47. Q was not pressed before,
    // yet its release arrives like any other.
    EXPECT_EQ(recorder.events[2].key, 47);
    EXPECT_EQ(recorder.events[2].keyAction, mv::KEY_RELEASED);
    EXPECT_EQ(logLines(), (std::vector<std::string>{"Key Pressed P", "Key Pressed P", "Keyboard Released"}));
}

// One click and what must come of it. x and y are window pixels, cellX and cellY the expected
// screen cells. The cases use cells 12 pixels wide and 22.5 high, so pixel (120, 45) is cell (120
// / 12, 45 / 22.5) = (10, 2).
struct ClickCase {
    const char* name;
    sf::Mouse::Button button;
    int x;
    int y;
    int engineButton;
    const char* logLine;
    float cellX;
    float cellY;
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const ClickCase& c, std::ostream* out) { *out << c.name; }

// InputEventsTest already derives from testing::Test, so the parameter comes from
// WithParamInterface; TestWithParam would bring in a second testing::Test base.
class MouseClickTest : public InputEventsTest, public testing::WithParamInterface<ClickCase> {};

TEST_P(MouseClickTest, LogsFirstThenBroadcastsTheClickInScreenCells) {
    const ClickCase& c = GetParam();
    feed(buttonPressed(c.button, {c.x, c.y}));
    // Compared as a whole, so a second line for the same click fails too.
    EXPECT_EQ(logLines(), std::vector<std::string>{c.logLine});
    ASSERT_EQ(recorder.events.size(), 1u);
    const SeenEvent& seen = recorder.events[0];
    EXPECT_EQ(seen.type, mv::MOUSE_EVENT_TYPE);
    EXPECT_EQ(seen.mouseAction, mv::CLICKED);
    EXPECT_EQ(seen.button, c.engineButton);
    // Compared as floats because quotients such as 1068 / 22.5 have no exact binary value.
    EXPECT_FLOAT_EQ(seen.x, c.cellX);
    EXPECT_FLOAT_EQ(seen.y, c.cellY);
    // The click's own line is already in the log when the object hears of it, the reverse of the
    // order for keys.
    EXPECT_EQ(seen.logLinesAtDelivery, 1u);
}

// Positions keep their fraction: 1914 / 12 = 159.5 is the middle of the last column. They are not
// clamped to the window either: pixel (-12, -45) gives cell (-1, -2), and (1920, 1080) gives (160,
// 48), one past the last column and row. The extra buttons have no engine button but are still
// logged and broadcast.
INSTANTIATE_TEST_SUITE_P(
    Buttons, MouseClickTest,
    testing::Values(
        ClickCase{"Left", sf::Mouse::Button::Left, 120, 45, mv::LEFT, "Mouse clicked Button LEFT", 10, 2},
        ClickCase{"Right", sf::Mouse::Button::Right, 0, 0, mv::RIGHT, "Mouse clicked Button RIGHT", 0, 0},
        ClickCase{"Middle", sf::Mouse::Button::Middle, 1914, 1068, mv::MIDDLE, "Mouse clicked Button MIDDLE", 159.5f,
                  1068.0f / 22.5f},
        ClickCase{"FirstExtra", mv::sfml::EXTRA_BUTTON_1, 6, 45, mv::UNDEFINED_MOUSE_BUTTON,
                  "Mouse clicked Button UNDEFINED_MOUSE_BUTTON", 0.5f, 2},
        ClickCase{"SecondExtra", mv::sfml::EXTRA_BUTTON_2, 24, 90, mv::UNDEFINED_MOUSE_BUTTON,
                  "Mouse clicked Button UNDEFINED_MOUSE_BUTTON", 2, 4},
        ClickCase{"OutsideTheWindow", sf::Mouse::Button::Left, -12, -45, mv::LEFT, "Mouse clicked Button LEFT", -1, -2},
        ClickCase{"PastTheLastPixel", sf::Mouse::Button::Left, 1920, 1080, mv::LEFT, "Mouse clicked Button LEFT", 160,
                  48}),
    [](const testing::TestParamInfo<ClickCase>& info) { return std::string(info.param.name); });

// Mouse positions are screen cells: where the view has scrolled to does not enter into them.
TEST_F(InputEventsTest, MousePositionsIgnoreTheView) {
    // If the view counted, the cell (10, 2) expected below would come out shifted by its corner,
    // as (60, 22).
    mv::WorldManager::getInstance().setViewRect(mv::Rect(mv::Vec2(50, 20), 160, 48));
    feed(buttonPressed(sf::Mouse::Button::Left, {120, 45}));
    feed(mouseMoved({120, 45}));
    ASSERT_EQ(recorder.events.size(), 2u);
    for (const SeenEvent& seen : recorder.events) {
        EXPECT_FLOAT_EQ(seen.x, 10);
        EXPECT_FLOAT_EQ(seen.y, 2);
    }
}

TEST_F(InputEventsTest, MouseMovesAreBroadcastWithoutALogLine) {
    feed(mouseMoved({120, 45}));
    feed(mouseMoved({6, 9}));
    ASSERT_EQ(recorder.events.size(), 2u);
    EXPECT_EQ(recorder.events[0].type, mv::MOUSE_EVENT_TYPE);
    EXPECT_EQ(recorder.events[0].mouseAction, mv::MOVED);
    EXPECT_EQ(recorder.events[0].button, mv::UNDEFINED_MOUSE_BUTTON);
    EXPECT_FLOAT_EQ(recorder.events[0].x, 10);
    EXPECT_FLOAT_EQ(recorder.events[0].y, 2);
    EXPECT_EQ(recorder.events[1].mouseAction, mv::MOVED);
    EXPECT_FLOAT_EQ(recorder.events[1].x, 0.5f);
    // 9 pixels down is 9 / 22.5 = 0.4 of a row, so moves keep fractions just as clicks do.
    EXPECT_FLOAT_EQ(recorder.events[1].y, 0.4f);
    EXPECT_TRUE(logLines().empty());
}

// Only presses, releases, clicks and moves mean anything to the game.
TEST_F(InputEventsTest, OtherWindowEventsAreIgnored) {
    std::vector<NamedEvent> ignored = {
        {"MouseButtonReleased", buttonReleased(sf::Mouse::Button::Left, {120, 45})},
        {"Resized", resized({1280, 720})},
        {"FocusLost", focusLost()},
        {"FocusGained", focusGained()},
        {"WheelScrolled", wheelScrolled(1, {120, 45})},
    };
    for (const NamedEvent& other : otherEvents())
        ignored.push_back(other);
    // Checked after each event, with its name in the message, so a failure tells which event got
    // through.
    for (const NamedEvent& each : ignored) {
        feed(each.event);
        EXPECT_TRUE(recorder.events.empty()) << each.name;
    }
    EXPECT_TRUE(logLines().empty());
    EXPECT_FALSE(mv::GameManager::getInstance().getQuit());
}

TEST_F(InputEventsTest, ClosingTheWindowQuitsWithoutBroadcasting) {
    // The quit flag lives in a singleton; were it already set, the check after the close event
    // would prove nothing.
    ASSERT_FALSE(mv::GameManager::getInstance().getQuit());
    feed(closed());
    EXPECT_TRUE(mv::GameManager::getInstance().getQuit());
    EXPECT_TRUE(recorder.events.empty());
    EXPECT_TRUE(logLines().empty());
}

TEST_F(InputEventsTest, EventsAreHandledInTheOrderGiven) {
    feed(keyPressed(sf::Keyboard::Key::Space));
    feed(mouseMoved({12, 45}));
    feed(buttonPressed(sf::Mouse::Button::Right, {24, 0}));
    feed(keyReleased(sf::Keyboard::Key::Space));
    ASSERT_EQ(recorder.events.size(), 4u);
    EXPECT_EQ(recorder.events[0].keyAction, mv::KEY_PRESSED);
    EXPECT_EQ(recorder.events[1].mouseAction, mv::MOVED);
    EXPECT_EQ(recorder.events[2].mouseAction, mv::CLICKED);
    EXPECT_EQ(recorder.events[2].button, mv::RIGHT);
    EXPECT_EQ(recorder.events[3].keyAction, mv::KEY_RELEASED);
    // Four events give three lines, because the move in between is not logged.
    EXPECT_EQ(logLines(), (std::vector<std::string>{"Key Pressed SPACE", "Mouse clicked Button RIGHT", "Keyboard Released"}));
}

TEST_F(InputEventsTest, WithoutAWindowThereIsNothingToPollOrStart) {
#ifdef _WIN32
    // The skip returns from the test body, so nothing below runs on Windows.
    GTEST_SKIP() << "Windows always has a desktop to open a window on";
#endif
    mv::InputManager& input = mv::InputManager::getInstance();
    // Polling before start-up, with no window there, must do nothing and not even log.
    input.pollInput();
    EXPECT_TRUE(recorder.events.empty());
    EXPECT_TRUE(logLines().empty());

    // The one log line expected below is the display manager's, so input's start-up reports the
    // display's failure as its own and adds no line.
    EXPECT_EQ(input.startUp(), -1);
    EXPECT_FALSE(input.isStarted());
    EXPECT_EQ(logLines(), std::vector<std::string>{"DisplayManager::startUp(): Failed to create window."});
    // Shutting down after a failed start must be tolerated and leave the manager not started.
    input.shutDown();
    EXPECT_FALSE(input.isStarted());
}

} // namespace
