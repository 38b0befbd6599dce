#include <morvane/core/GameManager.h>
#include <morvane/world/Object.h>
#include <morvane/world/ObjectArray.h>
#include <morvane/world/WorldManager.h>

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

    float coordinate() {
        // Whole and half cells often, so that edges land exactly on each other and on the
        // index's square borders; now and then far away, or not a number at all.
        switch (pick(12)) {
            case 0: return std::numeric_limits<float>::quiet_NaN();
            case 1: return 1e7f * (pick(2) ? 1.0f : -1.0f);
            case 2: return static_cast<float>(pick(21)) * 8.0f - 16.0f;
            case 3: return static_cast<float>(pick(400)) * 0.5f - 20.0f;
            default: return std::uniform_real_distribution<float>(-20, 180)(random);
        }
    }

    Rect box() {
        switch (pick(8)) {
            case 0: return Rect();
            case 1: return Rect(Vec2(-100, -100), 200, 200);
            case 2: return Rect(Vec2(-0.5f, -0.5f), std::numeric_limits<float>::infinity(), 1);
            default: {
                const float width = static_cast<float>(pick(30));
                const float height = static_cast<float>(pick(10));
                return Rect(Vec2(-width / 2, -height / 2), width, height);
            }
        }
    }

    void reshape(Object* object) {
        object->setPosition(Vec2(coordinate(), coordinate()));
        object->setBounds(box());
        object->setCollisionMode(static_cast<mv::CollisionMode>(pick(3)));
        object->setVelocity(Vec2(static_cast<float>(pick(5)) - 2, static_cast<float>(pick(5)) - 2));
    }

    int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); }

    std::mt19937 random{20261231};
};

} // namespace

TEST_F(CollisionSearchTest, FindsWhatTheDefinitionFindsThroughEveryKindOfChange) {
    mv::WorldManager& world = mv::WorldManager::getInstance();
    std::vector<Object*> objects;
    for (int i = 0; i < 300; ++i) {
        objects.push_back(new Drifter);
        reshape(objects.back());
    }
    for (int round = 0; round < 60; ++round) {
        // Changes of every kind: placed, resized, retyped, destroyed, created, moved by the world.
        for (int change = 0; change < 40; ++change) {
            Object* object = objects[static_cast<std::size_t>(pick(static_cast<int>(objects.size())))];
            switch (pick(4)) {
                case 0: object->setPosition(Vec2(coordinate(), coordinate())); break;
                case 1: object->setBounds(box()); break;
                case 2: object->setCollisionMode(static_cast<mv::CollisionMode>(pick(3))); break;
                default: world.moveTo(object, Vec2(coordinate(), coordinate())); break;
            }
        }
        for (int replaced = 0; replaced < 5; ++replaced) {
            const std::size_t at = static_cast<std::size_t>(pick(static_cast<int>(objects.size())));
            world.queueDeletion(objects[at]);
            objects[at] = new Drifter;
            reshape(objects[at]);
        }
        world.updateWorld();

        for (int query = 0; query < 50; ++query) {
            const Object* mover = objects[static_cast<std::size_t>(pick(static_cast<int>(objects.size())))];
            const Vec2 where = pick(4) == 0 ? mover->getPosition() : Vec2(coordinate(), coordinate());
            ASSERT_EQ(bySearch(mover, where), byDefinition(mover, where)) << "round " << round << ", query " << query;
        }
    }
    world.shutDown();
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
