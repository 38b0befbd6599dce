#include <morvane/world/CellBarrier.h>

#include "world/CellBarriers.h"

#include <algorithm>
#include <cstddef>
#include <vector>

namespace mv {

namespace {

// Few barriers live at once (a map or two), so a list is all it takes.
std::vector<CellBarrier*>& activeBarriers() {
    static std::vector<CellBarrier*> barriers;
    return barriers;
}

} // namespace

CellBarrier::CellBarrier() : m_active(false) {}

CellBarrier::~CellBarrier() { setBarrierActive(false); }

void CellBarrier::setBarrierActive(bool active) {
    if (active == m_active)
        return;
    m_active = active;
    std::vector<CellBarrier*>& barriers = activeBarriers();
    if (active)
        barriers.push_back(this);
    else
        barriers.erase(std::remove(barriers.begin(), barriers.end(), this), barriers.end());
}

bool meetCellBarriers(Object* mover, Vec2 where) {
    std::vector<CellBarrier*>& barriers = activeBarriers();
    if (barriers.empty())
        return false;
    // A handler may start or stop barriers meanwhile: the ones active when the move began are
    // asked, each only while it is still active. Taken down on the stack, as a move allocates
    // nothing, unless there are more barriers than a game is ever likely to have.
    const std::size_t ON_STACK = 16;
    CellBarrier* onStack[ON_STACK];
    std::vector<CellBarrier*> onHeap;
    CellBarrier** asked = onStack;
    const std::size_t count = barriers.size();
    if (count > ON_STACK) {
        onHeap = barriers;
        asked = onHeap.data();
    } else {
        std::copy(barriers.begin(), barriers.end(), onStack);
    }
    bool refused = false;
    for (std::size_t i = 0; i < count; ++i)
        if (std::find(barriers.begin(), barriers.end(), asked[i]) != barriers.end() && asked[i]->meetCells(mover, where))
            refused = true;
    return refused;
}

} // namespace mv
