/*
 * Checks the helpers that the world calls beside its objects: when they hear events and draw, when
 * adding one is refused, and how one is let go. Probes and hands write into one shared journal, so
 * a single comparison proves both who was called and in what order. The fixture starts the engine
 * before each test, and the world it refers to is a singleton. The hands belong to the tests, not
 * to the world.
 */
#include <morvane/app/GameManager.h>
#include <morvane/core/Constants.h>
#include <morvane/world/EventStep.h>
#include <morvane/world/EventView.h>
#include <morvane/world/Stagehand.h>
#include <morvane/world/ViewObject.h>
#include <morvane/world/WorldManager.h>

#include "TestFiles.h"
#include "WorldTestObjects.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

// A stagehand that writes down, in a list shared with the probes, each event it hears and each
// time it draws.
class Hand : public mv::Stagehand {
public:
    // The journal is held by reference, so it must outlive the hand; the fixture's journal does,
    // as the tests' hands are gone before the fixture is.
    Hand(std::vector<std::string>& journal, std::string name) : m_journal(journal), m_name(std::move(name)) {}

    int handleEvent(const mv::Event* event) override {
        // Written before the callback runs, so the entry stands whatever the callback then
        // destroys.
        m_journal.push_back(m_name + " hears " + event->getType());
        if (onEvent)
            onEvent();
        // Not 0, so that a broadcast which counted the hands' answers would show it in its result.
        return 1;
    }
    int draw() override {
        m_journal.push_back(m_name + " draws");
        return 0;
    }

    std::function<void()> onEvent;

private:
    std::vector<std::string>& m_journal;
    std::string m_name;
};

class StagehandTest : public testing::Test {
protected:
    void SetUp() override { mv::GameManager::getInstance().startUp(); }

    Probe* probe(const std::string& name, int layer) {
        auto* p = new Probe;
        p->setLayer(layer);
        // The name is copied into the callback, as the parameter is gone by the time an event
        // comes; the journal is reached through the fixture.
        p->onEvent = [this, name](const mv::Event* event) { journal.push_back(name + " hears " + event->getType()); };
        p->onDraw = [this, name] { journal.push_back(name + " draws"); };
        return p;
    }

    mv::WorldManager& world = mv::WorldManager::getInstance();
    std::vector<std::string> journal;
};

} // namespace

TEST_F(StagehandTest, HearsEveryBroadcastAfterTheObjectsAndDrawsOverTheFrontLayer) {
    // The front probe is made first and the back one last: events follow the order of making,
    // drawing follows the layers, and the journal tells the two apart.
    probe("front", 4);
    Hand first(journal, "first hand");
    Hand second(journal, "second hand");
    ASSERT_EQ(world.addStagehand(&first), 0);
    ASSERT_EQ(world.addStagehand(&second), 0);
    probe("back", 1);
    // The third object in the count below; it writes nothing in the journal.
    mv::ViewObject counter;

    const mv::EventStep step(3);
    // The count is the objects' alone: the two probes answer 0 and the counter ignores a step.
    EXPECT_EQ(world.broadcastEvent(&step), 0);
    world.drawWorld();
    EXPECT_EQ(journal, (std::vector<std::string>{"front hears STEP_EVENT", "back hears STEP_EVENT",
                                                 "first hand hears STEP_EVENT", "second hand hears STEP_EVENT",
                                                 "back draws", "front draws", "first hand draws", "second hand draws"}));
    // The world's objects are what the game made, and nothing else.
    EXPECT_EQ(world.getObjects().getCount(), 3);
    EXPECT_TRUE(world.hasStagehand(&first));
}

TEST_F(StagehandTest, AddingIsRefusedWithOneLineForNullTwiceOrPastTheRoom) {
    struct Case {
        const char* name;
        const char* line;
    };
    std::vector<std::unique_ptr<Hand>> hands;
    for (int i = 0; i < mv::STAGEHAND_CAPACITY; ++i) {
        hands.emplace_back(new Hand(journal, "hand"));
        ASSERT_EQ(world.addStagehand(hands.back().get()), 0);
    }
    Hand oneTooMany(journal, "one too many");
    const Case cases[] = {
        {"null", "WorldManager::addStagehand(): Refused: no stagehand given (room for 16)."},
        {"twice", "WorldManager::addStagehand(): Refused: added already (room for 16)."},
        {"full", "WorldManager::addStagehand(): Refused: no room left (room for 16)."},
    };
    // The world is full by now, so the first two lines also show that a null or repeated stagehand
    // is named as such before the lack of room is.
    EXPECT_EQ(world.addStagehand(nullptr), -1);
    EXPECT_EQ(world.addStagehand(hands.front().get()), -1);
    EXPECT_EQ(world.addStagehand(&oneTooMany), -1);
    for (const Case& c : cases)
        EXPECT_EQ(testfiles::logCount(c.line), 1) << c.name;
    EXPECT_FALSE(world.hasStagehand(&oneTooMany));
    EXPECT_FALSE(world.hasStagehand(nullptr));
}

TEST_F(StagehandTest, ATakenOutHandHearsNothingMoreEvenInTheSameBroadcast) {
    auto* leaving = new Hand(journal, "leaving");
    Hand staying(journal, "staying");
    world.addStagehand(&staying);
    world.addStagehand(leaving);
    // The first hand destroys the second during the broadcast, as a game ending its helper would.
    staying.onEvent = [&leaving] {
        // The world must not touch this hand again, although the broadcast that would have reached
        // it next is still running.
        delete leaving;
        leaving = nullptr;
    };
    const mv::EventView view("Points", 1);
    world.broadcastEvent(&view);
    world.drawWorld();
    EXPECT_EQ(journal, (std::vector<std::string>{"staying hears mv::view", "staying draws"}));
    staying.onEvent = nullptr;

    // Shutting the world down lets go of the stagehands; the game still owns them.
    world.shutDown();
    EXPECT_FALSE(world.hasStagehand(&staying));
    world.startUp();
    // An answer of 0 rather than "added already" shows that the world forgot the hand when it shut
    // down.
    EXPECT_EQ(world.addStagehand(&staying), 0);
}
