#ifndef MORVANE_APP_FRAMEPACING_H
#define MORVANE_APP_FRAMEPACING_H

namespace mv {

// Whole milliseconds of a steady-clock reading, truncated.
long long wholeMilliseconds(long long nanoseconds);

// The frame's duration as the difference of the two truncated readings, so a frame from
// 10.9 ms to 11.1 ms counts as 1 ms.
int elapsedFrameMilliseconds(long long startNanoseconds, long long endNanoseconds);

// What the loop does after a frame: sleep for the rest of the period, or report it as too long.
struct FramePacing {
    bool tooLong;
    int sleepMilliseconds;
};

// A frame that takes the whole period or longer gets no sleep.
FramePacing paceFrame(int elapsedMilliseconds, int framePeriodMilliseconds);

} // namespace mv

#endif
