#ifndef MORVANE_MAP_CELLPATH_H
#define MORVANE_MAP_CELLPATH_H

#include <morvane/map/CellStepCost.h>

namespace mv {

class CellMap;
struct CellPathSearch;

// The cheapest path between two cells of a map (A*), through walkable cells only: four directions
// with a diagonal cost of 0, eight otherwise, a diagonal step costing that much (1.41 by default)
// and a straight one 1, counted in whole hundredths of a step as DijkstraMap counts them (so the
// two agree exactly). The origin need not be walkable; the destination must be. The map must
// outlive the path.
class CellPath {
public:
    explicit CellPath(const CellMap& map, float diagonalCost = 1.41f);
    ~CellPath();
    CellPath(const CellPath&) = delete;
    CellPath& operator=(const CellPath&) = delete;

    // Multiplies each step's cost by the game's factor (rounded to the hundredth, and never below
    // one hundredth). The search takes no step as cheaper than
    // `lowestFactor` times its plain cost; a factor below that may give a path that is not the
    // cheapest. Null goes back to plain costs.
    void setStepCost(CellStepCost cost, void* userData, float lowestFactor = 1.0f);

    // 0 when a path was found (an origin equal to the destination gives a path of no steps), -1
    // when none exists, and -1 with one log line for a cell outside the map.
    int compute(int fromX, int fromY, int toX, int toY);
    // Steps of the last path found, not counting its origin; the last one is the destination.
    int getLength() const;
    // The cell of step `index` (0 is the first step away from the origin); 0, or -1 past the end.
    int getStep(int index, int& x, int& y) const;
    // What the last path found costs.
    float getCost() const;

private:
    CellPathSearch* m_search;
};

} // namespace mv

#endif
