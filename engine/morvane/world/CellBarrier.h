#ifndef MORVANE_WORLD_CELLBARRIER_H
#define MORVANE_WORLD_CELLBARRIER_H

#include <morvane/core/Vec2.h>

namespace mv {

class Object;

// Something in the world made of cells that can stop a move, as a BLOCKING object would, without
// being an object the collision search finds (a map of thousands of cells). While it is active,
// every move of an object that is not INTANGIBLE asks it, after the objects the move touches,
// whether its cells stop the object at the target.
class CellBarrier {
public:
    CellBarrier();
    // Leaves the world's list, so a destroyed barrier is never asked again.
    virtual ~CellBarrier();

    CellBarrier(const CellBarrier&) = delete;
    CellBarrier& operator=(const CellBarrier&) = delete;

    // Sends the collision events of `mover` meeting the barrier's cells at `where`; true when the
    // move is refused. Called by WorldManager::moveTo.
    virtual bool meetCells(Object* mover, Vec2 where) = 0;

    bool isBarrierActive() const { return m_active; }

protected:
    // Starts or stops the world asking this barrier; barriers are asked in the order they started.
    void setBarrierActive(bool active);

private:
    bool m_active;
};

} // namespace mv

#endif
