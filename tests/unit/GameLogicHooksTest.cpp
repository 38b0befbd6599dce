/*
 * Drives the engine frame by frame without a window and checks what game code can attach to it: a
 * frame hook, a cleared world, event handlers on plain objects, and key state. The tests build a
 * HeadlessGame first, act through the engine's singletons, step with runFrames and then read back
 * objects, screen cells or input. The hook is a free function, so it reports through two
 * file-level lists that outlive a game and must be emptied before use.
 */
#include <morvane/app/GameManager.h>
#include <morvane/core/Color.h>
#include <morvane/core/Constants.h>
#include <morvane/display/DisplayManager.h>
#include <morvane/input/InputManager.h>
#include <morvane/testing/HeadlessGame.h>
#include <morvane/world/EventStep.h>
#include <morvane/world/Object.h>
#include <morvane/world/WorldManager.h>

#include "WorldTestObjects.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using mv::Vec2;

namespace {

std::vector<int> hookSteps;
std::vector<int> objectsSeenByHook;

void recordingHook(int stepCount) {
    hookSteps.push_back(stepCount);
    // Taken at the moment of the call, so the count tells whether the world's update has already
    // run in this frame.
    objectsSeenByHook.push_back(mv::WorldManager::getInstance().getObjects().getCount());
    // Three letters centred on column 79 fill columns 78 to 80, which is where the test reads them
    // back.
    mv::DisplayManager::getInstance().drawScreenString(Vec2(79, 0), "HUD", mv::GREEN, mv::ALIGN_CENTER);
}

} // namespace

TEST(GameLogicHooksTest, TheFrameHookRunsEverySteppingFrameAfterTheDrawingAndOverIt) {
    hookSteps.clear();
    objectsSeenByHook.clear();
    {
        mv::HeadlessGame game;
        mv::GameManager& gm = mv::GameManager::getInstance();
        gm.setFrameHook(&recordingHook);
        EXPECT_EQ(gm.getFrameHook(), &recordingHook);
        // A world object under the HUD text: the hook draws over it.
        auto* under = new Probe;
        under->setPosition(Vec2(79, 0));
        under->onDraw = [] { mv::DisplayManager::getInstance().drawString(Vec2(77, 0), "#####", mv::RED); };
        // The object asks for its own deletion at its first step. A hook called before the update
        // would therefore record 1 object in the first frame, not 0.
        under->onEvent = [under](const mv::Event* event) {
            if (event->getType() == mv::STEP_EVENT_TYPE)
                mv::WorldManager::getInstance().queueDeletion(under);
        };

        game.runFrames(2);
        EXPECT_EQ(hookSteps, (std::vector<int>{0, 1}));
        EXPECT_EQ(objectsSeenByHook, (std::vector<int>{0, 0})) << "after the update of its frame";

        gm.setPaused(true);
        game.runFrames(2);
        EXPECT_EQ(hookSteps.size(), 2u) << "not while paused";
        gm.setPaused(false);
        game.runFrames(1);
        // The two paused frames did not advance the step count: the hook last got 1, and now gets
        // 2.
        EXPECT_EQ(hookSteps.back(), 2);
        EXPECT_EQ(game.getRow(0).substr(78, 3), "HUD");
        EXPECT_EQ(game.getColor(79, 0), mv::GREEN);

        gm.setFrameHook(nullptr);
        game.runFrames(1);
        EXPECT_EQ(hookSteps.size(), 3u);
        // Set again so that the game ends with a hook in place; otherwise the null check in the
        // next game would prove nothing.
        gm.setFrameHook(&recordingHook);
    }
    mv::HeadlessGame next;
    EXPECT_EQ(mv::GameManager::getInstance().getFrameHook(), nullptr) << "the last game's hook is gone";
    next.runFrames(1);
    EXPECT_EQ(hookSteps.size(), 3u);
}

TEST(GameLogicHooksTest, ClearingTheWorldDestroysWhatWasThereAndKeepsWhatIsMadeAfter) {
    mv::HeadlessGame game;
    mv::WorldManager& world = mv::WorldManager::getInstance();
    std::vector<Probe*> old;
    for (int i = 0; i < 5; ++i)
        old.push_back(new Probe);
    // Already queued when the world is cleared, so one of the five is asked to go twice.
    world.queueDeletion(old[2]);
    // Stays null until old[4]'s onDestroy runs. The callback holds a reference to this local, so
    // the frame that deletes old[4] must run inside this test.
    Probe* replacement = nullptr;
    // A destructor that makes an object, as a self-replacing object does, is still obeyed.
    old[4]->onDestroy = [&] { replacement = new Probe; };

    world.clearWorld();
    // Made after clearWorld but before the frame that carries out the deletions, so the clearing
    // must pick its objects when called, not when they are deleted.
    auto* fresh = new Probe;
    for (Probe* probe : old)
        EXPECT_TRUE(world.isQueuedForDeletion(probe));
    EXPECT_FALSE(world.isQueuedForDeletion(fresh));
    game.runFrames(1);
    ASSERT_NE(replacement, nullptr);
    const mv::ObjectArray objects = world.getObjects();
    EXPECT_EQ(objects.getCount(), 2);
    EXPECT_TRUE(objects.contains(fresh));
    EXPECT_TRUE(objects.contains(replacement));
    // The replacement may be made where an old object was freed (Windows' allocator does so).
    for (Probe* probe : old) {
        // The old pointers dangle by now. They are only compared as addresses, never followed.
        if (probe != replacement) {
            EXPECT_FALSE(objects.contains(probe));
        }
    }
}

TEST(GameLogicHooksTest, APlainObjectHearsEventsThroughTheHandlerAttachedToIt) {
    mv::HeadlessGame game;
    auto* plain = new mv::Object;
    EXPECT_EQ(plain->getEventHandler(), nullptr);
    const mv::EventStep step(4);
    EXPECT_EQ(plain->handleEvent(&step), 0) << "no handler: nothing handled";

    plain->setEventHandler([](mv::Object* self, const mv::Event* event) {
        if (event->getType() != mv::STEP_EVENT_TYPE)
            return 0;
        self->setPosition(self->getPosition() + Vec2(1, 0));
        return 1;
    });
    EXPECT_EQ(plain->handleEvent(&step), 1);
    EXPECT_EQ(plain->getPosition(), Vec2(1, 0));
    // Through the world's broadcast, as every event goes.
    game.runFrames(3);
    // One step from the direct call above and one from each of the three frames: 1 + 3 = 4.
    EXPECT_EQ(plain->getPosition(), Vec2(4, 0));

    // A subclass that overrides handleEvent is not passed over by the handler.
    Probe probe;
    probe.setEventHandler([](mv::Object*, const mv::Event*) { return 7; });
    // The virtual call ends in Probe's own override, which returns 0; the qualified call below
    // skips it and reaches the attached handler's 7.
    EXPECT_EQ(probe.handleEvent(&step), 0);
    EXPECT_EQ(probe.Object::handleEvent(&step), 7);
}

TEST(GameLogicHooksTest, AKeyPressedThisFrameIsSeenOnceEvenWhenReleasedInIt) {
    mv::HeadlessGame game;
    mv::InputManager& input = mv::InputManager::getInstance();
    struct Frame {
        const char* what;
        std::function<void()> play;
        bool pressed;
        bool down;
    };
    // The rows are one continuous story, since key state carries over: "held" and "released" only
    // make sense after "a press". In the tap, press and release both come before the frame, so the
    // key counts as pressed but is no longer down.
    const Frame frames[] = {
        {"a tap", [&] { game.tapKey(mv::Keyboard::R); }, true, false},
        {"the frame after", [] {}, false, false},
        {"a press", [&] { game.pressKey(mv::Keyboard::R); }, true, true},
        {"held", [] {}, false, true},
        {"released", [&] { game.releaseKey(mv::Keyboard::R); }, false, false},
    };
    for (const Frame& frame : frames) {
        frame.play();
        game.runFrames(1);
        EXPECT_EQ(input.wasKeyPressed(mv::Keyboard::R), frame.pressed) << frame.what;
        EXPECT_EQ(input.isKeyDown(mv::Keyboard::R), frame.down) << frame.what;
        EXPECT_FALSE(input.wasKeyPressed(mv::Keyboard::S));
    }
    EXPECT_FALSE(input.wasKeyPressed(mv::Keyboard::UNDEFINED_KEY));
}
