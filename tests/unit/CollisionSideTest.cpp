/*
 * Checks the geometry that tells which side of a box a mover has hit, first as plain functions on
 * rectangles and velocities, then through a real move in the world. A side is worked out from the
 * mover's box before and after the move, a bounce turns the velocity away from that side, and a
 * collision event gives each party the side of the other that it met. y grows downwards, so a
 * mover coming from above has a positive y velocity.
 */
#include <morvane/app/GameManager.h>
#include <morvane/world/EventCollision.h>
#include <morvane/world/WorldManager.h>

#include "WorldTestObjects.h"

#include <gtest/gtest.h>

using mv::Rect;
using mv::Vec2;

namespace {

// A 1 x 1 box with its top-left corner at (x, y).
Rect box(float x, float y) { return Rect(Vec2(x, y), 1, 1); }

} // namespace

TEST(CollisionSideTest, TheSideMetIsTheOneTheMoverCameFrom) {
    // The other box is 4 x 2 at (10, 10): its sides are x = 10 and 14, y = 10 and 12.
    const Rect other(Vec2(10, 10), 4, 2);
    struct Case {
        const char* what;
        Rect before;
        Rect after;
        mv::CollisionSide side;
    };
    // The edge reached last decides. From (8.5, 8) to (9.5, 9.5) the box reaches x = 10 after 0.5
    // of the move and y = 10 after 1 / 1.5 = 0.67, so it met the top; a tie also goes to the top.
    // A box inside from the start gets the side it is least deep from: at (12, 10.9) the bottom is
    // 12 - 10.9 = 1.1 away, the top 1.9.
    const Case cases[] = {
        {"from the left", box(8, 10.5f), box(9.5f, 10.5f), mv::LEFT_SIDE},
        {"from the right", box(15, 10.5f), box(13.5f, 10.5f), mv::RIGHT_SIDE},
        {"from above", box(11, 8), box(11.5f, 9.5f), mv::TOP_SIDE},
        {"from below", box(12, 13), box(11.5f, 11.5f), mv::BOTTOM_SIDE},
        {"touching the left side, sliding down it", box(9, 10), box(9, 10.5f), mv::LEFT_SIDE},
        {"at a corner, reaching the top last", box(8.5f, 8), box(9.5f, 9.5f), mv::TOP_SIDE},
        {"at a corner, reaching the left last", box(8, 8.5f), box(9.5f, 9.5f), mv::LEFT_SIDE},
        {"at a corner exactly", box(8, 8), box(9.5f, 9.5f), mv::TOP_SIDE},
        {"inside already, nearer the bottom", box(12, 10.8f), box(12, 10.9f), mv::BOTTOM_SIDE},
        {"inside already, nearer the right", box(12.8f, 10.5f), box(12.9f, 10.5f), mv::RIGHT_SIDE},
        {"apart before and after", box(0, 0), box(1, 1), mv::NO_SIDE},
    };
    for (const Case& c : cases)
        EXPECT_EQ(mv::collisionSide(c.before, c.after, other), c.side) << c.what;
}

TEST(CollisionSideTest, ABounceTurnsTheVelocityAwayFromTheSideOnce) {
    struct Case {
        mv::CollisionSide side;
        Vec2 velocity;
        Vec2 bounced;
        mv::CollisionSide opposite;
    };
    const Case cases[] = {
        {mv::LEFT_SIDE, Vec2(1, 0.5f), Vec2(-1, 0.5f), mv::RIGHT_SIDE},
        {mv::LEFT_SIDE, Vec2(-1, 0.5f), Vec2(-1, 0.5f), mv::RIGHT_SIDE}, // turned already by another brick
        {mv::RIGHT_SIDE, Vec2(-2, -1), Vec2(2, -1), mv::LEFT_SIDE},
        {mv::TOP_SIDE, Vec2(0.5f, 1), Vec2(0.5f, -1), mv::BOTTOM_SIDE},
        {mv::BOTTOM_SIDE, Vec2(0.5f, -1), Vec2(0.5f, 1), mv::TOP_SIDE},
        {mv::NO_SIDE, Vec2(3, 4), Vec2(3, 4), mv::NO_SIDE},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(mv::bounce(c.velocity, c.side), c.bounced) << c.side;
        EXPECT_EQ(mv::oppositeSide(c.side), c.opposite);
    }
}

TEST(CollisionSideTest, EachPartyOfAMoveLearnsTheSideOfTheOtherItMet) {
    mv::GameManager::getInstance().startUp();
    mv::WorldManager& world = mv::WorldManager::getInstance();
    Probe ball;
    ball.setSize(1, 1);
    ball.setPosition(Vec2(20, 20));
    // A passable ball is told of the brick but not stopped, so moveTo() returns 0.
    ball.setCollisionMode(mv::PASSABLE);
    Probe brick;
    brick.setSize(6, 1);
    brick.setPosition(Vec2(20, 17));
    mv::CollisionSide ballSaw = mv::NO_SIDE;
    mv::CollisionSide brickSaw = mv::NO_SIDE;
    // Starts as a real side, so that NO_SIDE at the end can only come from the handler's call.
    mv::CollisionSide strangerSees = mv::LEFT_SIDE;
    ball.onEvent = [&](const mv::Event* event) {
        if (const auto* collision = dynamic_cast<const mv::EventCollision*>(event)) {
            ballSaw = collision->getSide(&ball);
            strangerSees = collision->getSide(nullptr);
        }
    };
    brick.onEvent = [&](const mv::Event* event) {
        if (const auto* collision = dynamic_cast<const mv::EventCollision*>(event))
            brickSaw = collision->getSide(&brick);
    };
    // The ball going up meets the brick's bottom; the brick met the ball's top.
    EXPECT_EQ(world.moveTo(&ball, Vec2(21, 17.8f)), 0);
    // The ball ends 0.8 below the brick's position, and both are one cell high, so they overlap by
    // 0.2. The brick is wide enough to span the ball's column before and after the move, which
    // leaves only the vertical approach to decide the side.
    EXPECT_EQ(ballSaw, mv::BOTTOM_SIDE);
    EXPECT_EQ(brickSaw, mv::TOP_SIDE);
    EXPECT_EQ(strangerSees, mv::NO_SIDE);
    EXPECT_EQ(mv::EventCollision().getSide(), mv::NO_SIDE);
}
