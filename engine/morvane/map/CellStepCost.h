#ifndef MORVANE_MAP_CELLSTEPCOST_H
#define MORVANE_MAP_CELLSTEPCOST_H

namespace mv {

// A game's price of one step between neighbouring walkable cells, as a factor on the step's plain
// cost (1 straight, the diagonal cost aslant); 0 or less forbids the step. A lambda without
// captures converts to it; `userData` is what was given with it.
typedef float (*CellStepCost)(int fromX, int fromY, int toX, int toY, void* userData);

} // namespace mv

#endif
