#include <morvane/app/GameManager.h>
#include <morvane/core/LogManager.h>
#include <morvane/input/InputManager.h>
#include <morvane/world/WorldManager.h>

#include <SFML/Window/Event.hpp>

#include "EventRecorder.h"
#include "TestFiles.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

using testfiles::logLines;

namespace {

sf::Event keyEvent(sf::Event::EventType type, sf::Keyboard::Key code) {
    sf::Event event{};
    event.type = type;
    event.key.code = code;
    return event;
}

sf::Event clickEvent(sf::Mouse::Button button, int x, int y) {
    sf::Event event{};
    event.type = sf::Event::MouseButtonPressed;
    event.mouseButton.button = button;
    event.mouseButton.x = x;
    event.mouseButton.y = y;
    return event;
}

sf::Event moveEvent(int x, int y) {
    sf::Event event{};
    event.type = sf::Event::MouseMoved;
    event.mouseMove.x = x;
    event.mouseMove.y = y;
    return event;
}

sf::Event plainEvent(sf::Event::EventType type) {
    sf::Event event{};
    event.type = type;
    return event;
}

class InputEventsTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(mv::LogManager::getInstance().startUp(), 0);
        mv::WorldManager::getInstance().setViewRect(mv::Rect(mv::Vec2(0, 0), 160, 48));
    }

    void feed(const sf::Event& event) { mv::InputManager::getInstance().handleWindowEvent(event); }

    EventRecorder recorder;
};

TEST_F(InputEventsTest, KeyPressAndReleaseReachEveryObjectBeforeTheirLogLines) {
    EventRecorder other;
    feed(keyEvent(sf::Event::KeyPressed, sf::Keyboard::A));
    feed(keyEvent(sf::Event::KeyReleased, sf::Keyboard::A));

    EXPECT_EQ(logLines(), (std::vector<std::string>{"Key Pressed A", "Keyboard Released"}));
    for (const EventRecorder* object : {&recorder, &other}) {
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
    feed(keyEvent(sf::Event::KeyPressed, sf::Keyboard::Backspace));
    feed(keyEvent(sf::Event::KeyReleased, sf::Keyboard::Backspace));
    feed(keyEvent(sf::Event::KeyPressed, sf::Keyboard::Unknown));
    ASSERT_EQ(recorder.events.size(), 3u);
    for (const SeenEvent& seen : recorder.events)
        EXPECT_EQ(seen.key, mv::Keyboard::UNDEFINED_KEY);
    EXPECT_EQ(recorder.events[1].keyAction, mv::KEY_RELEASED);
    EXPECT_EQ(logLines(), (std::vector<std::string>{"Key Pressed UNDEFINED", "Keyboard Released", "Key Pressed UNDEFINED"}));
}

// A held key arrives once (key repeat is off at the window); no state is kept between events, so
// two presses without a release are simply two presses.
TEST_F(InputEventsTest, KeyEventsCarryNoHeldState) {
    feed(keyEvent(sf::Event::KeyPressed, sf::Keyboard::P));
    feed(keyEvent(sf::Event::KeyPressed, sf::Keyboard::P));
    feed(keyEvent(sf::Event::KeyReleased, sf::Keyboard::Q));
    ASSERT_EQ(recorder.events.size(), 3u);
    EXPECT_EQ(recorder.events[0].key, 46);
    EXPECT_EQ(recorder.events[1].key, 46);
    EXPECT_EQ(recorder.events[2].key, 47);
    EXPECT_EQ(recorder.events[2].keyAction, mv::KEY_RELEASED);
    EXPECT_EQ(logLines(), (std::vector<std::string>{"Key Pressed P", "Key Pressed P", "Keyboard Released"}));
}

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

class MouseClickTest : public InputEventsTest, public testing::WithParamInterface<ClickCase> {};

TEST_P(MouseClickTest, LogsFirstThenBroadcastsTheClickInScreenCells) {
    const ClickCase& c = GetParam();
    feed(clickEvent(c.button, c.x, c.y));
    EXPECT_EQ(logLines(), std::vector<std::string>{c.logLine});
    ASSERT_EQ(recorder.events.size(), 1u);
    const SeenEvent& seen = recorder.events[0];
    EXPECT_EQ(seen.type, mv::MOUSE_EVENT_TYPE);
    EXPECT_EQ(seen.mouseAction, mv::CLICKED);
    EXPECT_EQ(seen.button, c.engineButton);
    EXPECT_FLOAT_EQ(seen.x, c.cellX);
    EXPECT_FLOAT_EQ(seen.y, c.cellY);
    EXPECT_EQ(seen.logLinesAtDelivery, 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Buttons, MouseClickTest,
    testing::Values(ClickCase{"Left", sf::Mouse::Left, 120, 45, mv::LEFT, "Mouse clicked Button LEFT", 10, 2},
                    ClickCase{"Right", sf::Mouse::Right, 0, 0, mv::RIGHT, "Mouse clicked Button RIGHT", 0, 0},
                    ClickCase{"Middle", sf::Mouse::Middle, 1914, 1068, mv::MIDDLE, "Mouse clicked Button MIDDLE", 159.5f,
                              1068.0f / 22.5f},
                    ClickCase{"FirstExtra", sf::Mouse::XButton1, 6, 45, mv::UNDEFINED_MOUSE_BUTTON,
                              "Mouse clicked Button UNDEFINED_MOUSE_BUTTON", 0.5f, 2},
                    ClickCase{"SecondExtra", sf::Mouse::XButton2, 24, 90, mv::UNDEFINED_MOUSE_BUTTON,
                              "Mouse clicked Button UNDEFINED_MOUSE_BUTTON", 2, 4},
                    ClickCase{"OutsideTheWindow", sf::Mouse::Left, -12, -45, mv::LEFT, "Mouse clicked Button LEFT", -1, -2},
                    ClickCase{"PastTheLastPixel", sf::Mouse::Left, 1920, 1080, mv::LEFT, "Mouse clicked Button LEFT", 160,
                              48}),
    [](const testing::TestParamInfo<ClickCase>& info) { return std::string(info.param.name); });

// Mouse positions are screen cells: where the view has scrolled to does not enter into them.
TEST_F(InputEventsTest, MousePositionsIgnoreTheView) {
    mv::WorldManager::getInstance().setViewRect(mv::Rect(mv::Vec2(50, 20), 160, 48));
    feed(clickEvent(sf::Mouse::Left, 120, 45));
    feed(moveEvent(120, 45));
    ASSERT_EQ(recorder.events.size(), 2u);
    for (const SeenEvent& seen : recorder.events) {
        EXPECT_FLOAT_EQ(seen.x, 10);
        EXPECT_FLOAT_EQ(seen.y, 2);
    }
}

TEST_F(InputEventsTest, MouseMovesAreBroadcastWithoutALogLine) {
    feed(moveEvent(120, 45));
    feed(moveEvent(6, 9));
    ASSERT_EQ(recorder.events.size(), 2u);
    EXPECT_EQ(recorder.events[0].type, mv::MOUSE_EVENT_TYPE);
    EXPECT_EQ(recorder.events[0].mouseAction, mv::MOVED);
    EXPECT_EQ(recorder.events[0].button, mv::UNDEFINED_MOUSE_BUTTON);
    EXPECT_FLOAT_EQ(recorder.events[0].x, 10);
    EXPECT_FLOAT_EQ(recorder.events[0].y, 2);
    EXPECT_EQ(recorder.events[1].mouseAction, mv::MOVED);
    EXPECT_FLOAT_EQ(recorder.events[1].x, 0.5f);
    EXPECT_FLOAT_EQ(recorder.events[1].y, 0.4f);
    EXPECT_TRUE(logLines().empty());
}

// Only presses, releases, clicks and moves mean anything to the game.
TEST_F(InputEventsTest, OtherWindowEventsAreIgnored) {
    const std::vector<sf::Event::EventType> ignored = {
        sf::Event::MouseButtonReleased, sf::Event::Resized,           sf::Event::LostFocus,
        sf::Event::GainedFocus,         sf::Event::TextEntered,       sf::Event::MouseWheelMoved,
        sf::Event::MouseWheelScrolled,  sf::Event::MouseEntered,      sf::Event::MouseLeft,
        sf::Event::JoystickButtonPressed, sf::Event::JoystickButtonReleased, sf::Event::JoystickMoved,
        sf::Event::JoystickConnected,   sf::Event::JoystickDisconnected, sf::Event::TouchBegan,
        sf::Event::TouchMoved,          sf::Event::TouchEnded,        sf::Event::SensorChanged,
    };
    for (sf::Event::EventType type : ignored) {
        sf::Event event = plainEvent(type);
        if (type == sf::Event::MouseButtonReleased) {
            event.mouseButton.button = sf::Mouse::Left;
            event.mouseButton.x = 120;
            event.mouseButton.y = 45;
        }
        feed(event);
        EXPECT_TRUE(recorder.events.empty()) << "event type " << type;
    }
    EXPECT_TRUE(logLines().empty());
    EXPECT_FALSE(mv::GameManager::getInstance().getQuit());
}

TEST_F(InputEventsTest, ClosingTheWindowQuitsWithoutBroadcasting) {
    ASSERT_FALSE(mv::GameManager::getInstance().getQuit());
    feed(plainEvent(sf::Event::Closed));
    EXPECT_TRUE(mv::GameManager::getInstance().getQuit());
    EXPECT_TRUE(recorder.events.empty());
    EXPECT_TRUE(logLines().empty());
}

TEST_F(InputEventsTest, EventsAreHandledInTheOrderGiven) {
    feed(keyEvent(sf::Event::KeyPressed, sf::Keyboard::Space));
    feed(moveEvent(12, 45));
    feed(clickEvent(sf::Mouse::Right, 24, 0));
    feed(keyEvent(sf::Event::KeyReleased, sf::Keyboard::Space));
    ASSERT_EQ(recorder.events.size(), 4u);
    EXPECT_EQ(recorder.events[0].keyAction, mv::KEY_PRESSED);
    EXPECT_EQ(recorder.events[1].mouseAction, mv::MOVED);
    EXPECT_EQ(recorder.events[2].mouseAction, mv::CLICKED);
    EXPECT_EQ(recorder.events[2].button, mv::RIGHT);
    EXPECT_EQ(recorder.events[3].keyAction, mv::KEY_RELEASED);
    EXPECT_EQ(logLines(), (std::vector<std::string>{"Key Pressed SPACE", "Mouse clicked Button RIGHT", "Keyboard Released"}));
}

TEST_F(InputEventsTest, WithoutAWindowThereIsNothingToPollOrStart) {
    mv::InputManager& input = mv::InputManager::getInstance();
    input.pollInput();
    EXPECT_TRUE(recorder.events.empty());
    EXPECT_TRUE(logLines().empty());

    EXPECT_EQ(input.startUp(), -1);
    EXPECT_FALSE(input.isStarted());
    EXPECT_EQ(logLines(), std::vector<std::string>{"DisplayManager::startUp(): Failed to create window."});
    input.shutDown();
    EXPECT_FALSE(input.isStarted());
}

} // namespace
