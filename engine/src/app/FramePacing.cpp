/*
 * Turns two clock readings into a frame's length in whole milliseconds, and that length into the
 * sleep left of the period.
 */
#include "app/FramePacing.h"

namespace mv {

long long wholeMilliseconds(long long nanoseconds) { return nanoseconds / 1000000; }

int elapsedFrameMilliseconds(long long startNanoseconds, long long endNanoseconds) {
    return static_cast<int>(wholeMilliseconds(endNanoseconds) - wholeMilliseconds(startNanoseconds));
}

FramePacing paceFrame(int elapsedMilliseconds, int framePeriodMilliseconds) {
    // With a period of 33, 12 elapsed leaves 21 to sleep, while 33 counts as too long.
    if (elapsedMilliseconds < framePeriodMilliseconds)
        return FramePacing{false, framePeriodMilliseconds - elapsedMilliseconds};
    return FramePacing{true, 0};
}

} // namespace mv
