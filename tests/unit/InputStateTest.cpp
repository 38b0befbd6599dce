// What input keeps of the player's devices, and the mouse events a game may ask for, fed through
// the headless back end as a player's devices would feed a window.

#include <morvane/app/GameManager.h>
#include <morvane/core/LogManager.h>
#include <morvane/display/DisplayManager.h>
#include <morvane/input/InputManager.h>

#include "backend/headless/HeadlessBackend.h"
#include "display/DisplayState.h"

#include "EventRecorder.h"
#include "TestFiles.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using mv::InputEvent;
namespace K = mv::Keyboard;

InputEvent key(InputEvent::Kind kind, K::Key code) {
    InputEvent event;
    event.kind = kind;
    event.key = code;
    return event;
}

InputEvent mouse(InputEvent::Kind kind, mv::MouseButton button, mv::Vec2 position, float wheel = 0) {
    InputEvent event;
    event.kind = kind;
    event.button = button;
    event.position = position;
    event.wheelDelta = wheel;
    return event;
}

InputEvent plain(InputEvent::Kind kind) {
    InputEvent event;
    event.kind = kind;
    return event;
}

class InputStateTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(mv::LogManager::getInstance().startUp(), 0);
        mv::DisplayManager::getInstance().setBackend(mv::HEADLESS_BACKEND);
        ASSERT_EQ(mv::DisplayManager::getInstance().startUp(), 0);
        headless = dynamic_cast<mv::HeadlessBackend*>(mv::openBackend());
        ASSERT_NE(headless, nullptr);
    }

    // The events arrive as a device's would: queued, then handled by the next poll.
    void feed(const std::vector<InputEvent>& events) {
        for (const InputEvent& event : events)
            headless->queueEvent(event);
        input.pollInput();
    }

    mv::InputManager& input = mv::InputManager::getInstance();
    mv::HeadlessBackend* headless = nullptr;
};

} // namespace

TEST_F(InputStateTest, KeysAndButtonsAreDownFromTheirPressToTheirRelease) {
    EXPECT_FALSE(input.isKeyDown(K::A));
    feed({key(InputEvent::KEY_PRESS, K::A), key(InputEvent::KEY_PRESS, K::LEFTSHIFT)});
    EXPECT_TRUE(input.isKeyDown(K::A));
    EXPECT_TRUE(input.isKeyDown(K::LEFTSHIFT));
    EXPECT_FALSE(input.isKeyDown(K::B));
    feed({key(InputEvent::KEY_RELEASE, K::A)});
    EXPECT_FALSE(input.isKeyDown(K::A));
    EXPECT_TRUE(input.isKeyDown(K::LEFTSHIFT));
    // Keys the engine has no code for, and codes out of range, are never down.
    feed({key(InputEvent::KEY_PRESS, K::UNDEFINED_KEY)});
    EXPECT_FALSE(input.isKeyDown(K::UNDEFINED_KEY));
    EXPECT_FALSE(input.isKeyDown(static_cast<K::Key>(K::NUM0 + 1)));

    feed({mouse(InputEvent::BUTTON_DOWN, mv::RIGHT, mv::Vec2(3, 4))});
    EXPECT_TRUE(input.isMouseButtonDown(mv::RIGHT));
    EXPECT_FALSE(input.isMouseButtonDown(mv::LEFT));
    EXPECT_EQ(input.getMousePosition(), mv::Vec2(3, 4));
    feed({mouse(InputEvent::POINTER_MOVED, mv::UNDEFINED_MOUSE_BUTTON, mv::Vec2(10.5f, 2.25f)),
          mouse(InputEvent::BUTTON_UP, mv::RIGHT, mv::Vec2(11, 3))});
    EXPECT_FALSE(input.isMouseButtonDown(mv::RIGHT));
    EXPECT_EQ(input.getMousePosition(), mv::Vec2(11, 3));
    EXPECT_FALSE(input.isMouseButtonDown(mv::UNDEFINED_MOUSE_BUTTON));
}

// Releases made while another window has the focus never reach this one, so losing it lets go.
// While the game is paused what is held is still followed, though nothing is broadcast.
TEST_F(InputStateTest, LosingTheFocusLetsGoAndAPauseStillFollowsTheKeys) {
    EventRecorder recorder;
    feed({key(InputEvent::KEY_PRESS, K::SPACE), mouse(InputEvent::BUTTON_DOWN, mv::LEFT, mv::Vec2(1, 1))});
    feed({plain(InputEvent::FOCUS_LOST)});
    EXPECT_TRUE(mv::GameManager::getInstance().isPaused());
    EXPECT_FALSE(input.isKeyDown(K::SPACE));
    EXPECT_FALSE(input.isMouseButtonDown(mv::LEFT));

    const std::size_t heard = recorder.events.size();
    feed({key(InputEvent::KEY_PRESS, K::P), mouse(InputEvent::POINTER_MOVED, mv::UNDEFINED_MOUSE_BUTTON, mv::Vec2(7, 8))});
    EXPECT_TRUE(input.isKeyDown(K::P));
    EXPECT_EQ(input.getMousePosition(), mv::Vec2(7, 8));
    EXPECT_EQ(recorder.events.size(), heard) << "a paused world hears nothing";
}

// By default a game hears clicks and moves only; asked, it hears releases and the wheel too.
TEST_F(InputStateTest, ReleasesAndTheWheelAreBroadcastOnlyWhenAskedFor) {
    EventRecorder recorder;
    const std::vector<InputEvent> events = {mouse(InputEvent::BUTTON_DOWN, mv::MIDDLE, mv::Vec2(5, 6)),
                                            mouse(InputEvent::BUTTON_UP, mv::MIDDLE, mv::Vec2(5.5f, 6)),
                                            mouse(InputEvent::WHEEL_TURNED, mv::UNDEFINED_MOUSE_BUTTON, mv::Vec2(2, 3), -2)};
    feed(events);
    ASSERT_EQ(recorder.events.size(), 1u);
    EXPECT_EQ(recorder.events[0].mouseAction, mv::CLICKED);

    recorder.events.clear();
    EXPECT_FALSE(input.getMouseReleasesAndWheel());
    input.setMouseReleasesAndWheel(true);
    feed(events);
    ASSERT_EQ(recorder.events.size(), 3u);
    EXPECT_EQ(recorder.events[1].mouseAction, mv::RELEASED);
    EXPECT_EQ(recorder.events[1].button, mv::MIDDLE);
    EXPECT_FLOAT_EQ(recorder.events[1].x, 5.5f);
    EXPECT_EQ(recorder.events[2].mouseAction, mv::WHEEL);
    EXPECT_EQ(recorder.events[2].button, mv::UNDEFINED_MOUSE_BUTTON);
    EXPECT_FLOAT_EQ(recorder.events[2].wheelDelta, -2);
    EXPECT_FLOAT_EQ(recorder.events[2].y, 3);
    // Only the click is logged, as before.
    EXPECT_EQ(testfiles::logLines(), (std::vector<std::string>{"Mouse clicked Button MIDDLE", "Mouse clicked Button MIDDLE"}));
}

// The choice is the game's, whenever it makes it: input's own start-up keeps it.
TEST_F(InputStateTest, KeyRepeatStaysAsTheGameAskedThroughStartUp) {
    EXPECT_FALSE(input.getKeyRepeat());
    input.setKeyRepeat(true);
    ASSERT_EQ(input.startUp(), 0);
    EXPECT_TRUE(input.getKeyRepeat());
    input.setKeyRepeat(false);
    EXPECT_FALSE(input.getKeyRepeat());
}
