/*
 * Counts the cores the scheduler allows the caller, at least one, and sleeps on through signals.
 */
#include <morvane/core/Platform.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>

#include <sched.h>
#include <time.h>

namespace mv {

int Platform::usableCores() {
    cpu_set_t usable;
    const int cores = sched_getaffinity(0, sizeof usable, &usable) == 0 ? CPU_COUNT(&usable) : 1;
    return std::max(1, cores);
}

void Platform::sleepMilliseconds(int milliseconds) {
    struct timespec wait = {milliseconds / 1000, (milliseconds % 1000) * 1000000L};
    // nanosleep stores the time left in wait, so each retry sleeps only the remainder.
    while (nanosleep(&wait, &wait) != 0 && errno == EINTR) {
    }
}

} // namespace mv
