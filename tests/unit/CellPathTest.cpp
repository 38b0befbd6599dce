// Paths on a map: A* between two cells and Dijkstra maps from one or many sources, with plain
// costs and with a game's.

#include <morvane/map/CellMap.h>
#include <morvane/map/CellPath.h>
#include <morvane/map/DijkstraMap.h>

#include <morvane/testing/HeadlessGame.h>

#include "CaveCells.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// The path's steps each go to a walkable neighbour (diagonal only when allowed), the last is
// the destination, and their costs add up to the path's cost.
void expectWalkablePath(const mv::CellMap& map, const mv::CellPath& path, int x, int y, int toX, int toY, bool diagonals,
                        float diagonalCost) {
    // Recomputes the cost with plain steps, 1 for straight and diagonalCost for diagonal, so it
    // suits only paths found without a step cost function. An empty path passes if the start is
    // the destination and the cost is 0.
    float cost = 0;
    for (int i = 0; i < path.getLength(); ++i) {
        int nx = 0;
        int ny = 0;
        // Step 0 is the first cell after the start, not the start itself. A failed ASSERT leaves
        // only this helper; the calling test goes on.
        ASSERT_EQ(path.getStep(i, nx, ny), 0);
        const int dx = std::abs(nx - x);
        const int dy = std::abs(ny - y);
        // dx + dy is 1 for a straight step and 2 for a diagonal one; 0 would be a step that stays
        // in place.
        ASSERT_TRUE(dx <= 1 && dy <= 1 && dx + dy > 0 && (diagonals || dx + dy == 1)) << "step " << i;
        ASSERT_TRUE(map.isWalkable(nx, ny)) << "step " << i;
        cost += dx + dy == 2 ? diagonalCost : 1.0f;
        x = nx;
        y = ny;
    }
    EXPECT_EQ(x, toX);
    EXPECT_EQ(y, toY);
    EXPECT_NEAR(cost, path.getCost(), 1e-3);
}

} // namespace

TEST(CellPathTest, PathsGoRoundWallsInFourOrEightDirections) {
    mv::HeadlessGame game;
    mv::CellMap* map = cellMapOf("#########\n"
                             "#.......#\n"
                             "#.#####.#\n"
                             "#.#...#.#\n"
                             "#...#...#\n"
                             "#########\n");
    struct Case {
        int fromX, fromY, toX, toY;
        float diagonal;
        int result;
        int length;
        float cost;
    };
    // From (1, 1) to (5, 3) without diagonals: three down, two right, one up, two right, 8 in all.
    // With them, (1, 3) to (2, 4) and (2, 4) to (3, 3) each replace two steps, leaving four
    // straight and two diagonal. Both pass the corner of the wall at (2, 3), so a wall beside a
    // diagonal step does not forbid it.
    const std::vector<Case> cases = {
        {1, 1, 7, 1, 1.41f, 0, 6, 6.0f},    // straight along the top
        {1, 1, 5, 3, 0.0f, 0, 8, 8.0f},     // down the left side, then along the bottom and up
        {1, 1, 5, 3, 1.41f, 0, 6, 4 + 2 * 1.41f}, // two corners cut
        {3, 3, 3, 3, 1.41f, 0, 0, 0.0f},    // already there
        {1, 1, 2, 2, 1.41f, -1, 0, 0.0f},   // a wall
    };
    for (const Case& c : cases) {
        // A diagonal cost of 0 turns diagonal steps off rather than making them free.
        mv::CellPath path(*map, c.diagonal);
        EXPECT_EQ(path.compute(c.fromX, c.fromY, c.toX, c.toY), c.result) << c.fromX << "," << c.fromY << " to " << c.toX << "," << c.toY;
        EXPECT_EQ(path.getLength(), c.length);
        EXPECT_NEAR(path.getCost(), c.cost, 1e-3);
        if (c.result == 0)
            expectWalkablePath(*map, path, c.fromX, c.fromY, c.toX, c.toY, c.diagonal > 0, c.diagonal);
    }
    mv::CellPath path(*map);
    // The map is 9 cells wide, so column 9 is the first outside. The refused search leaves no step
    // to read.
    EXPECT_EQ(path.compute(0, 0, 9, 0), -1);
    EXPECT_TRUE(game.hasLogLine("CellPath::compute(): (0, 0) to (9, 0) leaves the 9 x 6 map."));
    int x = 0;
    int y = 0;
    EXPECT_EQ(path.getStep(0, x, y), -1);
}

TEST(CellPathTest, APathIsTheCheapestTheDijkstraMapKnowsOfWithPlainCostsAndAGames) {
    mv::HeadlessGame game;
    const CaveCells cave(80, 40, 9);
    mv::CellMap* map = cellMapOf(cave);
    // Dearer on the right half, and never through one column's middle rows.
    auto toll = [](int, int, int toX, int toY, void*) -> float {
        // A cost of 0 closes the step rather than making it free. Rows 11 to 29 of column 40 are
        // shut this way, so paths across must go round them.
        if (toX == 40 && toY > 10 && toY < 30)
            return 0.0f;
        // The toll depends on the cell entered, so direction matters: from column 39 into 40 costs
        // 2.5, the way back 1. Both searches must therefore run from the same source.
        return toX >= 40 ? 2.5f : 1.0f;
    };
    const std::vector<int> cells = cave.floorCells(60, 3);
    // No diagonals, diagonals dearer than straight steps, and diagonals at the same price.
    for (float diagonal : {0.0f, 1.41f, 1.0f}) {
        for (bool tolled : {false, true}) {
            mv::CellPath path(*map, diagonal);
            mv::DijkstraMap distances(*map, diagonal);
            if (tolled) {
                path.setStepCost(toll, nullptr);
                distances.setStepCost(toll, nullptr);
            }
            // The list holds x, y pairs, so four numbers make one search: a start and a
            // destination.
            for (int i = 0; i + 3 < static_cast<int>(cells.size()); i += 4) {
                distances.compute(cells[i], cells[i + 1]);
                const float expected = distances.getDistance(cells[i + 2], cells[i + 3]);
                // The distances are costs of paths from the source, as the tolls go.
                const int result = path.compute(cells[i], cells[i + 1], cells[i + 2], cells[i + 3]);
                const std::string which = "diagonal " + std::to_string(diagonal) + (tolled ? " tolled" : " plain");
                // A negative distance means the cell was not reached, and the path must fail in
                // just those cases. Costs are compared below instead of steps, because several
                // paths can be equally cheap.
                ASSERT_EQ(result == 0, expected >= 0) << which;
                if (result != 0)
                    continue;
                EXPECT_NEAR(path.getCost(), expected, 0.02f) << which;
                if (!tolled)
                    expectWalkablePath(*map, path, cells[i], cells[i + 1], cells[i + 2], cells[i + 3], diagonal > 0, diagonal);
            }
        }
    }
}

TEST(CellPathTest, ChangedWallsAreSeenByTheNextSearch) {
    mv::HeadlessGame game;
    mv::CellMap* map = cellMapOf("#######\n#..#..#\n#######\n");
    mv::CellPath path(*map);
    EXPECT_EQ(path.compute(1, 1, 5, 1), -1);
    // Walkable but not transparent, like a closed door: the search asks only whether a cell can be
    // walked on. The same path object finds the way, so walls are read at each compute().
    map->setCell(3, 1, '+', mv::YELLOW, true, false);
    ASSERT_EQ(path.compute(1, 1, 5, 1), 0);
    EXPECT_EQ(path.getLength(), 4);
    map->setWalkable(3, 1, false);
    EXPECT_EQ(path.compute(1, 1, 5, 1), -1);
}

TEST(DijkstraMapTest, ManySourcesGiveTheNearestOnesCostAndStepsLeadDownToIt) {
    mv::HeadlessGame game;
    const CaveCells cave(60, 30, 4);
    mv::CellMap* map = cellMapOf(cave);
    const std::vector<int> sources = cave.floorCells(3, 8);
    const int xs[3] = {sources[0], sources[2], sources[4]};
    const int ys[3] = {sources[1], sources[3], sources[5]};
    mv::DijkstraMap all(*map);
    ASSERT_EQ(all.compute(xs, ys, 3), 0);
    mv::DijkstraMap one(*map);
    std::vector<std::vector<float>> each;
    for (int s = 0; s < 3; ++s) {
        // Each compute() replaces the last result, so the distances are copied out before the next
        // source.
        one.compute(xs[s], ys[s]);
        std::vector<float> distances;
        for (int y = 0; y < cave.height; ++y)
            for (int x = 0; x < cave.width; ++x)
                distances.push_back(one.getDistance(x, y));
        each.push_back(distances);
    }
    for (int y = 0; y < cave.height; ++y)
        for (int x = 0; x < cave.width; ++x) {
            // Row by row, as the lists were filled: cell (5, 2) of a map 60 wide is at 2 * 60 + 5
            // = 125.
            const std::size_t at = static_cast<std::size_t>(y * cave.width + x);
            // -1 is also what getDistance() gives for an unreached cell, so walls and closed-off
            // caves need no case of their own. Distances of 7, -1 and 4 give 4.
            float nearest = -1;
            for (const std::vector<float>& distances : each)
                if (distances[at] >= 0 && (nearest < 0 || distances[at] < nearest))
                    nearest = distances[at];
            ASSERT_FLOAT_EQ(all.getDistance(x, y), nearest) << x << "," << y;
            // Walking down from any reached cell ends on a source, each step cheaper.
            int cx = x;
            int cy = y;
            int nx = 0;
            int ny = 0;
            int steps = 0;
            // The walk ends where there is no next step: on a source, or at once on an unreached
            // cell. The limit only keeps a faulty walk from looping; 60 x 30 cells allow no
            // falling walk of 10000 steps.
            while (all.getNextStep(cx, cy, nx, ny) == 0 && steps++ < 10000) {
                ASSERT_LT(all.getDistance(nx, ny), all.getDistance(cx, cy));
                cx = nx;
                cy = ny;
            }
            if (nearest >= 0) {
                EXPECT_EQ(all.getDistance(cx, cy), 0.0f);
            }
        }
}

TEST(DijkstraMapTest, SourcesOutsideTheMapOrNoneAreRefused) {
    mv::HeadlessGame game;
    mv::CellMap* map = new mv::CellMap(5, 5);
    mv::DijkstraMap distances(*map);
    ASSERT_EQ(distances.compute(2, 2), 0);
    // Two diagonal steps at the default cost of 1.41.
    EXPECT_FLOAT_EQ(distances.getDistance(4, 4), 2 * 1.41f);
    EXPECT_EQ(distances.compute(5, 2), -1);
    EXPECT_TRUE(game.hasLogLine("DijkstraMap::compute(): Source (5, 2) is outside the 5 x 5 map."));
    EXPECT_EQ(distances.getDistance(2, 2), -1.0f) << "nothing is reached after a refused compute";
    // Null arrays are acceptable input with a count of 0: the call is refused, with its own
    // message.
    EXPECT_EQ(distances.compute(nullptr, nullptr, 0), -1);
    EXPECT_TRUE(game.hasLogLine("DijkstraMap::compute(): No source given."));
    EXPECT_EQ(distances.getDistance(-1, 0), -1.0f);
}
