#ifndef MORVANE_WORLD_OBJECTTABLE_H
#define MORVANE_WORLD_OBJECTTABLE_H

#include <cstddef>
#include <cstdint>
#include <vector>

namespace mv {

class Object;

// A table keyed by object pointer, by open addressing in one array. It allocates only when it
// grows past half full, so a table made large enough up front never allocates in a frame.
template <typename Value>
class ObjectTable {
public:
    // The capacity is rounded up to a power of two; the table holds up to half of it before growing.
    explicit ObjectTable(std::size_t capacity) : m_slots(roundUp(capacity)), m_size(0) {}

    Value* find(const Object* key) {
        Slot& slot = m_slots[indexOf(key)];
        return slot.key ? &slot.value : nullptr;
    }
    const Value* find(const Object* key) const {
        const Slot& slot = m_slots[indexOf(key)];
        return slot.key ? &slot.value : nullptr;
    }
    bool contains(const Object* key) const { return find(key) != nullptr; }

    // The value kept for the key, made from Value() when the key is new.
    Value& insert(const Object* key) {
        if (Value* found = find(key))
            return *found;
        if (2 * (m_size + 1) > m_slots.size())
            grow();
        Slot& slot = m_slots[indexOf(key)];
        slot.key = key;
        slot.value = Value();
        ++m_size;
        return slot.value;
    }

    // Linear probing with the later keys of the run shifted back, so that no tombstones build up.
    void erase(const Object* key) {
        std::size_t hole = indexOf(key);
        if (!m_slots[hole].key)
            return;
        const std::size_t mask = m_slots.size() - 1;
        for (std::size_t next = (hole + 1) & mask; m_slots[next].key; next = (next + 1) & mask) {
            const std::size_t home = hash(m_slots[next].key) & mask;
            // The key at `next` may fill the hole unless its home lies cyclically in (hole, next].
            const bool homeBetween = hole <= next ? (hole < home && home <= next) : (hole < home || home <= next);
            if (!homeBetween) {
                m_slots[hole] = m_slots[next];
                hole = next;
            }
        }
        m_slots[hole].key = nullptr;
        --m_size;
    }

    void clear() {
        for (Slot& slot : m_slots)
            slot.key = nullptr;
        m_size = 0;
    }

    std::size_t size() const { return m_size; }

private:
    struct Slot {
        const Object* key = nullptr;
        Value value{};
    };

    static std::size_t roundUp(std::size_t capacity) {
        std::size_t size = 16;
        while (size < capacity)
            size *= 2;
        return size;
    }

    static std::size_t hash(const Object* key) {
        const std::uint64_t bits = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(key));
        return static_cast<std::size_t>((bits * 0x9E3779B97F4A7C15ull) >> 17);
    }

    // The slot holding the key, or the empty slot where it would go.
    std::size_t indexOf(const Object* key) const {
        const std::size_t mask = m_slots.size() - 1;
        std::size_t i = hash(key) & mask;
        while (m_slots[i].key && m_slots[i].key != key)
            i = (i + 1) & mask;
        return i;
    }

    void grow() {
        std::vector<Slot> old(m_slots.size() * 2);
        old.swap(m_slots);
        m_size = 0;
        for (const Slot& slot : old)
            if (slot.key)
                insert(slot.key) = slot.value;
    }

    std::vector<Slot> m_slots;
    std::size_t m_size;
};

} // namespace mv

#endif
