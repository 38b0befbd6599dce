#include <morvane/map/CellPath.h>

#include <morvane/core/LogManager.h>
#include <morvane/map/CellMap.h>

#include "map/CellMapCells.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace mv {

namespace {

const int STEP_X[8] = {0, -1, 1, 0, -1, 1, -1, 1};
const int STEP_Y[8] = {-1, 0, 0, 1, -1, -1, 1, 1};

struct Open {
    float estimate;
    float cost;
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
    const CellMap* map;
    float diagonalCost;
    CellStepCost stepCost = nullptr;
    void* userData = nullptr;
    float lowestFactor = 1.0f;
    // Per cell: the search it was last reached in, so that a search clears nothing beforehand.
    std::vector<std::uint32_t> reachedIn;
    std::vector<std::uint32_t> closedIn;
    std::vector<float> cost;
    std::vector<int> cameFrom;
    std::uint32_t search = 0;
    std::vector<Open> open;
    std::vector<int> steps;
    float pathCost = 0.0f;
    int width = 0;

    float estimate(int x, int y, int toX, int toY) const;
    void prepare(int cellCount);
};

float CellPathSearch::estimate(int x, int y, int toX, int toY) const {
    const int dx = std::abs(x - toX);
    const int dy = std::abs(y - toY);
    float guess;
    if (diagonalCost <= 0.0f) {
        guess = static_cast<float>(dx + dy);
    } else {
        const int low = std::min(dx, dy);
        const int high = std::max(dx, dy);
        // Each step gains at most one cell along the longer axis and costs at least the cheaper
        // step; past twice the straight cost a diagonal is never worth taking.
        if (diagonalCost < 1.0f)
            guess = diagonalCost * static_cast<float>(high);
        else
            guess = std::min(diagonalCost, 2.0f) * static_cast<float>(low) + static_cast<float>(high - low);
    }
    return guess * lowestFactor;
}

void CellPathSearch::prepare(int cellCount) {
    const std::size_t count = static_cast<std::size_t>(cellCount);
    if (reachedIn.size() != count || ++search == 0) {
        reachedIn.assign(count, 0);
        closedIn.assign(count, 0);
        cost.assign(count, 0.0f);
        cameFrom.assign(count, -1);
        search = 1;
    }
}

CellPath::CellPath(const CellMap& map, float diagonalCost) : m_search(new CellPathSearch) {
    m_search->map = &map;
    m_search->diagonalCost = diagonalCost;
}

CellPath::~CellPath() { delete m_search; }

void CellPath::setStepCost(CellStepCost cost, void* userData, float lowestFactor) {
    m_search->stepCost = cost;
    m_search->userData = userData;
    m_search->lowestFactor = cost ? std::max(lowestFactor, 0.0f) : 1.0f;
}

int CellPath::compute(int fromX, int fromY, int toX, int toY) {
    CellPathSearch& s = *m_search;
    const CellMapCells& cells = s.map->cells();
    s.steps.clear();
    s.pathCost = 0.0f;
    if (!cells.contains(fromX, fromY) || !cells.contains(toX, toY)) {
        LogManager::getInstance().logMessage("CellPath::compute(): (%d, %d) to (%d, %d) leaves the %d x %d map.", fromX, fromY,
                                             toX, toY, cells.width, cells.height);
        return -1;
    }
    if (fromX == toX && fromY == toY)
        return 0;
    if ((cells.flags[cells.at(toX, toY)] & CellMapCells::WALKABLE) == 0)
        return -1;

    const int width = cells.width;
    const int height = cells.height;
    s.prepare(width * height);
    const std::uint32_t search = s.search;
    const int directions = s.diagonalCost <= 0.0f ? 4 : 8;
    const int start = static_cast<int>(cells.at(fromX, fromY));
    const int goal = static_cast<int>(cells.at(toX, toY));
    s.open.clear();
    s.reachedIn[start] = search;
    s.cost[start] = 0.0f;
    s.cameFrom[start] = -1;
    s.open.push_back(Open{s.estimate(fromX, fromY, toX, toY), 0.0f, start});

    bool found = false;
    while (!s.open.empty()) {
        std::pop_heap(s.open.begin(), s.open.end(), LaterOpen());
        const Open next = s.open.back();
        s.open.pop_back();
        const int cell = next.cell;
        if (s.closedIn[cell] == search || next.cost > s.cost[cell])
            continue;
        s.closedIn[cell] = search;
        if (cell == goal) {
            found = true;
            break;
        }
        const int x = cell % width;
        const int y = cell / width;
        for (int d = 0; d < directions; ++d) {
            const int nx = x + STEP_X[d];
            const int ny = y + STEP_Y[d];
            if (nx < 0 || ny < 0 || nx >= width || ny >= height)
                continue;
            const int neighbour = cell + STEP_Y[d] * width + STEP_X[d];
            if ((cells.flags[static_cast<std::size_t>(neighbour)] & CellMapCells::WALKABLE) == 0 || s.closedIn[neighbour] == search)
                continue;
            float step = d < 4 ? 1.0f : s.diagonalCost;
            if (s.stepCost) {
                const float factor = s.stepCost(x, y, nx, ny, s.userData);
                if (!(factor > 0.0f))
                    continue;
                step *= factor;
            }
            const float reached = next.cost + step;
            if (s.reachedIn[neighbour] == search && s.cost[neighbour] <= reached)
                continue;
            s.reachedIn[neighbour] = search;
            s.cost[neighbour] = reached;
            s.cameFrom[neighbour] = cell;
            s.open.push_back(Open{reached + s.estimate(nx, ny, toX, toY), reached, neighbour});
            std::push_heap(s.open.begin(), s.open.end(), LaterOpen());
        }
    }
    if (!found)
        return -1;
    s.pathCost = s.cost[goal];
    for (int cell = goal; cell != start; cell = s.cameFrom[cell])
        s.steps.push_back(cell);
    std::reverse(s.steps.begin(), s.steps.end());
    s.width = width;
    return 0;
}

int CellPath::getLength() const { return static_cast<int>(m_search->steps.size()); }

int CellPath::getStep(int index, int& x, int& y) const {
    if (index < 0 || index >= getLength())
        return -1;
    const int cell = m_search->steps[static_cast<std::size_t>(index)];
    x = cell % m_search->width;
    y = cell / m_search->width;
    return 0;
}

float CellPath::getCost() const { return m_search->pathCost; }

} // namespace mv
