#ifndef MORVANE_COUNTED_NEW_H
#define MORVANE_COUNTED_NEW_H

// Replaces the global operator new and delete of the program whose one source file includes this
// header: every allocation through them calls noteAllocation() first, which that file defines.
// For the programs that count allocations; never part of a binary shared with other tests.

#include <cstdlib>
#include <new>

void noteAllocation();

namespace countednew {

inline void* allocate(std::size_t size) {
    noteAllocation();
    if (void* memory = std::malloc(size ? size : 1))
        return memory;
    throw std::bad_alloc();
}

inline void* allocateAligned(std::size_t size, std::align_val_t alignment) {
    noteAllocation();
    const std::size_t align = static_cast<std::size_t>(alignment);
    if (void* memory = std::aligned_alloc(align, (size + align - 1) / align * align))
        return memory;
    throw std::bad_alloc();
}

} // namespace countednew

void* operator new(std::size_t size) { return countednew::allocate(size); }
void* operator new[](std::size_t size) { return countednew::allocate(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    noteAllocation();
    return std::malloc(size ? size : 1);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    noteAllocation();
    return std::malloc(size ? size : 1);
}
void* operator new(std::size_t size, std::align_val_t alignment) { return countednew::allocateAligned(size, alignment); }
void* operator new[](std::size_t size, std::align_val_t alignment) { return countednew::allocateAligned(size, alignment); }
void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete[](void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }
void operator delete[](void* memory, std::size_t) noexcept { std::free(memory); }
void operator delete(void* memory, std::align_val_t) noexcept { std::free(memory); }
void operator delete[](void* memory, std::align_val_t) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t, std::align_val_t) noexcept { std::free(memory); }
void operator delete[](void* memory, std::size_t, std::align_val_t) noexcept { std::free(memory); }

#endif
