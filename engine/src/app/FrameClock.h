#ifndef MORVANE_APP_FRAMECLOCK_H
#define MORVANE_APP_FRAMECLOCK_H

namespace mv {

// The time source of the frame loop. Tests replace it to run frames without waiting.
class FrameClock {
public:
    virtual ~FrameClock();
    // A monotonic reading in nanoseconds.
    virtual long long nowNanoseconds() = 0;
    // Never returns early.
    virtual void sleepMilliseconds(int milliseconds) = 0;
};

// The steady clock of the standard library.
class SteadyFrameClock : public FrameClock {
public:
    long long nowNanoseconds() override;
    // Sleeps until the clock has reached the reading at the call plus the given time, sleeping
    // again for the rest, rounded up to whole milliseconds, whenever it wakes too soon.
    void sleepMilliseconds(int milliseconds) override;
};

// Keeps the system timer fine-grained for the duration of a sleep. Linux timers already are,
// so this does nothing there; it marks where a platform that needs it would do its work.
class TimerResolution {
public:
    TimerResolution();
    ~TimerResolution();
    TimerResolution(const TimerResolution&) = delete;
    TimerResolution& operator=(const TimerResolution&) = delete;
};

} // namespace mv

#endif
