#include <morvane/core/Random.h>

namespace mv {

namespace {

const std::uint64_t MULTIPLIER = 6364136223846793005ULL;
// Odd, as the generator needs; one stream for every generator, so the state alone is enough.
const std::uint64_t INCREMENT = 1442695040888963407ULL;

} // namespace

Random::Random(std::uint64_t seed) : m_state(0) { this->seed(seed); }

void Random::seed(std::uint64_t seed) {
    m_state = 0;
    next();
    m_state += seed;
    next();
}

std::uint32_t Random::next() {
    const std::uint64_t old = m_state;
    m_state = old * MULTIPLIER + INCREMENT;
    const std::uint32_t shuffled = static_cast<std::uint32_t>(((old >> 18u) ^ old) >> 27u);
    const std::uint32_t rotation = static_cast<std::uint32_t>(old >> 59u);
    return (shuffled >> rotation) | (shuffled << ((32u - rotation) & 31u));
}

int Random::getInt(int low, int high) {
    if (low > high) {
        const int swap = low;
        low = high;
        high = swap;
    }
    const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(high) - low) + 1;
    // Draws that fall in the short last stretch of the 32-bit range are drawn again, so that no
    // number comes up more often than another.
    const std::uint64_t limit = (std::uint64_t(1) << 32) - (std::uint64_t(1) << 32) % span;
    std::uint64_t draw = next();
    while (draw >= limit)
        draw = next();
    return static_cast<int>(static_cast<std::int64_t>(low) + static_cast<std::int64_t>(draw % span));
}

float Random::getFloat() { return static_cast<float>(next() >> 8) * (1.0f / 16777216.0f); }

} // namespace mv
