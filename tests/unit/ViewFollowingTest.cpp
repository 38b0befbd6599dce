/*
 * Checks where the view lands when it is centred on a position or set to follow an object. The
 * tests share the WorldManager singleton, so the fixture gives it a known world and view before
 * each test and resets them after. Following is run through the real cycle: updateWorld() moves
 * and deletes objects, and once drawWorld() has run the view has caught up with the followed one.
 */
#include <morvane/app/GameManager.h>
#include <morvane/world/WorldManager.h>

#include "TestFiles.h"
#include "WorldTestObjects.h"

#include <gtest/gtest.h>

using mv::Rect;
using mv::Vec2;

namespace {

class ViewFollowingTest : public testing::Test {
protected:
    void SetUp() override {
        mv::GameManager::getInstance().startUp();
        world.setWorldBounds(Rect(Vec2(0, 0), 400, 100));
        world.setViewRect(Rect(Vec2(0, 0), 160, 48));
    }
    // The world manager outlives the test, so whatever is left set here would carry over into the
    // tests that run after it.
    void TearDown() override {
        world.setViewFollowing(nullptr);
        world.setWorldBounds(Rect(Vec2(0, 0), 160, 48));
        world.setViewRect(Rect(Vec2(0, 0), 160, 48));
    }

    mv::WorldManager& world = mv::WorldManager::getInstance();
};

Vec2 corner(const mv::WorldManager& world) { return world.getViewRect().getTopLeft(); }

} // namespace

TEST_F(ViewFollowingTest, TheViewIsCentredOnThePositionWithinTheWorld) {
    struct Case {
        Rect bounds;
        Vec2 position;
        Vec2 corner;
    };
    // The corner is the position less half the view (80, 24), held within the world and rounded.
    // In the 400 by 100 world it can go from 0, 0 to 240, 52: for 395, 99 the sum gives 315, 75,
    // which is cut to 240, 52. With bounds starting at -0.5 the limits are -0.5 and 239.5, and
    // halves round up to 0 and 240.
    const Case cases[] = {
        {Rect(Vec2(0, 0), 400, 100), Vec2(200, 50), Vec2(120, 26)},   // in the middle
        {Rect(Vec2(0, 0), 400, 100), Vec2(10, 10), Vec2(0, 0)},       // near the top-left corner
        {Rect(Vec2(0, 0), 400, 100), Vec2(395, 99), Vec2(240, 52)},   // near the bottom-right corner
        {Rect(Vec2(0, 0), 400, 100), Vec2(-50, 500), Vec2(0, 52)},    // outside the world
        {Rect(Vec2(0, 0), 400, 100), Vec2(200.4f, 50.6f), Vec2(120, 27)}, // whole cells
        {Rect(Vec2(-100, -20), 400, 100), Vec2(-90, -15), Vec2(-100, -20)}, // a world off the origin
        {Rect(Vec2(0, 0), 100, 30), Vec2(60, 20), Vec2(0, 0)},        // a world smaller than the view
        {Rect(Vec2(-0.5f, -0.5f), 400, 100), Vec2(3, 2), Vec2(0, 0)},       // cells centred on whole positions
        {Rect(Vec2(-0.5f, -0.5f), 400, 100), Vec2(398, 98), Vec2(240, 52)}, // ... their last ones whole too
    };
    for (const Case& c : cases) {
        world.setWorldBounds(c.bounds);
        world.setViewPosition(c.position);
        EXPECT_EQ(corner(world), c.corner) << c.position.getX() << ", " << c.position.getY();
        EXPECT_EQ(world.getViewRect().getWidth(), 160);
        EXPECT_EQ(world.getViewRect().getHeight(), 48);
        EXPECT_EQ(mv::DisplayManager::getInstance().getViewOrigin(), c.corner) << "the display draws from it";
    }
}

TEST_F(ViewFollowingTest, TheViewFollowsTheObjectUntilItIsDestroyed) {
    // Made with new because queueDeletion() below has the world delete it.
    auto* player = new Probe;
    player->setPosition(Vec2(200, 50));
    ASSERT_EQ(world.setViewFollowing(player), 0);
    EXPECT_EQ(world.getViewFollowing(), player);
    EXPECT_EQ(corner(world), Vec2(120, 26)) << "at once";

    // Moved by its velocity, it takes the view along by the next drawing.
    player->setVelocity(Vec2(10, 0));
    // One update moves it by 10, from 200 to 210, so the view's left edge goes from 120 to 130.
    world.updateWorld();
    world.drawWorld();
    EXPECT_EQ(corner(world), Vec2(130, 26));
    // Drawn, since the view is where it is.
    EXPECT_GT(player->draws, 0);

    world.queueDeletion(player);
    world.updateWorld();
    EXPECT_EQ(world.getViewFollowing(), nullptr);
    world.drawWorld();
    EXPECT_EQ(corner(world), Vec2(130, 26)) << "the view stays where it was left";

    // Null stops following.
    Probe other;
    // Centred on 300, 80 the corner would be 220, 56, and the world's lower limit makes it 220,
    // 52. Had following gone on, the move to 20, 20 would bring it to 0, 0.
    other.setPosition(Vec2(300, 80));
    world.setViewFollowing(&other);
    world.setViewFollowing(nullptr);
    other.setPosition(Vec2(20, 20));
    world.drawWorld();
    EXPECT_EQ(corner(world), Vec2(220, 52));
}

TEST_F(ViewFollowingTest, AnObjectThatIsNotLiveIsRefused) {
    auto* gone = new Probe;
    world.queueDeletion(gone);
    world.updateWorld();
    world.setViewPosition(Vec2(0, 0));
    // The object is already deleted here, so the pointer may be used only as an address to look
    // for among the live objects, not followed.
    EXPECT_EQ(world.setViewFollowing(gone), -1);
    EXPECT_EQ(world.getViewFollowing(), nullptr);
    EXPECT_TRUE(testfiles::logHas(
        "WorldManager::setViewFollowing(): The object is not live; the view follows nothing."));
    world.drawWorld();
    EXPECT_EQ(corner(world), Vec2(0, 0));
}
