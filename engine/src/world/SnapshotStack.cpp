#include "world/SnapshotStack.h"

#include <algorithm>

namespace mv {

namespace {

// Enough for a few passes over a full world before another block is needed.
constexpr std::size_t BLOCK_SLOTS = 16384;

} // namespace

SnapshotStack::SnapshotStack() : m_blocks(), m_current(0) {}

Object** SnapshotStack::take(std::size_t room) {
    // Never empty, so that every region lies inside its block and giveBack can tell whose it is.
    room = std::max<std::size_t>(room, 1);
    if (!m_blocks.empty()) {
        Block& current = m_blocks[m_current];
        if (current.size - current.top >= room) {
            Object** region = current.slots.get() + current.top;
            current.top += room;
            return region;
        }
    }
    // A new block above the current one, or the next one kept from earlier, when it is large
    // enough; one too small is replaced, as nothing below it is using it.
    const std::size_t next = m_blocks.empty() ? 0 : m_current + 1;
    if (next == m_blocks.size())
        m_blocks.push_back(Block{nullptr, 0, 0});
    Block& block = m_blocks[next];
    if (block.size < room) {
        block.size = std::max(room, BLOCK_SLOTS);
        block.slots.reset(new Object*[block.size]);
    }
    block.top = room;
    m_current = next;
    return block.slots.get();
}

void SnapshotStack::keep(Object** region, std::size_t used) {
    Block& current = m_blocks[m_current];
    current.top = static_cast<std::size_t>(region - current.slots.get()) + used;
}

void SnapshotStack::giveBack(Object** region) {
    // Blocks above the region's own are empty once it is given back.
    while (m_current > 0 && !(region >= m_blocks[m_current].slots.get() &&
                              region < m_blocks[m_current].slots.get() + m_blocks[m_current].size)) {
        m_blocks[m_current].top = 0;
        --m_current;
    }
    Block& current = m_blocks[m_current];
    current.top = static_cast<std::size_t>(region - current.slots.get());
}

} // namespace mv
