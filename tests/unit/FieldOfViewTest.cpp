// What a map's field of view shows: sight stopped by walls the same both ways, a radius, walls lit
// or not, and the cells remembered for a fog of war.

#include <morvane/map/CellMap.h>

#include <morvane/testing/HeadlessGame.h>

#include "CaveCells.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

namespace {

// The visible cells as text: '*' visible, the map's own character otherwise.
std::vector<std::string> sight(const mv::CellMap& map) {
    // Rows run from y = 0 down and columns from x = 0, the layout of the map strings, so a result
    // can be compared line by line with the map it came from.
    std::vector<std::string> rows;
    for (int y = 0; y < map.getHeight(); ++y) {
        std::string row;
        for (int x = 0; x < map.getWidth(); ++x)
            row += map.isVisible(x, y) ? '*' : map.getSymbol(x, y);
        rows.push_back(row);
    }
    return rows;
}

} // namespace

TEST(FieldOfViewTest, APillarCastsAShadowAndLitWallsShowOnlyWhenAsked) {
    mv::HeadlessGame game;
    mv::CellMap* map = cellMapOf("#########\n"
                             "#.......#\n"
                             "#..#....#\n"
                             "#.......#\n"
                             "#########\n");
    // The origin is column 1 of the middle row, and radius 0 sets no limit. The pillar at x = 3
    // hides x = 4 to 7 behind it in that row, while the rows above and below stay open up to x =
    // 5.
    ASSERT_EQ(map->computeFov(1, 2, 0, true), 0);
    EXPECT_EQ(sight(*map), (std::vector<std::string>{
                               "*********",
                               "******..#",
                               "****....#",
                               "******..#",
                               "********#",
                           }));
    // With walls unlit the floor cells seen are the same as before, but the pillar and the border
    // keep their own symbol.
    ASSERT_EQ(map->computeFov(1, 2, 0, false), 0);
    EXPECT_EQ(sight(*map), (std::vector<std::string>{
                               "#########",
                               "#*****..#",
                               "#**#....#",
                               "#*****..#",
                               "#########",
                           }));
}

TEST(FieldOfViewTest, SightIsTheSameBothWaysBetweenEveryPairOfFloorCells) {
    mv::HeadlessGame game;
    const CaveCells cave(48, 24, 5);
    mv::CellMap* map = cellMapOf(cave);
    // sees[a][b] tells whether floor[b] is visible from floor[a]; both indexes follow the order of
    // the floor list.
    std::vector<std::vector<bool>> sees;
    std::vector<std::pair<int, int>> floor;
    for (int y = 0; y < cave.height; ++y)
        for (int x = 0; x < cave.width; ++x)
            if (!cave.isWall(x, y))
                floor.emplace_back(x, y);
    for (const auto& from : floor) {
        map->computeFov(from.first, from.second, 0, false);
        // Copied out at once, because the next computeFov replaces the visible cells.
        std::vector<bool> row;
        for (const auto& to : floor)
            row.push_back(map->isVisible(to.first, to.second));
        sees.push_back(row);
    }
    // With b below a, each pair is compared once and a cell is never compared with itself.
    int asymmetric = 0;
    for (std::size_t a = 0; a < floor.size(); ++a)
        for (std::size_t b = 0; b < a; ++b)
            if (sees[a][b] != sees[b][a]) {
                ++asymmetric;

            }
    EXPECT_EQ(asymmetric, 0) << "of " << floor.size() << " floor cells";
}

TEST(FieldOfViewTest, TheRadiusKeepsOnlyCellsCloserThanIt) {
    mv::HeadlessGame game;
    mv::CellMap* map = new mv::CellMap(41, 41);
    struct Case {
        int radius;
        int dx;
        int dy;
        bool visible;
    };
    // The squared distance must be strictly below the squared radius. For radius 5, (3,3) gives 18
    // and is seen, while (5,0) and (4,3) both give 25 and are not. Radius 1 leaves just the
    // origin, and radius 0 means no limit. 46341 squared is 2147488281, just above the largest
    // 32-bit int, 2147483647.
    const std::vector<Case> cases = {
        {5, 4, 0, true}, {5, 5, 0, false}, {5, 3, 3, true}, {5, 4, 3, false}, {5, 0, -4, true},
        {1, 0, 0, true}, {1, 1, 0, false}, {0, 20, 20, true}, {0, -20, 0, true},
        // Radii whose square is past an int's range see as far as no radius does.
        {46341, 20, 20, true}, {INT_MAX, -20, -20, true},
    };
    for (const Case& c : cases) {
        map->computeFov(20, 20, c.radius, true);
        EXPECT_EQ(map->isVisible(20 + c.dx, 20 + c.dy), c.visible) << "radius " << c.radius << " at " << c.dx << "," << c.dy;
    }
}

TEST(FieldOfViewTest, SeenCellsStayRememberedUntilForgottenAndAnOriginOutsideSeesNothing) {
    mv::HeadlessGame game;
    // Two corridors at y = 1 and y = 3 with a solid wall between them, so neither can be seen from
    // the other.
    mv::CellMap* map = cellMapOf("#####\n#...#\n#####\n#...#\n#####\n");
    map->computeFov(1, 1, 0, true);
    // This view replaces the first one, but the cells of the upper corridor stay marked as seen.
    map->computeFov(1, 3, 0, true);
    EXPECT_FALSE(map->isVisible(2, 1));
    EXPECT_TRUE(map->isSeen(2, 1));
    EXPECT_TRUE(map->isVisible(2, 3));
    EXPECT_TRUE(map->isSeen(2, 3));
    map->forgetSeen();
    EXPECT_FALSE(map->isSeen(2, 1));
    EXPECT_FALSE(map->isSeen(2, 3)) << "forgetting leaves what is visible now unremembered too";
    EXPECT_TRUE(map->isVisible(2, 3));

    // Columns run from 0 to 4, so x = 5 is just outside. The failed call also clears the view left
    // by the call before it, as the loop below checks.
    EXPECT_EQ(map->computeFov(5, 1, 0, true), -1);
    EXPECT_TRUE(game.hasLogLine("CellMap::computeFov(): Origin (5, 1) is outside the map."));
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 5; ++x)
            EXPECT_FALSE(map->isVisible(x, y));
}
