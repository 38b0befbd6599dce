/*
 * Reads the standard steady clock and sleeps against a deadline on it, so that a change of the
 * system's time disturbs neither a frame's measure nor its sleep.
 */
#include "app/FrameClock.h"

#include <chrono>
#include <thread>

namespace mv {

FrameClock::~FrameClock() = default;

long long SteadyFrameClock::nowNanoseconds() {
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    return std::chrono::duration_cast<std::chrono::nanoseconds>(now).count();
}

void SteadyFrameClock::sleepMilliseconds(int milliseconds) {
    using std::chrono::steady_clock;
    const steady_clock::time_point deadline = steady_clock::now() + std::chrono::milliseconds(milliseconds);
    for (steady_clock::time_point now = steady_clock::now(); now < deadline; now = steady_clock::now()) {
        // Rounded down, a rest of 0.4 ms would become a sleep of zero and the loop would spin
        // until the deadline; rounded up it sleeps 1 ms.
        const auto rest = std::chrono::ceil<std::chrono::milliseconds>(deadline - now);
        std::this_thread::sleep_for(rest);
    }
}

TimerResolution::TimerResolution() = default;
TimerResolution::~TimerResolution() = default;

} // namespace mv
