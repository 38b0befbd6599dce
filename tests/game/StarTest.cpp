/*
 * Checks the behaviour shared by the two kinds of object that rise from below the floor. Each test
 * runs once per table row, making the object through the row's factory and comparing it with the
 * row's character, colour, layer and collision mode. Together they cover the random start, drawing
 * inside the view and the return to the bottom. Objects are made inside a test, after its driver
 * exists.
 */
#include "GameDriver.h"
#include "WorldQuery.h"

#include "creatures/Star.h"
#include "creatures/Starfish.h"

#include <morvane/core/Color.h>
#include <morvane/display/DisplayManager.h>
#include <morvane/display/DrawnCell.h>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <ostream>
#include <set>
#include <vector>

// Stars and starfish: single characters rising from below the floor, over and over.

namespace {

// The world in cells. Columns run from 0 to 159, and the starting row, HEIGHT + 1, is 49.
constexpr float WIDTH = 160;
constexpr float HEIGHT = 48;

// Allows a small error because the reciprocal of a float such as 1/7 need not come back as exactly
// 7.
bool isWhole(float value) { return std::fabs(value - std::round(value)) < 1e-3f; }

} // namespace

struct RiserCase {
    const char* name;
    // A function rather than an object, because the table is built before a test has set up its
    // driver.
    std::function<mv::Object*()> make;
    char character;
    int color;
    int layer;
    mv::CollisionMode mode;
};

void PrintTo(const RiserCase& c, std::ostream* out) { *out << c.name; }

class RiserTest : public testing::TestWithParam<RiserCase> {};

TEST_P(RiserTest, StartsBelowTheFloorRisingAtOneOverAWholeNumber) {
    const RiserCase& c = GetParam();
    GameDriver driver;
    std::set<int> steps;
    // Start column and speed are random, so one object proves little. If the 15 speeds are equally
    // likely, the chance that 300 objects miss a given one is about one in a billion.
    for (int i = 0; i < 300; ++i) {
        mv::Object* riser = c.make();
        const mv::Vec2 position = riser->getPosition();
        EXPECT_FLOAT_EQ(position.getY(), HEIGHT + 1);
        EXPECT_TRUE(isWhole(position.getX()) && position.getX() >= 0 && position.getX() <= WIDTH - 1);
        EXPECT_EQ(riser->getDirection(), mv::Vec2(0, -1));
        const float stepsPerCell = 1 / riser->getSpeed();
        EXPECT_TRUE(isWhole(stepsPerCell) && stepsPerCell >= 5 && stepsPerCell <= 19) << riser->getSpeed();
        steps.insert(static_cast<int>(std::round(stepsPerCell)));
        EXPECT_EQ(riser->getLayer(), c.layer);
        EXPECT_EQ(riser->getCollisionMode(), c.mode);
        // A box without width makes the single character a point for collisions.
        EXPECT_FLOAT_EQ(riser->getBounds().getWidth(), 0);
    }
    // Every speed from 1/5 to 1/19 comes up.
    EXPECT_EQ(steps.size(), 15u);
}

TEST_P(RiserTest, DrawsItsOneCharacterOnlyInsideTheView) {
    const RiserCase& c = GetParam();
    GameDriver driver;
    std::vector<mv::DrawnCell> cells;
    mv::DisplayManager::getInstance().setCellRecorder(&cells);
    mv::Object* riser = c.make();
    // Below the floor it is not drawn.
    driver.runFrame();
    EXPECT_TRUE(cells.empty());

    // Stopped, it stays on the cell it is put on, so the recorded position can be compared
    // exactly.
    riser->setSpeed(0);
    riser->setPosition(mv::Vec2(12, 30));
    driver.runFrame();
    // The recorder points at a local vector, so it is taken away before that vector goes out of
    // scope.
    mv::DisplayManager::getInstance().setCellRecorder(nullptr);
    ASSERT_EQ(cells.size(), 1u);
    EXPECT_EQ(cells[0].position, mv::Vec2(12, 30));
    EXPECT_EQ(cells[0].character, c.character);
    EXPECT_EQ(cells[0].color, c.color);
}

TEST_P(RiserTest, RisingOutOfTheTopStartsAgainBelowTheFloor) {
    const RiserCase& c = GetParam();
    GameDriver driver;
    mv::Object* riser = c.make();
    const float speed = riser->getSpeed();
    // Half a cell from the top, even the slowest speed of 1/19 needs only about 10 steps to leave,
    // well within the 20 frames. Only the jump back to row 49 can make y greater than 1.
    riser->setPosition(mv::Vec2(7, 0.5f));
    EXPECT_TRUE(driver.runUntil([riser] { return riser->getPosition().getY() > 1; }, 20));
    EXPECT_FLOAT_EQ(riser->getPosition().getY(), HEIGHT + 1);
    // The restart keeps the same object and the same speed. From row 49 it needs at most about 19
    // steps to come back above row 48, so the 40 frames below are ample.
    EXPECT_FLOAT_EQ(riser->getSpeed(), speed);
    EXPECT_FALSE(isQueued(riser));
    // It comes back into the world from below.
    EXPECT_TRUE(driver.runUntil([riser] { return riser->getPosition().getY() < HEIGHT; }, 40));
}

// Stars and starfish differ only in these columns; a new kind of riser needs just another row.
INSTANTIATE_TEST_SUITE_P(
    Kinds, RiserTest,
    testing::Values(RiserCase{"Star", [] { return static_cast<mv::Object*>(new Star); }, 'o', mv::BLUE, 1,
                              mv::INTANGIBLE},
                    RiserCase{"Starfish", [] { return static_cast<mv::Object*>(new Starfish); }, '@', mv::YELLOW, 4,
                              mv::PASSABLE}),
    [](const testing::TestParamInfo<RiserCase>& info) { return std::string(info.param.name); });
