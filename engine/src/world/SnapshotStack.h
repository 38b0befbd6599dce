#ifndef MORVANE_WORLD_SNAPSHOTSTACK_H
#define MORVANE_WORLD_SNAPSHOTSTACK_H

#include <cstddef>
#include <memory>
#include <vector>

namespace mv {

class Object;

// Room on the heap for the lists a pass takes down before its handlers run (a broadcast's
// recipients, a move's contacts). Handlers may start passes of their own, nested as deep as
// they like: each takes its room above the one of the pass that called it, and gives it back
// when it ends, so nesting costs the objects listed and not a whole list's capacity on the
// stack. Room once taken is kept for the next pass, which then allocates nothing.
class SnapshotStack {
public:
    SnapshotStack();
    SnapshotStack(const SnapshotStack&) = delete;
    SnapshotStack& operator=(const SnapshotStack&) = delete;

    // Room for `room` pointers, which stays where it is until given back: passes nested within
    // take theirs elsewhere.
    Object** take(std::size_t room);
    // Keeps only the first `used` of the room last taken, for the passes nested within.
    void keep(Object** region, std::size_t used);
    // Gives back the room last taken, and with it any taken since.
    void giveBack(Object** region);

private:
    struct Block {
        std::unique_ptr<Object*[]> slots;
        std::size_t size;
        std::size_t top;
    };

    std::vector<Block> m_blocks;
    std::size_t m_current;
};

// A region of the stack for as long as it lives.
class Snapshot {
public:
    Snapshot(SnapshotStack& stack, std::size_t room) : m_stack(stack), m_slots(stack.take(room)) {}
    ~Snapshot() { m_stack.giveBack(m_slots); }
    Snapshot(const Snapshot&) = delete;
    Snapshot& operator=(const Snapshot&) = delete;

    Object** slots() const { return m_slots; }
    void keep(std::size_t used) { m_stack.keep(m_slots, used); }

private:
    SnapshotStack& m_stack;
    Object** m_slots;
};

} // namespace mv

#endif
