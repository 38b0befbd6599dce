#ifndef MORVANE_CORE_RANDOM_H
#define MORVANE_CORE_RANDOM_H

#include <cstdint>

namespace mv {

// A random generator a game seeds and can save: the same seed gives the same numbers on every
// platform and compiler, and getState/setState carry it across a saved game. Each generator is
// its own stream; the runtime's rand() is untouched. (PCG32: a 64-bit linear congruential state,
// each output permuted.)
class Random {
public:
    explicit Random(std::uint64_t seed = 0);

    void seed(std::uint64_t seed);
    // The next 32 random bits.
    std::uint32_t next();
    // A whole number from low to high, both included, every one equally likely; the bounds may
    // come in either order.
    int getInt(int low, int high);
    // A number from 0 up to, not including, 1.
    float getFloat();

    // Everything the generator remembers: a generator given this state goes on with the same
    // numbers.
    std::uint64_t getState() const { return m_state; }
    void setState(std::uint64_t state) { m_state = state; }

private:
    std::uint64_t m_state;
};

} // namespace mv

#endif
