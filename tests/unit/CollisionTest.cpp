/*
 * Checks how the world resolves a move: which pairs of collision modes produce events, when the
 * move is refused, who hears of it in which order, and when leaving the world is announced. The
 * probes a test makes write what they receive into one shared journal, so the order of deliveries
 * between different receivers can be compared. Tests move probes directly with moveTo or through
 * updateWorld, then compare the return value, the position and the journal. The managers are
 * singletons, so the fixture starts the game before each test body.
 */
#include <morvane/core/Constants.h>
#include <morvane/app/GameManager.h>
#include <morvane/world/WorldManager.h>
#include "WorldTestObjects.h"

#include <gtest/gtest.h>

using mv::Vec2;

namespace {

class CollisionTest : public testing::Test {
protected:
    void SetUp() override { mv::GameManager::getInstance().startUp(); }

    // A 2 x 2 box centred on the position.
    Probe* make(Vec2 position, mv::CollisionMode mode) {
        Probe* p = new Probe(&journal);
        p->setSize(2, 2);
        p->setPosition(position);
        p->setCollisionMode(mode);
        return p;
    }

    // Keeps the journal's order, so an index in the result tells who heard first. Deliveries of
    // other types, such as out events, are dropped.
    std::vector<Delivery> collisions() const {
        std::vector<Delivery> only;
        for (const Delivery& d : journal)
            if (d.type == mv::COLLISION_EVENT_TYPE)
                only.push_back(d);
        return only;
    }

    mv::WorldManager& world = mv::WorldManager::getInstance();
    std::vector<Delivery> journal;
};

// The first two fields are the input. The last two are what moveTo must do: deliver a pair of
// collision events, and return -1 with the mover left in place.
struct ModeCase {
    mv::CollisionMode mover;
    mv::CollisionMode other;
    bool events;
    bool refused;
};

const char* modeName(mv::CollisionMode mode) {
    switch (mode) {
        case mv::BLOCKING: return "BLOCKING";
        case mv::PASSABLE: return "PASSABLE";
        default: return "INTANGIBLE";
    }
}

} // namespace

TEST_F(CollisionTest, ModePairsDecideEventsAndRefusal) {
    // All nine ordered pairs of the three modes. BLOCKING into BLOCKING alone refuses the move,
    // and INTANGIBLE on either side silences the events.
    const ModeCase cases[] = {
        {mv::BLOCKING, mv::BLOCKING, true, true},
        {mv::BLOCKING, mv::PASSABLE, true, false},
        {mv::PASSABLE, mv::BLOCKING, true, false},
        {mv::PASSABLE, mv::PASSABLE, true, false},
        {mv::BLOCKING, mv::INTANGIBLE, false, false},
        {mv::PASSABLE, mv::INTANGIBLE, false, false},
        {mv::INTANGIBLE, mv::BLOCKING, false, false},
        {mv::INTANGIBLE, mv::PASSABLE, false, false},
        {mv::INTANGIBLE, mv::INTANGIBLE, false, false},
    };
    for (const ModeCase& c : cases) {
        SCOPED_TRACE(std::string(modeName(c.mover)) + " into " + modeName(c.other));
        // The journal outlives a row, so without this the count of 2 below would include earlier
        // rows.
        journal.clear();
        Probe* mover = make(Vec2(10, 10), c.mover);
        Probe* other = make(Vec2(13, 10), c.other);
        // At x = 11.5 the mover's box spans 10.5 to 12.5 and the other's spans 12 to 14, so they
        // overlap. At the start the mover reaches just to 11 and is clear.
        const Vec2 target(11.5f, 10);
        const int result = world.moveTo(mover, target);
        EXPECT_EQ(result, c.refused ? -1 : 0);
        EXPECT_EQ(mover->getPosition(), c.refused ? Vec2(10, 10) : target);
        const std::vector<Delivery> events = collisions();
        if (c.events) {
            ASSERT_EQ(events.size(), 2u);
            EXPECT_EQ(events[0].receiver, mover) << "the mover hears first";
            EXPECT_EQ(events[1].receiver, other);
            for (const Delivery& d : events) {
                EXPECT_EQ(d.moving, mover);
                EXPECT_EQ(d.hit, other);
                EXPECT_EQ(d.position, target);
            }
        } else {
            EXPECT_TRUE(events.empty());
        }
        // Each row reuses the same two places, so probes left standing would join the next row's
        // collisions.
        delete mover;
        delete other;
    }
}

TEST_F(CollisionTest, ARefusedMoveRepeatsItsEventsEveryFrame) {
    Probe* mover = make(Vec2(10, 10), mv::BLOCKING);
    mover->setVelocity(Vec2(1, 0));
    Probe* wall = make(Vec2(14, 10), mv::BLOCKING);
    // The first update moves the box to 10 to 12, one cell short of the wall's left edge at 13.
    // The next step would touch that edge, so the second, third and fourth updates are each
    // refused, and the wall counts 3 events.
    world.updateWorld();
    world.updateWorld();
    EXPECT_EQ(mover->getPosition(), Vec2(11, 10)) << "first move stops short of the wall";
    world.updateWorld();
    world.updateWorld();
    EXPECT_EQ(mover->getPosition(), Vec2(11, 10));
    EXPECT_EQ(wall->count(mv::COLLISION_EVENT_TYPE), 3);
    EXPECT_EQ(mover->getSpeed(), 1) << "a refusal leaves the velocity alone";
}

TEST_F(CollisionTest, EveryContactIsHeardEvenAfterTheMoveIsRefused) {
    Probe* mover = make(Vec2(10, 10), mv::BLOCKING);
    Probe* passable = make(Vec2(12, 9), mv::PASSABLE);
    Probe* blocking = make(Vec2(12, 11), mv::BLOCKING);
    // At the target the mover's box overlaps both others. The passable one was made first and its
    // pair of events comes first; the blocking one then refuses the move without cutting any
    // delivery short.
    EXPECT_EQ(world.moveTo(mover, Vec2(11, 10)), -1);
    const std::vector<Delivery> events = collisions();
    ASSERT_EQ(events.size(), 4u);
    EXPECT_EQ(events[0].receiver, mover);
    EXPECT_EQ(events[1].receiver, passable);
    EXPECT_EQ(events[2].receiver, mover);
    EXPECT_EQ(events[3].receiver, blocking);
}

TEST_F(CollisionTest, TheRefusalIsReadAfterBothHandlers) {
    Probe* mover = make(Vec2(10, 10), mv::BLOCKING);
    Probe* door = make(Vec2(12, 10), mv::BLOCKING);
    // The handler runs inside moveTo. The door is no longer BLOCKING by the time the refusal is
    // decided, so the same move succeeds.
    door->onEvent = [&](const mv::Event*) { door->setCollisionMode(mv::PASSABLE); };
    EXPECT_EQ(world.moveTo(mover, Vec2(11, 10)), 0);

    Probe* ghost = make(Vec2(30, 10), mv::BLOCKING);
    Probe* wall = make(Vec2(32, 10), mv::BLOCKING);
    // Here the mover changes its own mode, and it hears before the wall does. The wall must still
    // get its event although the mover is intangible by then.
    ghost->onEvent = [&](const mv::Event*) { ghost->setCollisionMode(mv::INTANGIBLE); };
    EXPECT_EQ(world.moveTo(ghost, Vec2(31, 10)), 0);
    EXPECT_EQ(wall->count(mv::COLLISION_EVENT_TYPE), 1);
}

TEST_F(CollisionTest, TouchingEdgesAndPointsCollide) {
    Probe* mover = make(Vec2(10, 10), mv::PASSABLE);
    Probe* edge = make(Vec2(14, 10), mv::PASSABLE);
    Probe* point = new Probe(&journal);
    point->setPosition(Vec2(20, 11));
    point->setCollisionMode(mv::PASSABLE);
    world.moveTo(mover, Vec2(12, 10));
    EXPECT_EQ(edge->count(mv::COLLISION_EVENT_TYPE), 1) << "box edges at x = 13 meet";
    // The mover now spans x 11 to 13 and the edge probe 13 to 15, both down to y = 11, so this
    // point lies on a corner of each. Counts add up over the test because the journal is not
    // cleared.
    world.moveTo(point, Vec2(13, 11));
    EXPECT_EQ(point->count(mv::COLLISION_EVENT_TYPE), 2) << "a point on two box edges touches both";
    world.moveTo(point, Vec2(13.5f, 11));
    EXPECT_EQ(point->count(mv::COLLISION_EVENT_TYPE), 3) << "a point inside a box touches it";
    world.moveTo(point, Vec2(20, 20));
    EXPECT_EQ(point->count(mv::COLLISION_EVENT_TYPE), 3);
}

TEST_F(CollisionTest, FindCollisionsIsPureAndSkipsIntangibles) {
    Probe* mover = make(Vec2(10, 10), mv::INTANGIBLE);
    Probe* a = make(Vec2(11, 10), mv::BLOCKING);
    make(Vec2(11, 11), mv::INTANGIBLE);
    Probe* c = make(Vec2(9, 10), mv::PASSABLE);
    // The mover's own mode does not matter to the query, and the mover is not in its own result.
    // The expected order is the order in which the probes were made.
    const mv::ObjectArray found = world.findCollisions(mover, Vec2(10, 10));
    ASSERT_EQ(found.getCount(), 2);
    EXPECT_EQ(found[0], a);
    EXPECT_EQ(found[1], c);
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(mover->getPosition(), Vec2(10, 10));
}

TEST_F(CollisionTest, LeavingTheWorldSendsOneOutEvent) {
    // A 2-wide box straddling the right edge (x = 160), moving right one cell at a time.
    Probe* leaver = make(Vec2(159.5f, 10), mv::BLOCKING);
    world.moveTo(leaver, Vec2(160.5f, 10));
    EXPECT_EQ(leaver->count(mv::OUT_EVENT_TYPE), 0) << "still touching the edge";
    // The box now spans 160.5 to 162.5, wholly past the edge at 160. One step earlier it began at
    // 159.5 and still counted as inside.
    world.moveTo(leaver, Vec2(161.5f, 10));
    EXPECT_EQ(leaver->count(mv::OUT_EVENT_TYPE), 1);
    world.moveTo(leaver, Vec2(170, 10));
    world.moveTo(leaver, Vec2(159.5f, 10));
    EXPECT_EQ(leaver->count(mv::OUT_EVENT_TYPE), 1) << "moves that start outside send none";
}

TEST_F(CollisionTest, TheOutHandlerSeesTheNewPosition) {
    Probe* leaver = make(Vec2(1, 10), mv::PASSABLE);
    Vec2 seen;
    leaver->onEvent = [&](const mv::Event* event) {
        if (event->getType() == mv::OUT_EVENT_TYPE)
            seen = leaver->getPosition();
    };
    world.moveTo(leaver, Vec2(-5, 10));
    EXPECT_EQ(seen, Vec2(-5, 10));
}

TEST_F(CollisionTest, ARefusedMoveSendsNoOutEvent) {
    Probe* leaver = make(Vec2(159, 10), mv::BLOCKING);
    make(Vec2(165, 10), mv::BLOCKING);
    // The target lies outside the world, but a blocking probe stands there too. The refusal wins,
    // so the leaver never counts as having left.
    EXPECT_EQ(world.moveTo(leaver, Vec2(165, 10)), -1);
    EXPECT_EQ(leaver->count(mv::OUT_EVENT_TYPE), 0);
    EXPECT_EQ(leaver->getPosition(), Vec2(159, 10));
}

TEST_F(CollisionTest, HandlersMayMoveOthersAndMarkObjectsDuringAMove) {
    Probe* mover = make(Vec2(10, 10), mv::PASSABLE);
    Probe* pusher = make(Vec2(12, 10), mv::PASSABLE);
    Probe* bystander = make(Vec2(40, 10), mv::PASSABLE);
    pusher->onEvent = [&](const mv::Event* event) {
        if (event->getType() != mv::COLLISION_EVENT_TYPE)
            return;
        // A second moveTo runs while the outer one is still delivering events, and both must
        // complete.
        world.moveTo(bystander, Vec2(41, 10));
        world.queueDeletion(pusher);
    };
    EXPECT_EQ(world.moveTo(mover, Vec2(11, 10)), 0);
    EXPECT_EQ(bystander->getPosition(), Vec2(41, 10));
    EXPECT_TRUE(world.getObjects().contains(pusher)) << "marked objects live until the next update";
    world.updateWorld();
    EXPECT_FALSE(world.getObjects().contains(pusher));
}
