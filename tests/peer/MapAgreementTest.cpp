// The maps' field of view, A* and Dijkstra maps beside libtcod's on the caves the map benchmark
// uses: the same visible cells, paths as cheap, the same distances everywhere.

#include <morvane/map/CellMap.h>
#include <morvane/map/CellPath.h>
#include <morvane/map/DijkstraMap.h>
#include <morvane/testing/HeadlessGame.h>

#include "CaveCells.h"

#include <gtest/gtest.h>
#include <libtcod.h>

#include <cmath>
#include <utility>
#include <vector>

namespace {

// The same cost goes to both libraries, so their sums can be compared; the tests that also pass 0
// rule diagonal steps out altogether.
const float DIAGONAL = 1.41f;

// One cave in three forms: the generated cells, Morvane's map and libtcod's. The tests start a
// HeadlessGame before building it, so the CellMap is made while the game stands, and the Cave goes
// first at the end.
struct Cave {
    CaveCells cells;
    mv::CellMap* ours;
    TCOD_Map* theirs;

    Cave(int width, int height, std::uint64_t seed) : cells(width, height, seed) {
        ours = new mv::CellMap(width, height);
        theirs = TCOD_map_new(width, height);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                // One flag serves for both seeing and walking, so a wall blocks both in both maps.
                const bool open = !cells.isWall(x, y);
                ours->setCell(x, y, open ? '.' : '#', mv::WHITE, open, open);
                TCOD_map_set_properties(theirs, x, y, open, open);
            }
    }
    ~Cave() { TCOD_map_delete(theirs); }
};

} // namespace

TEST(MapAgreementTest, FieldOfViewShowsTheCellsLibtcodShowsSaveWhereItsSightIsOneWay) {
    mv::HeadlessGame game;
    Cave cave(160, 48, 1);
    // Sixty origins come back as 120 numbers, x then y, which is why i moves by two.
    const std::vector<int> origins = cave.cells.floorCells(60, 7);
    // Radius 0 lifts the limit on sight in libtcod, so long lines across the whole cave are
    // compared as well as short ones.
    for (int radius : {10, 0})
        for (bool lightWalls : {true, false})
            for (std::size_t i = 0; i < origins.size(); i += 2) {
                cave.ours->computeFov(origins[i], origins[i + 1], radius, lightWalls);
                TCOD_map_compute_fov(cave.theirs, origins[i], origins[i + 1], radius, lightWalls, FOV_SYMMETRIC_SHADOWCAST);
                // The cells are gathered before any is looked into, because the look back
                // overwrites the field of view held in cave.theirs. Morvane's map is not
                // recomputed, so its answers from the origin remain.
                std::vector<std::pair<int, int>> differing;
                for (int y = 0; y < cave.cells.height; ++y)
                    for (int x = 0; x < cave.cells.width; ++x)
                        if (cave.ours->isVisible(x, y) != TCOD_map_is_in_fov(cave.theirs, x, y))
                            differing.emplace_back(x, y);
                // libtcod works its slopes out in floats, which now and then decide a line that
                // passes exactly through a corner differently from its two ends: where the two
                // disagree, libtcod's own answer looking back from the cell is Morvane's, which
                // is the same both ways.
                for (const auto& cell : differing) {
                    const bool ours = cave.ours->isVisible(cell.first, cell.second);
                    // Only floor cells may differ; a disagreement over a wall fails at once.
                    EXPECT_FALSE(cave.cells.isWall(cell.first, cell.second));
                    TCOD_map_compute_fov(cave.theirs, cell.first, cell.second, radius, lightWalls, FOV_SYMMETRIC_SHADOWCAST);
                    EXPECT_EQ(TCOD_map_is_in_fov(cave.theirs, origins[i], origins[i + 1]), ours)
                        << "from " << origins[i] << "," << origins[i + 1] << " to " << cell.first << "," << cell.second << " radius "
                        << radius << (lightWalls ? " lit" : " dark");
                }
            }
}

TEST(MapAgreementTest, PathsAreFoundWhereLibtcodFindsThemAndNeverDearer) {
    mv::HeadlessGame game;
    Cave cave(160, 48, 1);
    // The 400 cells make 200 trips: four numbers each, the start's x and y, then the
    // destination's.
    const std::vector<int> cells = cave.cells.floorCells(400, 11);
    for (float diagonal : {DIAGONAL, 0.0f}) {
        mv::CellPath ours(*cave.ours, diagonal);
        TCOD_Path* theirs = TCOD_path_new_using_map(cave.theirs, diagonal);
        for (std::size_t i = 0; i + 3 < cells.size(); i += 4) {
            const bool found = ours.compute(cells[i], cells[i + 1], cells[i + 2], cells[i + 3]) == 0;
            // Both must agree on whether a way exists at all before costs mean anything. Morvane's
            // compute gives 0 for a path found, libtcod's gives true.
            ASSERT_EQ(found, TCOD_path_compute(theirs, cells[i], cells[i + 1], cells[i + 2], cells[i + 3]));
            if (!found)
                continue;
            // libtcod's cost is added up from its steps. Its path leaves out the starting cell, so
            // x and y begin there and the first step is counted too.
            float theirCost = 0;
            int x = cells[i];
            int y = cells[i + 1];
            for (int step = 0; step < TCOD_path_size(theirs); ++step) {
                int nx = 0;
                int ny = 0;
                TCOD_path_get(theirs, step, &nx, &ny);
                // A step that changes both coordinates is diagonal: from (3,4) by (4,5) to (5,5)
                // costs 1.41 + 1 = 2.41.
                theirCost += nx != x && ny != y ? diagonal : 1.0f;
                x = nx;
                y = ny;
            }
            // libtcod takes the first path that reaches the destination, not always the cheapest.
            EXPECT_LE(ours.getCost(), theirCost + 1e-3f);
            // Without diagonals every step costs 1, so length and cost are the same thing and the
            // lengths have to match exactly.
            if (diagonal == 0.0f) {
                EXPECT_EQ(ours.getLength(), TCOD_path_size(theirs));
            }
        }
        TCOD_path_delete(theirs);
    }
}

TEST(MapAgreementTest, DijkstraMapsHoldLibtcodsDistancesInEveryCell) {
    mv::HeadlessGame game;
    Cave cave(160, 48, 1);
    // Four sources, each filling both maps anew.
    const std::vector<int> sources = cave.cells.floorCells(4, 13);
    for (float diagonal : {DIAGONAL, 0.0f}) {
        mv::DijkstraMap ours(*cave.ours, diagonal);
        TCOD_Dijkstra* theirs = TCOD_dijkstra_new(cave.theirs, diagonal);
        for (std::size_t i = 0; i < sources.size(); i += 2) {
            ours.compute(sources[i], sources[i + 1]);
            TCOD_dijkstra_compute(theirs, sources[i], sources[i + 1]);
            int differing = 0;
            // Distances are compared in whole hundredths, so 2.41 and 2.4100001 both count as 241
            // and float noise is no difference. Walls and cells out of reach are compared too.
            // Differences are summed to give one failure per source instead of one for each of
            // 7680 cells.
            for (int y = 0; y < cave.cells.height; ++y)
                for (int x = 0; x < cave.cells.width; ++x)
                    differing += std::lround(ours.getDistance(x, y) * 100) != std::lround(TCOD_dijkstra_get_distance(theirs, x, y) * 100);
            EXPECT_EQ(differing, 0) << "from " << sources[i] << "," << sources[i + 1];
        }
        TCOD_dijkstra_delete(theirs);
    }
}
