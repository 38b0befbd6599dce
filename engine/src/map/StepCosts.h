#ifndef MORVANE_MAP_STEPCOSTS_H
#define MORVANE_MAP_STEPCOSTS_H

#include <morvane/map/CellStepCost.h>

#include <cmath>
#include <cstdint>

namespace mv {

// Paths count costs in whole hundredths of a step, so that long sums stay exact and A* and the
// Dijkstra maps agree to the last digit.
constexpr std::uint32_t STRAIGHT_STEP = 100;
// Costs stop short of the largest number, which marks a cell not reached.
constexpr std::uint32_t DEAREST_COST = 0xFFFFFFFEu;

// A diagonal cost in hundredths, to the nearest (1.41 is 141, not the 140 that 140.99998 truncates
// to); 0 for none, which means four directions.
inline std::uint32_t diagonalHundredths(float diagonalCost) {
    if (!(diagonalCost > 0.0f))
        return 0;
    if (diagonalCost >= 4.0e7f)
        return 4000000000u;
    const std::uint32_t hundredths = static_cast<std::uint32_t>(std::lround(static_cast<double>(diagonalCost) * 100.0));
    return hundredths == 0 ? 1 : hundredths;
}

// Up to this dear a diagonal, plain costs wait in a ring of buckets, one a cost; dearer ones
// would need too many, and take a heap.
constexpr std::uint32_t RING_DIAGONAL_LIMIT = 1000;

inline std::uint32_t addCosts(std::uint32_t a, std::uint32_t b) { return a > DEAREST_COST - b ? DEAREST_COST : a + b; }

// The game's price of one step whose plain cost is `plain`: false when the step is forbidden.
inline bool gameStep(CellStepCost cost, void* userData, int x, int y, int nx, int ny, std::uint32_t plain,
                     std::uint32_t& step) {
    const float factor = cost(x, y, nx, ny, userData);
    if (!(factor > 0.0f))
        return false;
    const double price = std::round(static_cast<double>(factor) * plain);
    step = price >= DEAREST_COST ? DEAREST_COST : price < 1.0 ? 1 : static_cast<std::uint32_t>(price);
    return true;
}

} // namespace mv

#endif
