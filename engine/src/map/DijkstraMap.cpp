/*
 * Spreads costs, in hundredths of a straight step's worth, outwards from one or more source cells,
 * then answers how far a cell is from the nearest source and which neighbour leads there.
 * compute() resets the distances, checks the sources and hands them to one of two spreading loops,
 * a ring of buckets or a heap, which lower the distances until nothing improves. getDistance() and
 * getNextStep() only read that array and the size stored with it, so a change to the map or to the
 * step costs shows after the next compute().
 */
#include <morvane/map/DijkstraMap.h>

#include <morvane/core/LogManager.h>
#include <morvane/map/CellMap.h>

#include "map/CellMapCells.h"
#include "map/StepCosts.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <utility>
#include <new>
#include <vector>

namespace mv {

namespace {

// The largest value there is, so the first cost to reach a cell is lower and the usual comparison
// needs no special case.
const std::uint32_t UNREACHED = 0xFFFFFFFFu;
// Straight steps first, then diagonals.
const int STEP_X[8] = {-1, 0, 1, 0, -1, 1, 1, -1};
// The order matters twice: d < 4 tells a straight step from a diagonal, and a search in four
// directions just stops after the first four.
const int STEP_Y[8] = {0, -1, 0, 1, -1, -1, 1, 1};

// Which buckets of a ring hold cells, a bit each, so that the many costs no cell has (sums of two
// step sizes leave most hundredths out) are passed over a word at a time.
class Occupied {
public:
    void reset(std::uint32_t ring) {
        m_ring = ring;
        m_words.assign((ring + 63) / 64, 0);
    }
    void set(std::uint32_t bucket) { m_words[bucket / 64] |= std::uint64_t(1) << (bucket % 64); }
    void clear(std::uint32_t bucket) { m_words[bucket / 64] &= ~(std::uint64_t(1) << (bucket % 64)); }
    // How far round the ring from `from` (itself included) the first bucket with cells lies;
    // there is one.
    std::uint32_t distanceToNext(std::uint32_t from) const {
        // With a ring of 142, from 130 and only bucket 5 marked: the rest of the third word is
        // empty, so 12 is added to reach the end, and the search goes on at 0, finds 5 and returns
        // 17; (130 + 17) % 142 is 5.
        for (std::uint32_t position = from, gone = 0;;) {
            const std::uint64_t word = m_words[position / 64] >> (position % 64);
            if (word != 0) {
                const std::uint32_t found = position + static_cast<std::uint32_t>(__builtin_ctzll(word));
                if (found < m_ring)
                    return gone + found - position;
            }
            const std::uint32_t next = (position / 64 + 1) * 64;
            // The last word may run past the ring, so the distance is counted to the ring's end
            // and not to the word's.
            gone += (next < m_ring ? next : m_ring) - position;
            position = next < m_ring ? next : 0;
        }
    }

private:
    std::uint32_t m_ring = 0;
    std::vector<std::uint64_t> m_words;
};

} // namespace

struct DijkstraSearch {
    const CellMap* map;
    std::uint32_t diagonal;
    CellStepCost stepCost = nullptr;
    void* userData = nullptr;
    // The map's size at the last compute(), 0 before the first, so that the queries refuse every
    // cell until then and index the distances by the width they were filled with.
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> distance;
    // Plain costs come in two sizes only, so cells wait in a ring of buckets, one a cost (Dial's
    // way), each taken in turn; a game's costs, or a very dear diagonal, need a heap.
    std::vector<std::vector<int>> buckets;
    Occupied occupied;
    std::vector<std::pair<std::uint32_t, int>> heap;

    void spreadByBuckets(const CellMapCells& cells, int directions, std::size_t waiting);
    void spreadByHeap(const CellMapCells& cells, int directions);
};

// `waiting` counts entries in the buckets, not cells: a cell reached again more cheaply is put in
// a second bucket and its old entry stays behind.
void DijkstraSearch::spreadByBuckets(const CellMapCells& cells, int directions, std::size_t waiting) {
    const std::uint32_t ring = static_cast<std::uint32_t>(buckets.size());
    const unsigned char* const flags = cells.flags.data();
    std::uint32_t* const reachedAt = distance.data();
    int offset[8];
    std::uint32_t stepOf[8];
    for (int d = 0; d < 8; ++d) {
        offset[d] = STEP_Y[d] * width + STEP_X[d];
        // When the diagonal is 0 the last four steps cost 0, but then only four directions are
        // walked and they go unused.
        stepOf[d] = d < 4 ? STRAIGHT_STEP : diagonal;
    }
    occupied.reset(ring);
    for (std::uint32_t i = 0; i < ring; ++i)
        if (!buckets[i].empty())
            occupied.set(i);
    for (std::uint32_t reached = 0; waiting > 0;) {
        // `reached` is the true cost and keeps growing; only its remainder names a bucket.
        reached += occupied.distanceToNext(reached % ring);
        std::vector<int>& bucket = buckets[reached % ring];
        // Cells reached at this cost may add more at the same cost only with a step of 0, which
        // plain costs never have; the bucket is walked by index as it stays put.
        for (std::size_t i = 0; i < bucket.size(); ++i) {
            const int cell = bucket[i];
            // A different distance means the cell was reached more cheaply after this entry was
            // put in, and has been spread from already.
            if (reachedAt[cell] != reached)
                continue;
            const int y = cell / width;
            const int x = cell - y * width;
            // Away from the edges every neighbour is in the map.
            const bool inside = x > 0 && y > 0 && x < width - 1 && y < height - 1;
            for (int d = 0; d < directions; ++d) {
                if (!inside) {
                    const int nx = x + STEP_X[d];
                    const int ny = y + STEP_Y[d];
                    if (nx < 0 || ny < 0 || nx >= width || ny >= height)
                        continue;
                }
                const int neighbour = cell + offset[d];
                const std::uint32_t next = reached + stepOf[d];
                // Only the cell stepped onto has to be walkable, so a diagonal may pass between
                // two walls, and a source standing on a wall still spreads.
                if (reachedAt[neighbour] <= next || (flags[neighbour] & CellMapCells::WALKABLE) == 0)
                    continue;
                reachedAt[neighbour] = next;
                buckets[next % ring].push_back(neighbour);
                occupied.set(next % ring);
                ++waiting;
            }
        }
        // Takes off the outdated entries too, since each was counted when it was added.
        waiting -= bucket.size();
        bucket.clear();
        occupied.clear(reached % ring);
    }
}

// An improved cell is pushed again instead of being moved within the heap. An entry is added only
// when a distance strictly drops, so steps of no cost cannot keep the loop going.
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
            std::uint32_t step = d < 4 ? STRAIGHT_STEP : diagonal;
            // The game is asked about the step outwards, from the cell nearer the source; a
            // refusal leaves the neighbour to be reached another way.
            if (stepCost && !gameStep(stepCost, userData, x, y, nx, ny, step, step))
                continue;
            const std::uint32_t reached = addCosts(next.first, step);
            if (distance[neighbour] <= reached)
                continue;
            distance[neighbour] = reached;
            heap.push_back(Waiting(reached, static_cast<int>(neighbour)));
            std::push_heap(heap.begin(), heap.end(), std::greater<Waiting>());
        }
    }
}

// Keeps the map's address and reads its cells at each compute(), so the map has to outlive this
// object.
DijkstraMap::DijkstraMap(const CellMap& map, float diagonalCost) : m_search(new DijkstraSearch) {
    m_search->map = &map;
    m_search->diagonal = diagonalHundredths(diagonalCost);
}

DijkstraMap::~DijkstraMap() { delete m_search; }

// A null cost goes back to plain steps. The distances already worked out stay as they are until
// the next compute().
void DijkstraMap::setStepCost(CellStepCost cost, void* userData) {
    m_search->stepCost = cost;
    m_search->userData = userData;
}

int DijkstraMap::compute(int x, int y) { return compute(&x, &y, 1); }

int DijkstraMap::compute(const int* xs, const int* ys, int count) {
    // Memory runs out only for maps of hundreds of millions of cells: said, never thrown.
    try {
        DijkstraSearch& s = *m_search;
        const CellMapCells& cells = s.map->cells();
        s.width = cells.width;
        s.height = cells.height;
        // Done before the sources are checked, so a refused call leaves every cell unreached
        // instead of showing the previous answer.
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
        // The ring needs a bucket for each cost up to the dearest step, so it suits only plain
        // steps of modest size.
        if (s.stepCost || s.diagonal > RING_DIAGONAL_LIMIT) {
            s.heap.clear();
            for (int i = 0; i < count; ++i) {
                const std::size_t source = cells.at(xs[i], ys[i]);
                s.distance[source] = 0;
                s.heap.push_back(std::make_pair(0u, static_cast<int>(source)));
            }
            s.spreadByHeap(cells, directions);
            return 0;
        }
        // One more bucket than the dearest step keeps two costs from sharing a bucket. With a
        // diagonal of 141 the ring is 142: a cell at 200 waits in bucket 58 and its diagonal
        // neighbour at 341 in bucket 57, the furthest round it can get.
        const std::size_t ring = std::max(STRAIGHT_STEP, s.diagonal) + 1;
        if (s.buckets.size() != ring)
            s.buckets.assign(ring, std::vector<int>());
        // A finished search leaves the buckets empty, but one that ran out of memory may have left
        // cells in them.
        for (std::vector<int>& bucket : s.buckets)
            bucket.clear();
        std::size_t waiting = 0;
        for (int i = 0; i < count; ++i) {
            const std::size_t source = cells.at(xs[i], ys[i]);
            // A source given twice waits once.
            if (s.distance[source] == 0)
                continue;
            s.distance[source] = 0;
            s.buckets[0].push_back(static_cast<int>(source));
            ++waiting;
        }
        s.spreadByBuckets(cells, directions, waiting);
        return 0;
    } catch (const std::bad_alloc&) {
        LogManager::getInstance().logMessage("DijkstraMap::compute(): Out of memory.");
        return -1;
    }
}

float DijkstraMap::getDistance(int x, int y) const {
    const DijkstraSearch& s = *m_search;
    if (x < 0 || y < 0 || x >= s.width || y >= s.height)
        return -1.0f;
    const std::uint32_t reached = s.distance[static_cast<std::size_t>(y) * s.width + x];
    // A stored 141 comes back as 1.41.
    return reached == UNREACHED ? -1.0f : static_cast<float>(reached) * 0.01f;
}

// Goes to the neighbour with the lowest distance, whatever the step there costs. The distance
// strictly falls at each step, so following the answers cannot circle. Returns -1, leaving nextX
// and nextY alone, outside the map, at a source, on an unreached cell or when no neighbour is
// lower.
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
        // Among equals the first direction stays, so a straight step wins over a diagonal. Walls
        // and unreached cells hold the largest value and are never chosen, but a source on a wall
        // holds 0 and can be.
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
