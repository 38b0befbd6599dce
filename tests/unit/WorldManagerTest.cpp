#include <morvane/core/Constants.h>
#include <morvane/app/GameManager.h>
#include <morvane/core/LogManager.h>
#include <morvane/world/ViewObject.h>
#include <morvane/world/EventStep.h>
#include <morvane/world/WorldManager.h>
#include "TestFiles.h"
#include "WorldTestObjects.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

using mv::Vec2;

namespace {

class WorldManagerTest : public testing::Test {
protected:
    void SetUp() override { mv::GameManager::getInstance().startUp(); }

    bool alive(const mv::Object* object) const { return world.getObjects().contains(object); }

    mv::WorldManager& world = mv::WorldManager::getInstance();
};

} // namespace

TEST_F(WorldManagerTest, BroadcastCountsHandledEventsAndSkipsNobody) {
    Probe a(nullptr, 1);
    Probe b(nullptr, 0);
    Probe c(nullptr, 1);
    const mv::EventStep step(7);
    EXPECT_EQ(world.broadcastEvent(&step), 2);
    for (const Probe* p : {&a, &b, &c})
        EXPECT_EQ(p->received, std::vector<std::string>{mv::STEP_EVENT_TYPE});
}

TEST_F(WorldManagerTest, BroadcastGoesToTheObjectsOfItsStart) {
    std::vector<Delivery> journal;
    Probe first(&journal);
    Probe second(&journal);
    Probe* created = nullptr;
    first.onEvent = [&](const mv::Event*) {
        if (!created)
            created = new Probe(&journal);
        world.queueDeletion(&second);
    };
    const mv::EventStep step;
    world.broadcastEvent(&step);
    ASSERT_NE(created, nullptr);
    EXPECT_TRUE(created->received.empty()) << "created during the delivery";
    EXPECT_EQ(second.received.size(), 1u) << "marked during the delivery, but still live";

    // The next broadcast reaches the new object too.
    world.broadcastEvent(&step);
    EXPECT_EQ(created->received.size(), 1u);
    delete created;
}

TEST_F(WorldManagerTest, MarkedObjectsAreDestroyedOnceAtTheNextUpdate) {
    int destroyed = 0;
    Probe* object = new Probe;
    object->onDestroy = [&] { ++destroyed; };
    world.queueDeletion(object);
    world.queueDeletion(object);
    world.queueDeletion(nullptr);
    EXPECT_TRUE(alive(object));
    world.updateWorld();
    EXPECT_EQ(destroyed, 1);
    EXPECT_FALSE(alive(object));
    world.updateWorld();
    EXPECT_EQ(destroyed, 1);
}

TEST_F(WorldManagerTest, DestructorsMayMarkMoreObjectsForTheSamePass) {
    Probe* first = new Probe;
    Probe* second = new Probe;
    bool secondDestroyed = false;
    second->onDestroy = [&] { secondDestroyed = true; };
    first->onDestroy = [&] {
        world.queueDeletion(second);
        world.queueDeletion(first);
    };
    world.queueDeletion(first);
    world.updateWorld();
    EXPECT_TRUE(secondDestroyed);
    EXPECT_EQ(world.getObjects().getCount(), 0);
}

TEST_F(WorldManagerTest, AReplacementMarkedInTheSamePassIsNotLost) {
    // A destructor that makes a successor which is marked at once, possibly at the address of an
    // object this pass has already freed: the successor must still be destroyed in this pass.
    std::vector<Probe*> made;
    std::function<void()> replace;
    int generations = 0;
    replace = [&] {
        if (++generations > 4)
            return;
        Probe* next = new Probe;
        next->onDestroy = replace;
        made.push_back(next);
        world.queueDeletion(next);
    };
    for (int i = 0; i < 3; ++i) {
        Probe* p = new Probe;
        world.queueDeletion(p);
    }
    Probe* root = new Probe;
    root->onDestroy = replace;
    world.queueDeletion(root);
    world.updateWorld();
    EXPECT_EQ(generations, 5);
    EXPECT_EQ(world.getObjects().getCount(), 0);
}

TEST_F(WorldManagerTest, PartnersThatMarkEachOtherInTheirDestructorsAreDestroyedOnce) {
    // A pair that goes together: whichever goes first takes the other, and the other's destructor
    // marks the first again, which by then is destroyed.
    for (const bool bothMarked : {false, true}) {
        SCOPED_TRACE(bothMarked ? "both marked in one frame" : "one marked");
        Probe* a = new Probe;
        Probe* b = new Probe;
        int aDestroyed = 0;
        int bDestroyed = 0;
        a->onDestroy = [&] {
            ++aDestroyed;
            world.queueDeletion(b);
        };
        b->onDestroy = [&] {
            ++bDestroyed;
            world.queueDeletion(a);
        };
        world.queueDeletion(a);
        if (bothMarked)
            world.queueDeletion(b);
        world.updateWorld();
        EXPECT_EQ(aDestroyed, 1);
        EXPECT_EQ(bDestroyed, 1);
        EXPECT_EQ(world.getObjects().getCount(), 0);
        // Nothing of the pair is left marked for the next pass.
        world.updateWorld();
        EXPECT_EQ(aDestroyed, 1);
        EXPECT_EQ(bDestroyed, 1);
    }
}

TEST_F(WorldManagerTest, DeletingAMarkedObjectCancelsItsMark) {
    Probe* marked = new Probe;
    world.queueDeletion(marked);
    delete marked;
    EXPECT_FALSE(world.isQueuedForDeletion(marked));
    // Whatever is made next, perhaps at the freed address, is not destroyed by the old mark.
    std::vector<Probe*> successors;
    for (int i = 0; i < 8; ++i)
        successors.push_back(new Probe);
    world.updateWorld();
    for (Probe* successor : successors)
        EXPECT_TRUE(alive(successor));
    for (Probe* successor : successors)
        delete successor;
}

namespace {

// The passes over the objects, each with a first object that makes a request in the middle of
// it and a second that the pass still has to reach.
struct PassWithARequest {
    const char* where;
    std::function<void(Probe& asking, Probe& other, const std::function<void()>& request)> arrange;
    std::function<void()> runPass;
    // How often the pass reaches the other object after the request, when the request changes
    // nothing under the pass.
    int otherVisits;
};

std::vector<PassWithARequest> passesWithARequest() {
    mv::WorldManager& world = mv::WorldManager::getInstance();
    return {
        {"a step handler",
         [](Probe& asking, Probe&, const std::function<void()>& request) {
             asking.onEvent = [request](const mv::Event*) { request(); };
         },
         [&world] {
             const mv::EventStep step;
             world.broadcastEvent(&step);
         },
         1},
        {"a collision handler during movement",
         [](Probe& asking, Probe& other, const std::function<void()>& request) {
             asking.setSize(2, 2);
             asking.setVelocity(Vec2(1, 0));
             other.setSize(2, 2);
             other.setPosition(Vec2(1, 0));
             asking.onEvent = [request](const mv::Event* event) {
                 if (event->getType() == mv::COLLISION_EVENT_TYPE)
                     request();
             };
         },
         [&world] { world.updateWorld(); },
         1},
        {"a destructor in the deletion pass",
         [&world](Probe& asking, Probe& other, const std::function<void()>& request) {
             asking.onDestroy = request;
             world.queueDeletion(&asking);
             world.queueDeletion(&other);
         },
         [&world] { world.updateWorld(); },
         0},
        {"a drawing",
         [](Probe& asking, Probe&, const std::function<void()>& request) { asking.onDraw = request; },
         [&world] { world.drawWorld(); },
         1},
    };
}

// The two objects of such a pass, the second one's visits and destruction counted. The world
// owns them.
struct PassObjects {
    PassObjects() : asking(new Probe), other(new Probe) {
        other->onEvent = [this](const mv::Event*) { ++otherVisits; };
        other->onDraw = [this] { ++otherVisits; };
        other->onDestroy = [this] { ++otherDestroyed; };
    }
    PassObjects(const PassObjects&) = delete;
    PassObjects& operator=(const PassObjects&) = delete;

    Probe* asking;
    Probe* other;
    int otherVisits = 0;
    int otherDestroyed = 0;
};

} // namespace

TEST_F(WorldManagerTest, ShutDownInsideAPassWaitsForThePassToEnd) {
    // The object that asks comes first, so a shut-down carried out at once would free the second
    // while the pass still has it to visit.
    const std::string deferred = "WorldManager::shutDown(): Called during a pass over the objects; deferred to the end of the pass.";
    for (const PassWithARequest& pass : passesWithARequest()) {
        SCOPED_TRACE(pass.where);
        world.startUp();
        PassObjects objects;
        pass.arrange(*objects.asking, *objects.other, [&] { world.shutDown(); });
        const int logged = testfiles::logCount(deferred);
        pass.runPass();
        EXPECT_EQ(objects.otherVisits, pass.otherVisits);
        EXPECT_EQ(objects.otherDestroyed, 1);
        EXPECT_EQ(world.getObjects().getCount(), 0);
        EXPECT_FALSE(world.isStarted());
        EXPECT_EQ(testfiles::logCount(deferred), logged + 1);
    }
}

// Emptying the lists under a pass would leave both objects out of the world for good: never
// updated, drawn or destroyed again.
TEST_F(WorldManagerTest, StartUpInsideAPassIsRefused) {
    const std::string refused = "WorldManager::startUp(): Called during a pass over the objects; refused.";
    for (const PassWithARequest& pass : passesWithARequest()) {
        SCOPED_TRACE(pass.where);
        world.shutDown();
        PassObjects objects;
        int result = 0;
        pass.arrange(*objects.asking, *objects.other, [&] { result = world.startUp(); });
        const int logged = testfiles::logCount(refused);
        pass.runPass();
        EXPECT_EQ(result, -1);
        EXPECT_FALSE(world.isStarted());
        EXPECT_EQ(testfiles::logCount(refused), logged + 1);
        EXPECT_EQ(objects.otherVisits, pass.otherVisits);
        // Unless the pass destroyed it, the other object is in the world still, and the world's
        // shut-down destroys it.
        EXPECT_TRUE(objects.otherDestroyed == 1 || alive(objects.other));
        world.shutDown();
        EXPECT_EQ(objects.otherDestroyed, 1);
    }
}

TEST_F(WorldManagerTest, MarkingDuringMovementTakesEffectNextFrame) {
    mv::GameManager& game = mv::GameManager::getInstance();
    Probe* mover = new Probe;
    mover->setSize(1, 1);
    mover->setPosition(Vec2(10, 10));
    mover->setVelocity(Vec2(1, 0));
    mover->setCollisionMode(mv::PASSABLE);
    Probe* target = new Probe;
    target->setSize(1, 1);
    target->setPosition(Vec2(11, 10));
    target->onEvent = [&](const mv::Event* event) {
        if (event->getType() == mv::COLLISION_EVENT_TYPE)
            world.queueDeletion(target);
    };
    game.runFrame();
    ASSERT_EQ(target->count(mv::COLLISION_EVENT_TYPE), 1);
    EXPECT_EQ(target->draws, 1) << "marked during movement, still drawn that frame";
    bool destroyed = false;
    target->onDestroy = [&] { destroyed = true; };
    const int stepsBefore = target->count(mv::STEP_EVENT_TYPE);
    game.runFrame();
    EXPECT_TRUE(destroyed);
    EXPECT_EQ(stepsBefore, 1);
    world.queueDeletion(mover);
    world.updateWorld();
}

TEST_F(WorldManagerTest, MarkingDuringTheStepTakesEffectInThatFrame) {
    Probe* object = new Probe;
    object->setPosition(Vec2(5, 5));
    object->setVelocity(Vec2(1, 0));
    object->onEvent = [&](const mv::Event* event) {
        if (event->getType() == mv::STEP_EVENT_TYPE)
            world.queueDeletion(object);
    };
    int draws = 0;
    object->onDraw = [&] { ++draws; };
    mv::GameManager::getInstance().runFrame();
    EXPECT_FALSE(alive(object));
    EXPECT_EQ(draws, 0);
}

TEST_F(WorldManagerTest, MovementUsesTheVelocityAndSkipsStillObjects) {
    Probe still;
    still.setDirection(Vec2(1, 0));
    still.setSpeed(0);
    still.setPosition(Vec2(5, 5));
    still.setSize(2, 2);
    Probe slow;
    slow.setSize(2, 2);
    slow.setDirection(Vec2(1, 0));
    slow.setSpeed(0.5f);
    slow.setPosition(Vec2(5, 5));
    slow.setCollisionMode(mv::PASSABLE);
    world.updateWorld();
    EXPECT_EQ(still.getPosition(), Vec2(5, 5));
    EXPECT_EQ(slow.getPosition(), Vec2(5.5f, 5));
    EXPECT_EQ(still.count(mv::COLLISION_EVENT_TYPE), 1) << "hit by the slow one, which moved";
    EXPECT_EQ(slow.count(mv::COLLISION_EVENT_TYPE), 1);
}

TEST_F(WorldManagerTest, ObjectsAddedDuringMovementMoveInTheSamePass) {
    Probe* spawned = nullptr;
    Probe out;
    out.setPosition(Vec2(159.5f, 10));
    out.setVelocity(Vec2(1, 0));
    out.setCollisionMode(mv::INTANGIBLE);
    out.onEvent = [&](const mv::Event* event) {
        if (event->getType() != mv::OUT_EVENT_TYPE || spawned)
            return;
        spawned = new Probe;
        spawned->setPosition(Vec2(1, 1));
        spawned->setVelocity(Vec2(0, 2));
    };
    world.updateWorld();
    ASSERT_NE(spawned, nullptr);
    EXPECT_EQ(spawned->getPosition(), Vec2(1, 3));
    delete spawned;
}

namespace {

class Hud : public mv::ViewObject {
public:
    int draw() override {
        ++draws;
        return 0;
    }
    int draws = 0;
};

} // namespace

TEST_F(WorldManagerTest, DrawsLayersInOrderAndCullsOutsideTheView) {
    std::vector<std::string> order;
    auto probeAt = [&](const std::string& name, int layer, Vec2 position) {
        Probe* p = new Probe;
        p->setLayer(layer);
        p->setSize(2, 2);
        p->setPosition(position);
        p->onDraw = [&order, name] { order.push_back(name); };
        return p;
    };
    probeAt("front", 4, Vec2(10, 10));
    probeAt("back", 1, Vec2(10, 10));
    probeAt("layer 0", 0, Vec2(10, 10));
    probeAt("layer 5", 5, Vec2(10, 10));
    probeAt("middle", 2, Vec2(20, 10));
    probeAt("outside", 2, Vec2(-5, 10));
    probeAt("touching the edge", 3, Vec2(-1, 10));
    Probe* point = new Probe;
    point->setPosition(Vec2(160, 48));
    point->onDraw = [&order] { order.push_back("point on the corner"); };
    Hud hud;
    hud.setPosition(Vec2(-100, -100));
    world.drawWorld();
    EXPECT_EQ(order, (std::vector<std::string>{"back", "middle", "point on the corner", "touching the edge", "front"}));
    EXPECT_EQ(hud.draws, 1) << "HUD objects are drawn wherever they are";
}

namespace {

// A HUD object of its own making, not a ViewObject, that says when it is drawn.
class Badge : public Probe {
public:
    bool isHud() const override { return true; }
};

struct Drawn {
    const char* name;
    int layer;
    bool hud;
};

// Objects made in the table's order; what each drawing order expects of them.
const Drawn MIXED_LAYERS[] = {
    {"counter", 4, true},  {"bomb", 4, false},  {"fish", 2, false},   {"title", 2, true},
    {"star", 1, false},    {"shark", 4, false}, {"notice", 4, true},  {"clam", 2, false},
    {"backdrop", 1, true}, {"pearl", 3, false},
};

std::vector<std::string> drawOrder(mv::WorldManager& world) {
    std::vector<std::string> order;
    for (const Drawn& d : MIXED_LAYERS) {
        Probe* probe = d.hud ? new Badge : new Probe;
        probe->setLayer(d.layer);
        probe->setSize(2, 2);
        probe->setPosition(Vec2(10, 10));
        const std::string name = d.name;
        probe->onDraw = [&order, name] { order.push_back(name); };
    }
    world.drawWorld();
    return order;
}

} // namespace

TEST_F(WorldManagerTest, WithinALayerEveryObjectIsDrawnInListOrderHudObjectsToo) {
    EXPECT_FALSE(world.isHudDrawnLast());
    EXPECT_EQ(drawOrder(world), (std::vector<std::string>{"star", "backdrop", "fish", "title", "clam", "pearl",
                                                         "counter", "bomb", "shark", "notice"}));
}

TEST_F(WorldManagerTest, AskedToTheHudComesAfterTheRestOfItsLayer) {
    world.setHudDrawnLast(true);
    EXPECT_TRUE(world.isHudDrawnLast());
    EXPECT_EQ(drawOrder(world), (std::vector<std::string>{"star", "backdrop", "fish", "clam", "title", "pearl",
                                                         "bomb", "shark", "counter", "notice"}));
}

TEST_F(WorldManagerTest, WithTheHudDrawnLastItComesAfterEverythingElseOfItsLayerWhateverTheListOrder) {
    world.setHudDrawnLast(true);
    std::vector<std::string> order;
    auto name = [&order](Probe* probe, const std::string& text, int layer, Vec2 position) {
        probe->setLayer(layer);
        probe->setSize(2, 2);
        probe->setPosition(position);
        probe->onDraw = [&order, text] { order.push_back(text); };
    };
    // Enrolled first, as a game's counters are, and then covered by what came later.
    name(new Badge, "badge", 4, Vec2(10, 1));
    Hud counter;
    name(new Probe, "bomb over the counters", 4, Vec2(10, 1));
    name(new Badge, "badge outside the view", 4, Vec2(-50, -50));
    name(new Probe, "fish", 2, Vec2(10, 1));
    name(new Badge, "badge of the middle layer", 2, Vec2(30, 30));
    name(new Probe, "another bomb", 4, Vec2(12, 1));
    world.drawWorld();
    EXPECT_EQ(order, (std::vector<std::string>{"fish", "badge of the middle layer", "bomb over the counters",
                                               "another bomb", "badge", "badge outside the view"}));
    EXPECT_EQ(counter.draws, 1);
    EXPECT_TRUE(counter.isHud());
    EXPECT_FALSE(Probe().isHud());
}

TEST_F(WorldManagerTest, ShutDownDestroysEveryObject) {
    int destroyed = 0;
    for (int i = 0; i < 3; ++i) {
        Probe* p = new Probe;
        p->onDestroy = [&] { ++destroyed; };
    }
    world.shutDown();
    EXPECT_EQ(destroyed, 3);
    EXPECT_EQ(world.getObjects().getCount(), 0);
    EXPECT_EQ(world.startUp(), 0);
    EXPECT_EQ(world.startUp(), -1);
}

TEST(ObjectArrayTest, KeepsOrderThroughRemovalsAndIgnoresOverflow) {
    mv::ObjectArray list;
    mv::Object* a = reinterpret_cast<mv::Object*>(0x10);
    mv::Object* b = reinterpret_cast<mv::Object*>(0x20);
    mv::Object* c = reinterpret_cast<mv::Object*>(0x30);
    list.append(a);
    list.append(b);
    list.append(c);
    list.append(b);
    list.remove(b);
    ASSERT_EQ(list.getCount(), 3);
    EXPECT_EQ(list[0], a);
    EXPECT_EQ(list[1], c);
    EXPECT_EQ(list[2], b);
    list.remove(reinterpret_cast<mv::Object*>(0x40));
    EXPECT_EQ(list.getCount(), 3);

    const mv::ObjectArray copy = list;
    list.clear();
    EXPECT_EQ(list.getCount(), 0);
    EXPECT_EQ(copy.getCount(), 3);
    EXPECT_TRUE(copy.contains(c));

    for (int i = 0; i < mv::OBJECT_CAPACITY + 5; ++i)
        list.append(a);
    EXPECT_EQ(list.getCount(), mv::OBJECT_CAPACITY);
    EXPECT_TRUE(list.isFull());
}

TEST(ObjectArrayTest, RangeForVisitsTheEntriesInUseInOrder) {
    auto visited = [](const mv::ObjectArray& list) {
        std::vector<mv::Object*> seen;
        for (mv::Object* object : list)
            seen.push_back(object);
        return seen;
    };
    mv::Object* a = reinterpret_cast<mv::Object*>(0x10);
    mv::Object* b = reinterpret_cast<mv::Object*>(0x20);
    mv::Object* c = reinterpret_cast<mv::Object*>(0x30);
    mv::ObjectArray list;
    EXPECT_TRUE(visited(list).empty());
    list.append(a);
    list.append(b);
    list.append(c);
    list.remove(b);
    EXPECT_EQ(visited(list), (std::vector<mv::Object*>{a, c}));
    // The last entry's slot still holds its pointer after the removal, but it is past the end.
    list.remove(c);
    EXPECT_EQ(visited(list), std::vector<mv::Object*>{a});
    list.clear();
    EXPECT_TRUE(visited(list).empty());

    // The world's list, as a game reads it.
    mv::WorldManager::getInstance().startUp();
    mv::Object* first = new mv::Object;
    mv::Object* second = new mv::Object;
    EXPECT_EQ(visited(mv::WorldManager::getInstance().getObjects()), (std::vector<mv::Object*>{first, second}));
}

TEST_F(WorldManagerTest, AFullWorldLeavesANewObjectOutSilentlyAndSaysSoWhenAsked) {
    const mv::EventStep step;
    std::vector<std::unique_ptr<Probe>> objects;
    for (int i = 0; i < mv::OBJECT_CAPACITY - 1; ++i)
        objects.emplace_back(new Probe);
    EXPECT_FALSE(world.isFull());
    objects.emplace_back(new Probe);
    EXPECT_TRUE(world.isFull());
    const std::size_t linesBefore = testfiles::readLines(mv::LOG_FILE).size();

    // Left out: no events, no movement, no drawing, no collisions, and nothing in the log.
    auto* outsider = new Probe;
    outsider->setSize(2, 2);
    outsider->setPosition(objects.front()->getPosition());
    outsider->setVelocity(Vec2(1, 0));
    world.broadcastEvent(&step);
    world.updateWorld();
    world.drawWorld();
    EXPECT_TRUE(outsider->received.empty());
    EXPECT_EQ(outsider->draws, 0);
    EXPECT_EQ(outsider->getPosition(), objects.front()->getPosition());
    EXPECT_FALSE(world.findCollisions(objects.front().get(), objects.front()->getPosition()).contains(outsider));
    EXPECT_EQ(world.getObjects().getCount(), mv::OBJECT_CAPACITY);
    EXPECT_EQ(testfiles::readLines(mv::LOG_FILE).size(), linesBefore);

    // Marking it is the one way it goes.
    bool destroyed = false;
    outsider->onDestroy = [&destroyed] { destroyed = true; };
    world.queueDeletion(outsider);
    world.updateWorld();
    EXPECT_TRUE(destroyed);
    EXPECT_TRUE(world.isFull());
    objects.pop_back();
    EXPECT_FALSE(world.isFull());
}

// Handlers that start a pass of the same kind, level under level: each level's list must outlive
// the levels nested within it, and nesting must not run the stack out long before a game's own
// handlers would.
TEST_F(WorldManagerTest, BroadcastsAndMovesNestThousandsOfLevelsDeep) {
    constexpr int DEPTH = 5000;
    struct Case {
        const char* name;
        // Makes `nester` start the pass again from its handler, and starts the first level.
        std::function<void(Probe& nester, Probe& witness, int& depth)> nest;
    };
    const Case cases[] = {
        {"broadcast",
         [&](Probe& nester, Probe&, int& depth) {
             const mv::EventStep step;
             nester.onEvent = [&](const mv::Event*) {
                 if (depth < DEPTH) {
                     ++depth;
                     world.broadcastEvent(&step);
                     --depth;
                 }
             };
             depth = 1;
             world.broadcastEvent(&step);
         }},
        {"move",
         [&](Probe& nester, Probe& witness, int& depth) {
             nester.setPosition(Vec2(10, 10));
             witness.setPosition(Vec2(11, 10));
             nester.onEvent = [&](const mv::Event* event) {
                 if (event->getType() == mv::COLLISION_EVENT_TYPE && depth < DEPTH) {
                     ++depth;
                     world.moveTo(&nester, Vec2(10.5f, 10));
                     --depth;
                 }
             };
             depth = 1;
             world.moveTo(&nester, Vec2(10.5f, 10));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Probe nester;
        Probe witness;
        nester.setSize(1, 1);
        witness.setSize(1, 1);
        int depth = 0;
        std::vector<int> heard;
        witness.onEvent = [&](const mv::Event*) { heard.push_back(depth); };
        c.nest(nester, witness, depth);
        // The nester comes first in every list, so the deepest level reaches the witness first
        // and each level after the ones within it have ended.
        ASSERT_EQ(heard.size(), static_cast<std::size_t>(DEPTH));
        for (int i = 0; i < DEPTH; ++i)
            ASSERT_EQ(heard[static_cast<std::size_t>(i)], DEPTH - i) << "event " << i;
        nester.onEvent = nullptr;
        witness.onEvent = nullptr;
    }
}

// A level's list is the world as that level began: objects made by a level are heard by the
// levels it starts, not by itself.
TEST_F(WorldManagerTest, ANestedBroadcastReachesObjectsMadeByTheLevelAboveIt) {
    Probe outer;
    std::vector<std::unique_ptr<Probe>> made;
    int depth = 0;
    const mv::EventStep step;
    outer.onEvent = [&](const mv::Event*) {
        if (depth == 3)
            return;
        ++depth;
        made.emplace_back(new Probe);
        world.broadcastEvent(&step);
        --depth;
    };
    world.broadcastEvent(&step);
    ASSERT_EQ(made.size(), 3u);
    // Made at levels 1, 2 and 3, each heard by the levels below its own.
    EXPECT_EQ(made[0]->received.size(), 3u);
    EXPECT_EQ(made[1]->received.size(), 2u);
    EXPECT_EQ(made[2]->received.size(), 1u);
    outer.onEvent = nullptr;
}
