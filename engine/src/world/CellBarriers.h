#ifndef MORVANE_WORLD_CELLBARRIERS_H
#define MORVANE_WORLD_CELLBARRIERS_H

#include <morvane/core/Vec2.h>

namespace mv {

class Object;

// Asks every active CellBarrier about a move, in the order they started; true when one of them
// refuses it. Each is asked even after an earlier one refused, so every cell met gets its events.
bool meetCellBarriers(Object* mover, Vec2 where);

} // namespace mv

#endif
