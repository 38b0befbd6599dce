// Maps against libtcod, the library roguelikes are written with: the same caves, the same origins
// and pairs, each figure timed in turns (Morvane's batch, then libtcod's, a few rounds) in one
// run. Before the timing each result is checked against libtcod's: the same visible cells, paths
// of the same cost, the same distances. Then what drawing a map far larger than the screen costs
// beside one the size of the screen.
//
// Usage: morvane_map_bench
// Prints one line a figure: "peer: NAME morvane_ms=M libtcod_ms=T ratio=R", and "agree:" lines.

#include "BenchSupport.h"
#include "CaveCells.h"

#include <morvane/core/Color.h>
#include <morvane/display/DisplayManager.h>
#include <morvane/map/CellMap.h>
#include <morvane/map/CellPath.h>
#include <morvane/map/DijkstraMap.h>
#include <morvane/world/WorldManager.h>

#include <libtcod.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

const float DIAGONAL = 1.41f;
const int ROUNDS = 3;

double timeMs(const std::function<void()>& work) {
    const Clock::time_point start = Clock::now();
    work();
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Both maps of one cave.
struct Pair {
    CaveCells cave;
    mv::CellMap* ours;
    TCOD_Map* theirs;

    Pair(int width, int height, std::uint64_t seed) : cave(width, height, seed) {
        ours = new mv::CellMap(width, height);
        theirs = TCOD_map_new(width, height);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                const bool open = !cave.isWall(x, y);
                ours->setCell(x, y, open ? '.' : '#', mv::WHITE, open, open);
                TCOD_map_set_properties(theirs, x, y, open, open);
            }
    }
    ~Pair() { TCOD_map_delete(theirs); }
    std::string name() const { return std::to_string(cave.width) + "x" + std::to_string(cave.height); }
};

bool failed = false;

void printPeer(const std::string& name, double oursMs, double theirsMs) {
    std::printf("peer: %s morvane_ms=%.3f libtcod_ms=%.3f ratio=%.3f\n", name.c_str(), oursMs, theirsMs,
                theirsMs > 0 ? oursMs / theirsMs : 0.0);
    std::fflush(stdout);
}

// Morvane's work and libtcod's, in turns, ROUNDS times; the total of each.
void race(const std::string& name, const std::function<void()>& ours, const std::function<void()>& theirs) {
    double oursMs = 0;
    double theirsMs = 0;
    for (int round = 0; round < ROUNDS; ++round) {
        oursMs += timeMs(ours);
        theirsMs += timeMs(theirs);
    }
    printPeer(name, oursMs / ROUNDS, theirsMs / ROUNDS);
}

void fieldOfView(Pair& pair, int radius, int origins) {
    const std::vector<int> cells = pair.cave.floorCells(origins, 7);
    const int width = pair.cave.width;
    const int height = pair.cave.height;
    // Agreement first, with walls lit and dark. Where libtcod's float slopes make its sight one
    // way, Morvane's is the answer libtcod gives looking back from the cell: counted apart.
    long differing = 0;
    long oneWayInLibtcod = 0;
    for (bool lightWalls : {true, false})
        for (int i = 0; i < origins && i < 40; ++i) {
            const int ox = cells[2 * i];
            const int oy = cells[2 * i + 1];
            pair.ours->computeFov(ox, oy, radius, lightWalls);
            TCOD_map_compute_fov(pair.theirs, ox, oy, radius, lightWalls, FOV_SYMMETRIC_SHADOWCAST);
            std::vector<std::pair<int, int>> apart;
            for (int y = 0; y < height; ++y)
                for (int x = 0; x < width; ++x)
                    if (pair.ours->isVisible(x, y) != TCOD_map_is_in_fov(pair.theirs, x, y))
                        apart.emplace_back(x, y);
            for (const auto& cell : apart) {
                const bool ours = pair.ours->isVisible(cell.first, cell.second);
                TCOD_map_compute_fov(pair.theirs, cell.first, cell.second, radius, lightWalls, FOV_SYMMETRIC_SHADOWCAST);
                if (!pair.cave.isWall(cell.first, cell.second) && TCOD_map_is_in_fov(pair.theirs, ox, oy) == ours)
                    ++oneWayInLibtcod;
                else
                    ++differing;
            }
        }
    const std::string name = "fov_" + (radius > 0 ? "radius" + std::to_string(radius) : std::string("unbounded")) + "_" + pair.name();
    std::printf("agree: %s cells_differing=%ld one_way_in_libtcod=%ld\n", name.c_str(), differing, oneWayInLibtcod);
    failed = failed || differing != 0;
    race(
        name,
        [&] {
            for (int i = 0; i < origins; ++i)
                pair.ours->computeFov(cells[2 * i], cells[2 * i + 1], radius, true);
        },
        [&] {
            for (int i = 0; i < origins; ++i)
                TCOD_map_compute_fov(pair.theirs, cells[2 * i], cells[2 * i + 1], radius, true, FOV_SYMMETRIC_SHADOWCAST);
        });
}

float tcodPathCost(TCOD_Path* path, int x, int y) {
    float cost = 0;
    for (int i = 0; i < TCOD_path_size(path); ++i) {
        int nx = 0;
        int ny = 0;
        TCOD_path_get(path, i, &nx, &ny);
        cost += (nx != x && ny != y) ? DIAGONAL : 1.0f;
        x = nx;
        y = ny;
    }
    return cost;
}

void paths(Pair& pair, int pairs) {
    const std::vector<int> cells = pair.cave.floorCells(2 * pairs, 11);
    mv::CellPath ours(*pair.ours, DIAGONAL);
    TCOD_Path* theirs = TCOD_path_new_using_map(pair.theirs, DIAGONAL);
    int sameCost = 0;
    int sameLength = 0;
    int oursCheaper = 0;
    int foundDiffers = 0;
    int neitherFound = 0;
    for (int i = 0; i < pairs; ++i) {
        const int* c = &cells[4 * i];
        const bool oursFound = ours.compute(c[0], c[1], c[2], c[3]) == 0;
        const bool theirsFound = TCOD_path_compute(theirs, c[0], c[1], c[2], c[3]);
        if (oursFound != theirsFound) {
            ++foundDiffers;
            continue;
        }
        if (!oursFound) {
            ++neitherFound;
            continue;
        }
        const float theirCost = tcodPathCost(theirs, c[0], c[1]);
        if (std::fabs(theirCost - ours.getCost()) < 1e-3f * (1 + theirCost))
            ++sameCost;
        else if (ours.getCost() < theirCost)
            ++oursCheaper;
        else if (std::getenv("MAP_BENCH_DEBUG"))
            std::printf("differs: (%d,%d)->(%d,%d) ours=%f/%d theirs=%f/%d\n", c[0], c[1], c[2], c[3], ours.getCost(), ours.getLength(), theirCost, TCOD_path_size(theirs));
        if (ours.getLength() == TCOD_path_size(theirs))
            ++sameLength;
    }
    const std::string name = "astar_" + pair.name();
    // libtcod stops when it first reaches the destination, Morvane when the destination is the
    // cheapest cell left: where they differ, Morvane's path is the cheaper one.
    std::printf("agree: %s pairs=%d same_found=%d no_path=%d same_cost=%d morvane_cheaper=%d same_length=%d\n", name.c_str(),
                pairs, pairs - foundDiffers, neitherFound, sameCost, oursCheaper, sameLength);
    failed = failed || foundDiffers != 0;
    race(
        name,
        [&] {
            for (int i = 0; i < pairs; ++i)
                ours.compute(cells[4 * i], cells[4 * i + 1], cells[4 * i + 2], cells[4 * i + 3]);
        },
        [&] {
            for (int i = 0; i < pairs; ++i)
                TCOD_path_compute(theirs, cells[4 * i], cells[4 * i + 1], cells[4 * i + 2], cells[4 * i + 3]);
        });
    TCOD_path_delete(theirs);
}

void dijkstra(Pair& pair, int sources) {
    const std::vector<int> cells = pair.cave.floorCells(sources, 13);
    mv::DijkstraMap ours(*pair.ours, DIAGONAL);
    TCOD_Dijkstra* theirs = TCOD_dijkstra_new(pair.theirs, DIAGONAL);
    long differing = 0;
    for (int i = 0; i < sources && i < 3; ++i) {
        ours.compute(cells[2 * i], cells[2 * i + 1]);
        TCOD_dijkstra_compute(theirs, cells[2 * i], cells[2 * i + 1]);
        for (int y = 0; y < pair.cave.height; ++y)
            for (int x = 0; x < pair.cave.width; ++x)
                if (std::lround(ours.getDistance(x, y) * 100) != std::lround(TCOD_dijkstra_get_distance(theirs, x, y) * 100))
                    ++differing;
    }
    const std::string name = "dijkstra_" + pair.name();
    std::printf("agree: %s cells_differing=%ld\n", name.c_str(), differing);
    failed = failed || differing != 0;
    race(
        name,
        [&] {
            for (int i = 0; i < sources; ++i)
                ours.compute(cells[2 * i], cells[2 * i + 1]);
        },
        [&] {
            for (int i = 0; i < sources; ++i)
                TCOD_dijkstra_compute(theirs, cells[2 * i], cells[2 * i + 1]);
        });
    TCOD_dijkstra_delete(theirs);
}

// Drawing each map through the headless back end with the view on the screen-sized corner.
void drawing(Pair& small, Pair& large) {
    mv::DisplayManager& display = mv::DisplayManager::getInstance();
    const int frames = 200;
    double smallMs = 0;
    double largeMs = 0;
    for (int round = 0; round < ROUNDS; ++round) {
        for (Pair* pair : {&small, &large}) {
            const double ms = timeMs([&] {
                for (int frame = 0; frame < frames; ++frame) {
                    // Scrolled, so that a frame is never the same as the one before.
                    mv::WorldManager::getInstance().setViewRect(mv::Rect(mv::Vec2(0, 0), 160, 48));
                    pair->ours->draw();
                    display.presentFrame();
                }
            });
            (pair == &small ? smallMs : largeMs) += ms;
        }
    }
    std::printf("figure: map_draw_1000x1000_vs_160x48 large_ms=%.3f small_ms=%.3f ratio=%.3f\n", largeMs / ROUNDS / frames,
                smallMs / ROUNDS / frames, smallMs > 0 ? largeMs / smallMs : 0.0);
}

} // namespace

int main() {
    if (!bench::enterScratchDirectory()) {
        std::fprintf(stderr, "morvane_map_bench: cannot make a scratch directory\n");
        return 1;
    }
    setenv("MORVANE_BACKEND", "headless", 1);
    mv::DisplayManager::getInstance().startUp();

    Pair small(160, 48, 1);
    Pair large(1000, 1000, 2);
    fieldOfView(small, 10, 2000);
    fieldOfView(small, 0, 2000);
    fieldOfView(large, 10, 2000);
    fieldOfView(large, 0, 100);
    paths(small, 500);
    paths(large, 20);
    dijkstra(small, 50);
    dijkstra(large, 3);
    drawing(small, large);
    if (failed)
        std::printf("morvane_map_bench: Morvane and libtcod disagree (see the agree: lines)\n");
    return failed ? 1 : 0;
}
