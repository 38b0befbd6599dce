#ifndef MORVANE_MAP_DIJKSTRAMAP_H
#define MORVANE_MAP_DIJKSTRAMAP_H

#include <morvane/map/CellStepCost.h>

namespace mv {

class CellMap;
struct DijkstraSearch;

// The cost of the cheapest path from every cell of a map to the nearest of one or many sources,
// through walkable cells only (a Dijkstra map): what a crowd of monsters reads to close in on the
// player, or to flee. Steps as for CellPath; costs are counted in whole hundredths of a step (a
// diagonal cost of 1.41 is 141), so that long sums stay exact. The map must outlive this.
class DijkstraMap {
public:
    explicit DijkstraMap(const CellMap& map, float diagonalCost = 1.41f);
    ~DijkstraMap();
    DijkstraMap(const DijkstraMap&) = delete;
    DijkstraMap& operator=(const DijkstraMap&) = delete;

    // As CellPath::setStepCost.
    void setStepCost(CellStepCost cost, void* userData);

    // From one source, or from `count` sources at (xs[i], ys[i]). 0, or -1 with one log line (and
    // every cell unreached) for a source outside the map or no source at all.
    int compute(int x, int y);
    int compute(const int* xs, const int* ys, int count);
    // The cost of the cheapest path from the nearest source to the cell (with a game's costs that
    // differ by direction, the way from the source); -1 where no source is reached, and outside.
    float getDistance(int x, int y) const;
    // The neighbour to step to on a cheapest way towards the nearest source; 0, or -1 at a
    // source, at a cell no source reaches, and outside.
    int getNextStep(int x, int y, int& nextX, int& nextY) const;

private:
    DijkstraSearch* m_search;
};

} // namespace mv

#endif
