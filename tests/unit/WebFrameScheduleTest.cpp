// Which of the browser's animation frames run one of the engine's 33 ms steps.
#include "backend/web/WebFrameSchedule.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

constexpr double PERIOD = 33;

// The times of the steps run by animation frames every frameMs, from 0 to untilMs; a frame's
// time is moved by jitter(frame) milliseconds.
template <typename Jitter>
std::vector<double> stepTimes(double frameMs, double untilMs, Jitter jitter) {
    mv::WebFrameSchedule schedule(PERIOD);
    std::vector<double> steps;
    for (int frame = 0; frame * frameMs <= untilMs; ++frame) {
        const double now = frame * frameMs + jitter(frame);
        if (schedule.isDue(now))
            steps.push_back(now);
    }
    return steps;
}

std::vector<double> stepTimes(double frameMs, double untilMs) {
    return stepTimes(frameMs, untilMs, [](int) { return 0.0; });
}

std::vector<double> gaps(const std::vector<double>& steps) {
    std::vector<double> between;
    for (std::size_t index = 1; index < steps.size(); ++index)
        between.push_back(steps[index] - steps[index - 1]);
    return between;
}

} // namespace

TEST(WebFrameScheduleTest, StepsAtTheEnginesRateWhateverTheScreensRate) {
    struct Case {
        double frameMs;
        double shortestGap;
        double longestGap;
    };
    const Case cases[] = {
        {1000.0 / 60, 1000.0 / 60, 2000.0 / 60}, // every other frame, a frame early now and then
        {1000.0 / 144, 4000.0 / 144, 5000.0 / 144},
        {1000.0 / 75, 2000.0 / 75, 3000.0 / 75},
        {1000.0 / 240, 7000.0 / 240, 8000.0 / 240},
    };
    for (const Case& c : cases) {
        const std::vector<double> steps = stepTimes(c.frameMs, 60000);
        // A minute of frames holds a minute of steps, to within one.
        EXPECT_NEAR(static_cast<double>(steps.size()), 60000 / PERIOD, 1.5) << c.frameMs;
        const std::vector<double> between = gaps(steps);
        EXPECT_NEAR(*std::min_element(between.begin(), between.end()), c.shortestGap, 1e-6) << c.frameMs;
        EXPECT_NEAR(*std::max_element(between.begin(), between.end()), c.longestGap, 1e-6) << c.frameMs;
    }
}

TEST(WebFrameScheduleTest, AScreenAtThirtyHertzStepsEveryFrame) {
    // 33.3 ms frames are a little slower than the step: every frame runs one, none waits.
    const std::vector<double> steps = stepTimes(1000.0 / 30, 10000);
    EXPECT_EQ(steps.size(), 301u);
}

TEST(WebFrameScheduleTest, JitteryFramesStillStepEveryOtherFrame) {
    const std::vector<double> steps = stepTimes(1000.0 / 60, 10000, [](int frame) { return frame % 3 == 0 ? 1.2 : -0.8; });
    EXPECT_NEAR(static_cast<double>(steps.size()), 10000 / PERIOD, 1.5);
    for (double gap : gaps(steps))
        EXPECT_GT(gap, 10.0);
}

TEST(WebFrameScheduleTest, AHiddenTabDoesNotCatchUpInABurst) {
    mv::WebFrameSchedule schedule(PERIOD);
    double now = 0;
    for (; now < 1000; now += 1000.0 / 60)
        schedule.isDue(now);
    // Hidden for five seconds: no frames at all, then frames again.
    now += 5000;
    EXPECT_TRUE(schedule.isDue(now));
    int steps = 0;
    const double back = now;
    for (now += 1000.0 / 60; now < back + 1000; now += 1000.0 / 60)
        steps += schedule.isDue(now) ? 1 : 0;
    // A second's steps, not the hidden five seconds' as well.
    EXPECT_NEAR(steps, 1000 / PERIOD, 1.5);
}

TEST(WebFrameScheduleTest, ASlowFrameIsFollowedByTheNextAtOnceNotByMore) {
    mv::WebFrameSchedule schedule(PERIOD);
    EXPECT_TRUE(schedule.isDue(0));
    // The first step took 120 ms: the frame after it steps, and the next is a step later.
    EXPECT_TRUE(schedule.isDue(120));
    EXPECT_FALSE(schedule.isDue(136.7));
    EXPECT_TRUE(schedule.isDue(153.4));
}

TEST(WebFrameScheduleTest, TheFirstFrameStepsAndAPeriodIsNeverZero) {
    mv::WebFrameSchedule schedule(PERIOD);
    EXPECT_TRUE(schedule.isDue(123456.0));
    EXPECT_FALSE(schedule.isDue(123456.0 + 16.7));
    EXPECT_GT(mv::WebFrameSchedule(0).getPeriod(), 0.0);
    EXPECT_GT(mv::WebFrameSchedule(-5).getPeriod(), 0.0);
}
