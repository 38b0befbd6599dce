/*
 * Checks the values an object starts with, how it splits a velocity into direction and speed, what
 * setting a sprite does to its box and animation, and how objects enter and leave the world's
 * list. Constructing an Object enrols it with the WorldManager singleton and destroying it takes
 * it out, so no test adds objects by hand. The list and the id counter are shared by the whole
 * process, so the tests destroy what they create, and the exact counts they expect hold only if
 * the world is empty when they begin.
 */
#include <morvane/core/Constants.h>
#include <morvane/core/LogManager.h>
#include <morvane/resources/ResourceManager.h>
#include <morvane/world/Object.h>
#include "TestFiles.h"
#include <morvane/world/WorldManager.h>

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <vector>

using mv::Object;
using mv::Vec2;

TEST(ObjectTest, StartsWithTheDocumentedValues) {
    // Ids run on across the process, so the test measures from a temporary's id, not from a fixed
    // number. The temporary is destroyed at the end of this statement, yet its id is not handed
    // out again.
    const int firstId = Object().getId();
    Object a;
    Object b;
    EXPECT_EQ(a.getId(), firstId + 1);
    EXPECT_EQ(b.getId(), firstId + 2);
    EXPECT_EQ(a.getType(), "undefined");
    EXPECT_EQ(a.getPosition(), Vec2(0, 0));
    EXPECT_EQ(a.getLayer(), mv::DEFAULT_LAYER);
    EXPECT_EQ(a.getDirection(), Vec2(0, 0));
    EXPECT_EQ(a.getSpeed(), 0);
    EXPECT_EQ(a.getCollisionMode(), mv::BLOCKING);
    EXPECT_FLOAT_EQ(a.getBounds().getWidth(), 0);
    EXPECT_FLOAT_EQ(a.getBounds().getHeight(), 0);
    EXPECT_EQ(a.getAnimation().getSprite(), nullptr);
    EXPECT_EQ(a.handleEvent(nullptr), 0);
}

// Squaring 1e30 overflows a float, so the length cannot come from a plain float sum of squares.
// (3e38, -3e38) is about 4.24e38 long, more than a float holds, so the speed stops at the largest
// float while the direction stays diagonal. An infinite part outweighs a finite one, giving (1, 0)
// for (inf, 5), and two infinite parts count as equal.
TEST(ObjectTest, VelocitiesOfAnySizeKeepTheirDirectionAndAFiniteSpeed) {
    const float inf = std::numeric_limits<float>::infinity();
    const float most = std::numeric_limits<float>::max();
    const float diagonal = 0.70710678f;
    const struct {
        Vec2 velocity;
        float speed;
        Vec2 direction;
    } cases[] = {
        {Vec2(1e30f, 1e30f), 1.41421356e30f, Vec2(diagonal, diagonal)},
        {Vec2(3e38f, -3e38f), most, Vec2(diagonal, -diagonal)},
        {Vec2(-most, 0), most, Vec2(-1, 0)},
        {Vec2(inf, 5), most, Vec2(1, 0)},
        {Vec2(-inf, inf), most, Vec2(-diagonal, diagonal)},
    };
    for (const auto& c : cases) {
        Object object;
        object.setVelocity(c.velocity);
        EXPECT_FLOAT_EQ(object.getSpeed(), c.speed) << c.velocity.getX() << ", " << c.velocity.getY();
        EXPECT_FLOAT_EQ(object.getDirection().getX(), c.direction.getX());
        EXPECT_FLOAT_EQ(object.getDirection().getY(), c.direction.getY());
    }
}

TEST(ObjectTest, VelocitySplitsIntoDirectionAndSpeed) {
    Object object;
    object.setVelocity(Vec2(3, 4));
    EXPECT_FLOAT_EQ(object.getSpeed(), 5);
    EXPECT_FLOAT_EQ(object.getDirection().getX(), 0.6f);
    EXPECT_FLOAT_EQ(object.getDirection().getY(), 0.8f);
    EXPECT_FLOAT_EQ(object.getVelocity().getX(), 3);
    EXPECT_FLOAT_EQ(object.getVelocity().getY(), 4);

    object.setVelocity(Vec2(0, 3));
    EXPECT_EQ(object.getDirection(), Vec2(0, 1));
    EXPECT_FLOAT_EQ(object.getSpeed(), 3);

    // A zero vector has no length to divide by, so the direction must come out as (0, 0) and not
    // as NaN.
    object.setVelocity(Vec2(0, 0));
    EXPECT_EQ(object.getDirection(), Vec2(0, 0));
    EXPECT_EQ(object.getSpeed(), 0);
}

TEST(ObjectTest, SetSpriteCentresTheBoxOnTheSprite) {
    mv::LogManager::getInstance().startUp();
    ASSERT_EQ(testfiles::loadFilledSprite("bar", 2, 3, 1), 0);
    Object object;
    // A box that is off centre and of the wrong size shows that setSprite replaces both corner and
    // size: for a 3 by 1 sprite the corner is (-3/2, -1/2).
    object.setBounds(mv::Rect(Vec2(7, 7), 9, 9));
    ASSERT_EQ(object.setSprite("bar"), 0);
    EXPECT_EQ(object.getBounds().getTopLeft(), Vec2(-1.5f, -0.5f));
    EXPECT_FLOAT_EQ(object.getBounds().getWidth(), 3);
    EXPECT_FLOAT_EQ(object.getBounds().getHeight(), 1);
    EXPECT_EQ(object.getAnimation().getSprite(), mv::ResourceManager::getInstance().getSprite("bar"));

    // A label that names no sprite changes nothing, and logs nothing.
    const std::size_t logged = testfiles::logLines().size();
    EXPECT_EQ(object.setSprite("no such sprite"), -1);
    EXPECT_EQ(object.getBounds().getTopLeft(), Vec2(-1.5f, -0.5f));
    EXPECT_EQ(object.getAnimation().getSprite(), mv::ResourceManager::getInstance().getSprite("bar"));
    EXPECT_EQ(testfiles::logLines().size(), logged);
}

TEST(ObjectTest, SetSpriteRestartsTheAnimationButKeepsItsCount) {
    mv::LogManager::getInstance().startUp();
    ASSERT_EQ(testfiles::loadFilledSprite("three", 3, 1, 1), 0);
    Object object;
    ASSERT_EQ(object.setSprite("three"), 0);
    // This is a copy, so the changes reach the object only through setAnimation.
    mv::Animation animation = object.getAnimation();
    animation.setIndex(2);
    animation.setSlowdownCount(5);
    animation.setName("walk");
    object.setAnimation(animation);
    ASSERT_EQ(object.setSprite("three"), 0);
    EXPECT_EQ(object.getAnimation().getIndex(), 0);
    EXPECT_EQ(object.getAnimation().getSlowdownCount(), 5);
    EXPECT_EQ(object.getAnimation().getName(), "walk");
}

TEST(ObjectTest, DestroyingAnObjectKeepsTheOthersInOrder) {
    mv::WorldManager& world = mv::WorldManager::getInstance();
    Object* first = new Object;
    Object* middle = new Object;
    Object* last = new Object;
    delete middle;
    const mv::ObjectArray objects = world.getObjects();
    ASSERT_EQ(objects.getCount(), 2);
    EXPECT_EQ(objects[0], first);
    EXPECT_EQ(objects[1], last);
    delete first;
    delete last;
}

TEST(ObjectTest, TheWorldHoldsAtMost2000Objects) {
    mv::WorldManager& world = mv::WorldManager::getInstance();
    std::vector<std::unique_ptr<Object>> objects;
    for (int i = 0; i < mv::OBJECT_CAPACITY; ++i)
        objects.emplace_back(new Object);
    ASSERT_EQ(world.getObjects().getCount(), 2000);

    // Construction beyond the capacity still succeeds; the object is just left out of the list.
    std::unique_ptr<Object> extra(new Object);
    EXPECT_EQ(world.getObjects().getCount(), 2000);
    EXPECT_FALSE(world.getObjects().contains(extra.get()));

    // The unenrolled object can still be destroyed through the deletion list.
    world.queueDeletion(extra.release());
    // The world deletes the queued object here, which is why the pointer was released first:
    // keeping it would delete the object twice.
    world.updateWorld();
    EXPECT_EQ(world.getObjects().getCount(), 2000);

    // Once there is room again, new objects enrol.
    objects.pop_back();
    std::unique_ptr<Object> late(new Object);
    EXPECT_TRUE(world.getObjects().contains(late.get()));
}
