#include <morvane/map/CellPath.h>

#include <morvane/core/LogManager.h>
#include <morvane/map/CellMap.h>

#include "map/CellMapCells.h"
#include "map/StepCosts.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <new>
#include <vector>

namespace mv {

namespace {

const int STEP_X[8] = {0, -1, 1, 0, -1, 1, -1, 1};
const int STEP_Y[8] = {-1, 0, 0, 1, -1, -1, 1, 1};

struct Open {
    std::uint32_t estimate;
    std::uint32_t cost;
    int cell;
};

// The cheapest estimate first; among equals the one furthest along, which keeps an open cave
// from being searched in a wide front of ties.
struct LaterOpen {
    bool operator()(const Open& a, const Open& b) const {
        return a.estimate > b.estimate || (a.estimate == b.estimate && a.cost < b.cost);
    }
};

} // namespace

struct CellPathSearch {
    const CellMap* map = nullptr;
    std::uint32_t diagonal = 0;
    CellStepCost stepCost = nullptr;
    void* userData = nullptr;
    float lowestFactor = 1.0f;
    // Per cell: the search it was last reached in and closed in, so a search clears nothing first.
    std::vector<std::uint32_t> reachedIn;
    std::vector<std::uint32_t> closedIn;
    std::vector<std::uint32_t> cost;
    std::vector<int> cameFrom;
    std::uint32_t search = 0;
    std::vector<Open> open;
    struct Waiting {
        int cell;
        std::uint32_t cost;
    };
    std::vector<std::vector<Waiting>> buckets;
    // Per walkable cell, the number of the region of cells that reach one another by steps (-1
    // for a wall), worked out again when the map's walkable flags change: a path between two
    // regions is refused at once instead of after a search of the whole first region.
    std::vector<int> region;
    unsigned long regionChanges = 0;
    int regionDirections = 0;
    std::vector<int> steps;
    std::uint32_t pathCost = 0;
    int pathWidth = 0;

    int directions() const { return diagonal == 0 ? 4 : 8; }
    // What is left to the destination, never more than it costs: in eight directions each step
    // gains at most one cell along the longer axis, and a diagonal is worth taking only when it
    // costs less than two straight steps.
    std::uint32_t estimate(int x, int y, int toX, int toY) const {
        const std::uint32_t dx = static_cast<std::uint32_t>(std::abs(x - toX));
        const std::uint32_t dy = static_cast<std::uint32_t>(std::abs(y - toY));
        if (diagonal == 0)
            return STRAIGHT_STEP * (dx + dy);
        const std::uint32_t low = std::min(dx, dy);
        const std::uint32_t high = std::max(dx, dy);
        if (diagonal < STRAIGHT_STEP)
            return diagonal * high;
        return std::min(diagonal, 2 * STRAIGHT_STEP) * low + STRAIGHT_STEP * (high - low);
    }
    void prepare(std::size_t cellCount);
    void markRegions(const CellMapCells& cells);
    // Closes a cell taken from the waiting ones at its cost, and passes `wait` each neighbour it
    // reaches more cheaply than before, with that cost. False when the cell was closed already, or
    // reached more cheaply since it was put to wait.
    template <typename Wait>
    bool close(const CellMapCells& cells, int cell, std::uint32_t cellCost, Wait wait);
    bool searchByHeap(const CellMapCells& cells, int start, int goal, int toX, int toY);
    bool searchByBuckets(const CellMapCells& cells, int start, int goal, int toX, int toY);
};

void CellPathSearch::prepare(std::size_t cellCount) {
    if (reachedIn.size() != cellCount || ++search == 0) {
        reachedIn.assign(cellCount, 0);
        closedIn.assign(cellCount, 0);
        cost.assign(cellCount, 0);
        cameFrom.assign(cellCount, -1);
        search = 1;
    }
}

void CellPathSearch::markRegions(const CellMapCells& cells) {
    if (regionDirections == directions() && regionChanges == cells.walkableChanges && region.size() == cells.flags.size())
        return;
    regionDirections = directions();
    regionChanges = cells.walkableChanges;
    region.assign(cells.flags.size(), -1);
    std::vector<int> waiting;
    int next = 0;
    for (std::size_t first = 0; first < region.size(); ++first) {
        if (region[first] >= 0 || (cells.flags[first] & CellMapCells::WALKABLE) == 0)
            continue;
        region[first] = next;
        waiting.assign(1, static_cast<int>(first));
        while (!waiting.empty()) {
            const int cell = waiting.back();
            waiting.pop_back();
            const int x = cell % cells.width;
            const int y = cell / cells.width;
            for (int d = 0; d < regionDirections; ++d) {
                const int nx = x + STEP_X[d];
                const int ny = y + STEP_Y[d];
                if (!cells.contains(nx, ny))
                    continue;
                const std::size_t neighbour = cells.at(nx, ny);
                if (region[neighbour] < 0 && (cells.flags[neighbour] & CellMapCells::WALKABLE) != 0) {
                    region[neighbour] = next;
                    waiting.push_back(static_cast<int>(neighbour));
                }
            }
        }
        ++next;
    }
}

template <typename Wait>
bool CellPathSearch::close(const CellMapCells& cells, int cell, std::uint32_t cellCost, Wait wait) {
    if (closedIn[cell] == search || cellCost > cost[cell])
        return false;
    closedIn[cell] = search;
    const int width = cells.width;
    const int height = cells.height;
    const unsigned char* const flags = cells.flags.data();
    const int x = cell % width;
    const int y = cell / width;
    for (int d = 0; d < directions(); ++d) {
        const int nx = x + STEP_X[d];
        const int ny = y + STEP_Y[d];
        if (static_cast<unsigned>(nx) >= static_cast<unsigned>(width) || static_cast<unsigned>(ny) >= static_cast<unsigned>(height))
            continue;
        const int neighbour = cell + STEP_Y[d] * width + STEP_X[d];
        if ((flags[neighbour] & CellMapCells::WALKABLE) == 0 || closedIn[neighbour] == search)
            continue;
        std::uint32_t step = d < 4 ? STRAIGHT_STEP : diagonal;
        if (stepCost && !gameStep(stepCost, userData, x, y, nx, ny, step, step))
            continue;
        const std::uint32_t reached = addCosts(cellCost, step);
        if (reachedIn[neighbour] == search && cost[neighbour] <= reached)
            continue;
        reachedIn[neighbour] = search;
        cost[neighbour] = reached;
        cameFrom[neighbour] = cell;
        wait(neighbour, nx, ny, reached);
    }
    return true;
}

// With a game's costs, whose sizes are anyone's guess, or a very dear diagonal: the waiting cells
// in a heap.
bool CellPathSearch::searchByHeap(const CellMapCells& cells, int start, int goal, int toX, int toY) {
    auto guess = [&](int x, int y) {
        return static_cast<std::uint32_t>(static_cast<float>(estimate(x, y, toX, toY)) * lowestFactor);
    };
    open.clear();
    reachedIn[start] = search;
    cost[start] = 0;
    cameFrom[start] = -1;
    open.push_back(Open{guess(start % cells.width, start / cells.width), 0, start});
    auto wait = [&](int neighbour, int nx, int ny, std::uint32_t reached) {
        open.push_back(Open{addCosts(reached, guess(nx, ny)), reached, neighbour});
        std::push_heap(open.begin(), open.end(), LaterOpen());
    };
    while (!open.empty()) {
        std::pop_heap(open.begin(), open.end(), LaterOpen());
        const Open next = open.back();
        open.pop_back();
        if (next.cell == goal && next.cost <= cost[goal])
            return true;
        close(cells, next.cell, next.cost, wait);
    }
    return false;
}

// With plain costs the estimate is exact to the hundredth and the cost plus estimate of the cells
// waiting never spreads wider than two steps, so they wait in a ring of buckets, one a value,
// taken in order; the last cell put in a bucket comes out first, the one furthest along among
// equals.
bool CellPathSearch::searchByBuckets(const CellMapCells& cells, int start, int goal, int toX, int toY) {
    const std::uint32_t ring = 2 * std::max(STRAIGHT_STEP, diagonal) + 1;
    if (buckets.size() != ring)
        buckets.assign(ring, std::vector<Waiting>());
    for (std::vector<Waiting>& bucket : buckets)
        bucket.clear();
    reachedIn[start] = search;
    cost[start] = 0;
    cameFrom[start] = -1;
    std::uint32_t value = estimate(start % cells.width, start / cells.width, toX, toY);
    buckets[value % ring].push_back(Waiting{start, 0});
    std::size_t waiting = 1;
    auto wait = [&](int neighbour, int nx, int ny, std::uint32_t reached) {
        buckets[(reached + estimate(nx, ny, toX, toY)) % ring].push_back(Waiting{neighbour, reached});
        ++waiting;
    };
    while (waiting > 0) {
        std::vector<Waiting>& bucket = buckets[value % ring];
        if (bucket.empty()) {
            ++value;
            continue;
        }
        const Waiting next = bucket.back();
        bucket.pop_back();
        --waiting;
        if (next.cell == goal && next.cost <= cost[goal])
            return true;
        close(cells, next.cell, next.cost, wait);
    }
    return false;
}

CellPath::CellPath(const CellMap& map, float diagonalCost) : m_search(new CellPathSearch) {
    m_search->map = &map;
    m_search->diagonal = diagonalHundredths(diagonalCost);
}

CellPath::~CellPath() { delete m_search; }

void CellPath::setStepCost(CellStepCost cost, void* userData, float lowestFactor) {
    m_search->stepCost = cost;
    m_search->userData = userData;
    m_search->lowestFactor = cost ? std::max(lowestFactor, 0.0f) : 1.0f;
}

int CellPath::compute(int fromX, int fromY, int toX, int toY) {
    // Memory runs out only for maps of hundreds of millions of cells: said, never thrown.
    try {
        CellPathSearch& s = *m_search;
        const CellMapCells& cells = s.map->cells();
        s.steps.clear();
        s.pathCost = 0;
        s.pathWidth = cells.width;
        if (!cells.contains(fromX, fromY) || !cells.contains(toX, toY)) {
            LogManager::getInstance().logMessage("CellPath::compute(): (%d, %d) to (%d, %d) leaves the %d x %d map.", fromX, fromY,
                                                 toX, toY, cells.width, cells.height);
            return -1;
        }
        if (fromX == toX && fromY == toY)
            return 0;
        if ((cells.flags[cells.at(toX, toY)] & CellMapCells::WALKABLE) == 0)
            return -1;
        const int start = static_cast<int>(cells.at(fromX, fromY));
        const int goal = static_cast<int>(cells.at(toX, toY));
        // A game's costs only ever forbid more steps, so cells in different regions stay apart.
        s.markRegions(cells);
        const int startRegion = s.region[static_cast<std::size_t>(start)];
        if (startRegion >= 0 && startRegion != s.region[static_cast<std::size_t>(goal)])
            return -1;

        s.prepare(cells.flags.size());
        const bool byHeap = s.stepCost || s.diagonal > RING_DIAGONAL_LIMIT;
        const bool found = byHeap ? s.searchByHeap(cells, start, goal, toX, toY) : s.searchByBuckets(cells, start, goal, toX, toY);
        if (!found)
            return -1;
        s.pathCost = s.cost[static_cast<std::size_t>(goal)];
        for (int cell = goal; cell != start; cell = s.cameFrom[static_cast<std::size_t>(cell)])
            s.steps.push_back(cell);
        std::reverse(s.steps.begin(), s.steps.end());
        return 0;
    } catch (const std::bad_alloc&) {
        LogManager::getInstance().logMessage("CellPath::compute(): Out of memory.");
        return -1;
    }
}

int CellPath::getLength() const { return static_cast<int>(m_search->steps.size()); }

int CellPath::getStep(int index, int& x, int& y) const {
    if (index < 0 || index >= getLength())
        return -1;
    const int cell = m_search->steps[static_cast<std::size_t>(index)];
    x = cell % m_search->pathWidth;
    y = cell / m_search->pathWidth;
    return 0;
}

float CellPath::getCost() const { return static_cast<float>(m_search->pathCost) * 0.01f; }

} // namespace mv
