#include <morvane/app/GameManager.h>
#include <morvane/world/Object.h>
#include <morvane/world/ObjectArray.h>
#include <morvane/world/WorldManager.h>

#include "world/WorldState.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <vector>

using mv::Object;
using mv::Rect;
using mv::Vec2;

namespace {

// What a collision search must find, by its definition: every other tangible object of the list,
// in list order, whose box at its position overlaps the mover's box at the target.
std::vector<Object*> byDefinition(const Object* mover, Vec2 where) {
    std::vector<Object*> found;
    const mv::ObjectArray objects = mv::WorldManager::getInstance().getObjects();
    const Rect moverBox = mv::rectAtPosition(mover, where);
    for (int i = 0; i < objects.getCount(); ++i) {
        Object* other = objects[i];
        if (other != mover && other->getCollisionMode() != mv::INTANGIBLE
            && mv::rectsOverlap(moverBox, mv::rectAtPosition(other, other->getPosition())))
            found.push_back(other);
    }
    return found;
}

std::vector<Object*> bySearch(const Object* mover, Vec2 where) {
    const mv::ObjectArray found = mv::WorldManager::getInstance().findCollisions(mover, where);
    std::vector<Object*> list;
    for (int i = 0; i < found.getCount(); ++i)
        list.push_back(found[i]);
    return list;
}

class Drifter : public Object {
public:
    int draw() override { return 0; }
};

class CollisionSearchTest : public testing::Test {
protected:
    void SetUp() override { mv::GameManager::getInstance().startUp(); }

    // Any float at all, now and then: not a number, infinite, at the ends of the float range,
    // past what an int or a long long holds.
    float extreme() {
        const float values[] = {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                                -std::numeric_limits<float>::infinity(), 3e38f, -3e38f,
                                std::numeric_limits<float>::max(), 7.4e19f, -7.4e19f, 3e9f, 1e7f, -1e7f};
        return values[pick(static_cast<int>(sizeof values / sizeof values[0]))];
    }

    float coordinate() {
        // Whole and half cells often, so that edges land exactly on each other and on the
        // index's square borders; now and then far away, or not a number at all. Crowded
        // objects stay within a few cells of one spot that lies on square corners.
        if (crowded)
            return pick(30) == 0 ? extreme() : static_cast<float>(pick(9)) * 0.5f + 38.0f;
        switch (pick(12)) {
            case 0: return extreme();
            case 1: return 1e7f * (pick(2) ? 1.0f : -1.0f);
            case 2: return static_cast<float>(pick(21)) * 8.0f - 16.0f;
            case 3: return static_cast<float>(pick(400)) * 0.5f - 20.0f;
            default: return std::uniform_real_distribution<float>(-20, 180)(random);
        }
    }

    Rect box() {
        switch (pick(crowded ? 40 : 10)) {
            case 0: return Rect();
            case 1: return Rect(Vec2(-100, -100), 200, 200);
            case 2: return Rect(Vec2(-0.5f, -0.5f), std::numeric_limits<float>::infinity(), 1);
            // About 7.4e19 cells wide: more squares than a long long counts.
            case 3: return Rect(Vec2(-3.7e19f, -1), 7.4e19f, 2);
            case 4: return Rect(Vec2(extreme(), extreme()), extreme(), extreme());
            case 5: return Rect(Vec2(1, 1), -3, -2);
            default: {
                const float width = static_cast<float>(pick(crowded ? 6 : 30));
                const float height = static_cast<float>(pick(crowded ? 4 : 10));
                return Rect(Vec2(-width / 2, -height / 2), width, height);
            }
        }
    }

    Vec2 velocity() {
        if (pick(20) == 0)
            return Vec2(pick(2) ? extreme() : 1e30f, pick(2) ? extreme() : 0.0f);
        return Vec2(static_cast<float>(pick(5)) - 2, static_cast<float>(pick(5)) - 2);
    }

    void reshape(Object* object) {
        object->setPosition(Vec2(coordinate(), coordinate()));
        object->setBounds(box());
        object->setCollisionMode(static_cast<mv::CollisionMode>(pick(3)));
        object->setVelocity(velocity());
    }

    // Objects changed in every way, destroyed, created and moved by the world, with the search
    // checked against its definition after every round. `crowdedShare` in 100 of them stay
    // crowded together at one spot.
    void checkThroughEveryKindOfChange(int count, int crowdedShare) {
        mv::WorldManager& world = mv::WorldManager::getInstance();
        std::vector<Object*> objects;
        for (int i = 0; i < count; ++i)
            objects.push_back(make(i, count, crowdedShare));
        for (int round = 0; round < 60; ++round) {
            // A few rounds on the plain scan, and back to an index built afresh from the list.
            if (round == 20 || round == 25)
                mv::worldState().setSearchMode(round == 20 ? mv::BY_SCAN : mv::BY_INDEX);
            for (int change = 0; change < 40; ++change) {
                const std::size_t at = static_cast<std::size_t>(pick(count));
                crowded = 100 * static_cast<int>(at) < crowdedShare * count;
                Object* object = objects[at];
                switch (pick(4)) {
                    case 0: object->setPosition(Vec2(coordinate(), coordinate())); break;
                    case 1: object->setBounds(box()); break;
                    case 2: object->setCollisionMode(static_cast<mv::CollisionMode>(pick(3))); break;
                    default: world.moveTo(object, Vec2(coordinate(), coordinate())); break;
                }
            }
            for (int replaced = 0; replaced < 5; ++replaced) {
                const std::size_t at = static_cast<std::size_t>(pick(count));
                world.queueDeletion(objects[at]);
                objects[at] = make(static_cast<int>(at), count, crowdedShare);
            }
            world.updateWorld();

            for (int query = 0; query < 50; ++query) {
                const std::size_t at = static_cast<std::size_t>(pick(count));
                crowded = 100 * static_cast<int>(at) < crowdedShare * count;
                const Object* mover = objects[at];
                const Vec2 where = pick(4) == 0 ? mover->getPosition() : Vec2(coordinate(), coordinate());
                ASSERT_EQ(bySearch(mover, where), byDefinition(mover, where)) << "round " << round << ", query " << query;
            }
        }
        world.shutDown();
    }

    Object* make(int at, int count, int crowdedShare) {
        crowded = 100 * at < crowdedShare * count;
        Object* object = new Drifter;
        reshape(object);
        return object;
    }

    int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); }

    std::mt19937 random{20261231};
    bool crowded = false;
};

} // namespace

TEST_F(CollisionSearchTest, FindsWhatTheDefinitionFindsThroughEveryKindOfChange) {
    checkThroughEveryKindOfChange(300, 0);
}

TEST_F(CollisionSearchTest, FindsWhatTheDefinitionFindsWhenObjectsCrowdTogether) {
    // All at one spot, most of them there (so that searches read the list instead), and a
    // cluster in a spread world (so that crowded buckets are merged in order).
    for (const int crowdedShare : {100, 60, 10}) {
        SCOPED_TRACE(crowdedShare);
        checkThroughEveryKindOfChange(300, crowdedShare);
    }
}

TEST_F(CollisionSearchTest, ACrowdThatDispersesIsStillFoundInListOrder) {
    // A crowd so large that searches near it read the list; its members shuffle about in the
    // reverse of list order, then most of them leave, and the few left are searched for again.
    mv::WorldManager& world = mv::WorldManager::getInstance();
    std::vector<Object*> crowd;
    for (int i = 0; i < 60; ++i) {
        crowd.push_back(new Drifter);
        crowd.back()->setBounds(Rect(Vec2(-1, -1), 2, 2));
        crowd.back()->setPosition(Vec2(40, 20));
    }
    for (int i = 0; i < 40; ++i) {
        Object* other = new Drifter;
        other->setBounds(Rect(Vec2(-1, -1), 2, 2));
        other->setPosition(Vec2(static_cast<float>(4 * i), 40));
    }
    for (int round = 0; round < 4; ++round)
        for (auto it = crowd.rbegin(); it != crowd.rend(); ++it)
            (*it)->setPosition(Vec2(round % 2 ? 41.5f : 38.5f, 20));
    for (std::size_t i = 10; i < crowd.size(); ++i)
        crowd[i]->setPosition(Vec2(static_cast<float>(3 * i), 5));
    for (std::size_t i = 0; i < 10; ++i)
        for (const Vec2 where : {Vec2(40, 20), Vec2(38.5f, 20), crowd[i]->getPosition()})
            ASSERT_EQ(bySearch(crowd[i], where), byDefinition(crowd[i], where)) << i;
    world.shutDown();
}

TEST_F(CollisionSearchTest, HugeAndNonFiniteGeometryGivesTheOverlapRulesAnswer) {
    // Each once on its own, so that a hang or an overflow points at its case.
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const struct {
        const char* name;
        Vec2 position;
        Rect box;
    } cases[] = {
        {"a box about 7.4e19 cells wide", Vec2(10, 10), Rect(Vec2(-3.7e19f, -1), 7.4e19f, 2)},
        {"a position past the int range", Vec2(3e9f, -3e9f), Rect(Vec2(-1, -1), 2, 2)},
        {"a position near the float maximum", Vec2(3e38f, 3e38f), Rect(Vec2(-1, -1), 2, 2)},
        {"a box whose far edge overflows", Vec2(3e38f, 0), Rect(Vec2(0, 0), 3e38f, 1)},
        {"an infinite position", Vec2(-inf, inf), Rect(Vec2(-1, -1), 2, 2)},
        {"a position not a number", Vec2(nan, 10), Rect(Vec2(-1, -1), 2, 2)},
        {"a box not a number", Vec2(10, 10), Rect(Vec2(nan, 0), 2, nan)},
        {"a box wider than the world, backwards", Vec2(10, 10), Rect(Vec2(1e20f, 1e20f), -2e20f, -2e20f)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Drifter near;
        near.setBounds(Rect(Vec2(-2, -2), 4, 4));
        near.setPosition(Vec2(10, 10));
        Drifter odd;
        odd.setBounds(c.box);
        odd.setPosition(c.position);
        odd.setCollisionMode(mv::PASSABLE);
        for (const Object* mover : {static_cast<const Object*>(&near), static_cast<const Object*>(&odd)})
            for (const Vec2 where : {Vec2(10, 10), c.position, Vec2(3e38f, 3e38f)})
                EXPECT_EQ(bySearch(mover, where), byDefinition(mover, where));
        // Moved by the world at a velocity of any size.
        for (const Vec2 velocity : {Vec2(1e30f, 1e30f), Vec2(-inf, 0), Vec2(nan, 1)}) {
            odd.setVelocity(velocity);
            mv::WorldManager::getInstance().updateWorld();
            EXPECT_EQ(bySearch(&near, near.getPosition()), byDefinition(&near, near.getPosition()));
        }
    }
}

TEST_F(CollisionSearchTest, EdgesOnTheIndexSquareBordersStillTouch) {
    // Boxes meeting exactly at x = 16 and y = 8, multiples of any power-of-two square size.
    Drifter left;
    left.setBounds(Rect(Vec2(0, 0), 16, 8));
    Drifter right;
    right.setPosition(Vec2(16, 8));
    EXPECT_EQ(bySearch(&right, Vec2(16, 8)), std::vector<Object*>{&left});
    EXPECT_EQ(bySearch(&left, Vec2(0, 0)), std::vector<Object*>{&right});
}
