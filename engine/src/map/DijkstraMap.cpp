#include <morvane/map/DijkstraMap.h>

#include <morvane/core/LogManager.h>
#include <morvane/map/CellMap.h>

#include "map/CellMapCells.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace mv {

namespace {

const std::uint32_t UNREACHED = 0xFFFFFFFFu;
// Straight steps first, then diagonals.
const int STEP_X[8] = {-1, 0, 1, 0, -1, 1, 1, -1};
const int STEP_Y[8] = {0, -1, 0, 1, -1, -1, 1, 1};
const std::uint32_t STRAIGHT = 100;

} // namespace

struct DijkstraSearch {
    const CellMap* map;
    std::uint32_t diagonal;
    CellStepCost stepCost = nullptr;
    void* userData = nullptr;
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> distance;
    // Plain costs come in two sizes only, so cells wait in a ring of buckets, one a cost (Dial's
    // way), each taken in turn; a game's costs need a heap.
    std::vector<std::vector<int>> buckets;
    std::vector<std::pair<std::uint32_t, int>> heap;

    void spreadByBuckets(const CellMapCells& cells, int directions, std::size_t waiting);
    void spreadByHeap(const CellMapCells& cells, int directions);
};

void DijkstraSearch::spreadByBuckets(const CellMapCells& cells, int directions, std::size_t waiting) {
    const std::uint32_t ring = static_cast<std::uint32_t>(buckets.size());
    for (std::uint32_t reached = 0; waiting > 0; ++reached) {
        std::vector<int>& bucket = buckets[reached % ring];
        // Cells reached at this cost may add more at the same cost only with a step of 0, which
        // plain costs never have; the bucket is walked by index as it stays put.
        for (std::size_t i = 0; i < bucket.size(); ++i) {
            const int cell = bucket[i];
            if (distance[static_cast<std::size_t>(cell)] != reached)
                continue;
            const int x = cell % width;
            const int y = cell / width;
            for (int d = 0; d < directions; ++d) {
                const int nx = x + STEP_X[d];
                const int ny = y + STEP_Y[d];
                if (nx < 0 || ny < 0 || nx >= width || ny >= height)
                    continue;
                const std::size_t neighbour = static_cast<std::size_t>(cell + STEP_Y[d] * width + STEP_X[d]);
                const std::uint32_t next = reached + (d < 4 ? STRAIGHT : diagonal);
                if (distance[neighbour] <= next || (cells.flags[neighbour] & CellMapCells::WALKABLE) == 0)
                    continue;
                distance[neighbour] = next;
                buckets[next % ring].push_back(static_cast<int>(neighbour));
                ++waiting;
            }
        }
        waiting -= bucket.size();
        bucket.clear();
    }
}

void DijkstraSearch::spreadByHeap(const CellMapCells& cells, int directions) {
    typedef std::pair<std::uint32_t, int> Waiting;
    while (!heap.empty()) {
        std::pop_heap(heap.begin(), heap.end(), std::greater<Waiting>());
        const Waiting next = heap.back();
        heap.pop_back();
        const int cell = next.second;
        if (distance[static_cast<std::size_t>(cell)] != next.first)
            continue;
        const int x = cell % width;
        const int y = cell / width;
        for (int d = 0; d < directions; ++d) {
            const int nx = x + STEP_X[d];
            const int ny = y + STEP_Y[d];
            if (nx < 0 || ny < 0 || nx >= width || ny >= height)
                continue;
            const std::size_t neighbour = static_cast<std::size_t>(cell + STEP_Y[d] * width + STEP_X[d]);
            if ((cells.flags[neighbour] & CellMapCells::WALKABLE) == 0)
                continue;
            const float factor = stepCost(x, y, nx, ny, userData);
            if (!(factor > 0.0f))
                continue;
            // Clamped, so that a huge factor makes a dear step rather than a wrapped-round cheap one.
            const double step = static_cast<double>(factor) * (d < 4 ? STRAIGHT : diagonal);
            const double sum = static_cast<double>(next.first) + step;
            const std::uint32_t reached = sum >= UNREACHED - 1.0 ? UNREACHED - 1 : static_cast<std::uint32_t>(sum);
            if (distance[neighbour] <= reached)
                continue;
            distance[neighbour] = reached;
            heap.push_back(Waiting(reached, static_cast<int>(neighbour)));
            std::push_heap(heap.begin(), heap.end(), std::greater<Waiting>());
        }
    }
}

DijkstraMap::DijkstraMap(const CellMap& map, float diagonalCost) : m_search(new DijkstraSearch) {
    m_search->map = &map;
    // In hundredths, rounded to the nearest so that 1.41 is 141 and not the 140 a float's
    // 140.99998 truncates to.
    m_search->diagonal = diagonalCost > 0.0f ? static_cast<std::uint32_t>(diagonalCost * 100.0f + 0.5f) : 0;
}

DijkstraMap::~DijkstraMap() { delete m_search; }

void DijkstraMap::setStepCost(CellStepCost cost, void* userData) {
    m_search->stepCost = cost;
    m_search->userData = userData;
}

int DijkstraMap::compute(int x, int y) { return compute(&x, &y, 1); }

int DijkstraMap::compute(const int* xs, const int* ys, int count) {
    DijkstraSearch& s = *m_search;
    const CellMapCells& cells = s.map->cells();
    s.width = cells.width;
    s.height = cells.height;
    s.distance.assign(cells.flags.size(), UNREACHED);
    if (count <= 0 || !xs || !ys) {
        LogManager::getInstance().logMessage("DijkstraMap::compute(): No source given.");
        return -1;
    }
    for (int i = 0; i < count; ++i)
        if (!cells.contains(xs[i], ys[i])) {
            LogManager::getInstance().logMessage("DijkstraMap::compute(): Source (%d, %d) is outside the %d x %d map.", xs[i],
                                                 ys[i], cells.width, cells.height);
            return -1;
        }
    const int directions = s.diagonal == 0 ? 4 : 8;
    if (s.stepCost) {
        s.heap.clear();
        for (int i = 0; i < count; ++i) {
            const std::size_t source = cells.at(xs[i], ys[i]);
            s.distance[source] = 0;
            s.heap.push_back(std::make_pair(0u, static_cast<int>(source)));
        }
        s.spreadByHeap(cells, directions);
        return 0;
    }
    const std::size_t ring = std::max(STRAIGHT, s.diagonal) + 1;
    if (s.buckets.size() != ring)
        s.buckets.assign(ring, std::vector<int>());
    for (std::vector<int>& bucket : s.buckets)
        bucket.clear();
    std::size_t waiting = 0;
    for (int i = 0; i < count; ++i) {
        const std::size_t source = cells.at(xs[i], ys[i]);
        if (s.distance[source] == 0)
            continue;
        s.distance[source] = 0;
        s.buckets[0].push_back(static_cast<int>(source));
        ++waiting;
    }
    s.spreadByBuckets(cells, directions, waiting);
    return 0;
}

float DijkstraMap::getDistance(int x, int y) const {
    const DijkstraSearch& s = *m_search;
    if (x < 0 || y < 0 || x >= s.width || y >= s.height)
        return -1.0f;
    const std::uint32_t reached = s.distance[static_cast<std::size_t>(y) * s.width + x];
    return reached == UNREACHED ? -1.0f : static_cast<float>(reached) * 0.01f;
}

int DijkstraMap::getNextStep(int x, int y, int& nextX, int& nextY) const {
    const DijkstraSearch& s = *m_search;
    if (x < 0 || y < 0 || x >= s.width || y >= s.height)
        return -1;
    std::uint32_t lowest = s.distance[static_cast<std::size_t>(y) * s.width + x];
    if (lowest == UNREACHED || lowest == 0)
        return -1;
    const int directions = s.diagonal == 0 ? 4 : 8;
    int best = -1;
    for (int d = 0; d < directions; ++d) {
        const int nx = x + STEP_X[d];
        const int ny = y + STEP_Y[d];
        if (nx < 0 || ny < 0 || nx >= s.width || ny >= s.height)
            continue;
        const std::uint32_t there = s.distance[static_cast<std::size_t>(ny) * s.width + nx];
        if (there < lowest) {
            lowest = there;
            best = d;
        }
    }
    if (best < 0)
        return -1;
    nextX = x + STEP_X[best];
    nextY = y + STEP_Y[best];
    return 0;
}

} // namespace mv
