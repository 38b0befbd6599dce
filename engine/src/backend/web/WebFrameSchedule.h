#ifndef MORVANE_BACKEND_WEB_WEBFRAMESCHEDULE_H
#define MORVANE_BACKEND_WEB_WEBFRAMESCHEDULE_H

namespace mv {

// Which of the browser's animation frames run one of the engine's steps. The browser paints at
// its own rate (60 Hz, 144 Hz, or not at all while the tab is hidden); the engine steps every
// period, on average, in the first animation frame at or after each step's time. A step that
// falls behind by a whole period or more (a hidden tab, a slow frame) is not caught up with a
// burst of steps: the next one is a period after it, as a desktop frame that overran is followed
// at once by the next with no sleep.
class WebFrameSchedule {
public:
    // Frames come within this many milliseconds of their time: animation frame times jitter by
    // a little, and a step that waited for the next one would be a whole frame late.
    static constexpr double TOLERANCE_MS = 2.0;

    explicit WebFrameSchedule(double periodMs);

    // Whether the animation frame at nowMs (a monotonic clock, milliseconds) runs a step; the
    // first frame always does.
    bool isDue(double nowMs);

    double getPeriod() const { return m_period; }

private:
    double m_period;
    double m_next;
    bool m_started;
};

} // namespace mv

#endif
