// The seeded generator a game saves with its state.

#include <morvane/core/Random.h>

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <vector>

namespace {

// Takes the generator by reference, so each call moves it on and the next call continues where
// this one stopped.
std::vector<std::uint32_t> draws(mv::Random& random, int count) {
    std::vector<std::uint32_t> values;
    for (int i = 0; i < count; ++i)
        values.push_back(random.next());
    return values;
}

} // namespace

TEST(RandomTest, ASeedGivesOneSequenceAndASavedStateGoesOnWithIt) {
    mv::Random first(42);
    mv::Random second(42);
    mv::Random other(43);
    const std::vector<std::uint32_t> a = draws(first, 100);
    EXPECT_EQ(a, draws(second, 100));
    EXPECT_NE(a, draws(other, 100));

    // Taken after 100 draws, so the state must record the position in the sequence and not just
    // the seed.
    const std::uint64_t saved = first.getState();
    const std::vector<std::uint32_t> after = draws(first, 50);
    // Seeded differently on purpose: the match below can then come only from the restored state.
    mv::Random restored(7);
    restored.setState(saved);
    EXPECT_EQ(draws(restored, 50), after);
    first.seed(42);
    EXPECT_EQ(draws(first, 100), a);
}

TEST(RandomTest, WholeNumbersCoverTheirRangeEvenlyWithBothEndsIncluded) {
    mv::Random random(1);
    struct Case {
        int low;
        int high;
    };
    // The ends in order, the ends swapped, a range across zero, and a single value.
    for (const Case& c : std::vector<Case>{{0, 5}, {5, 0}, {-3, 3}, {7, 7}}) {
        const int lowest = c.low < c.high ? c.low : c.high;
        // Both ends count: for -3 and 3 this is 3 - (-3) + 1 = 7 values.
        const int span = (c.low < c.high ? c.high - c.low : c.low - c.high) + 1;
        std::vector<int> counts(static_cast<std::size_t>(span));
        const int perValue = 2000;
        for (int i = 0; i < span * perValue; ++i) {
            const int value = random.getInt(c.low, c.high);
            ASSERT_GE(value, lowest);
            ASSERT_LT(value, lowest + span);
            ++counts[static_cast<std::size_t>(value - lowest)];
        }
        for (int count : counts) {
            // With 2000 draws expected per value, each count must lie strictly between 1800 and
            // 2200.
            EXPECT_GT(count, perValue * 9 / 10) << c.low << ".." << c.high;
            EXPECT_LT(count, perValue * 11 / 10) << c.low << ".." << c.high;
        }
    }
    bool sawNegative = false;
    bool sawPositive = false;
    for (int i = 0; i < 200; ++i) {
        // This range holds 2^32 values, more than a 32-bit span can express, so a span computed in
        // int would overflow.
        const int value = random.getInt(INT_MIN, INT_MAX);
        sawNegative = sawNegative || value < 0;
        sawPositive = sawPositive || value > 0;
    }
    EXPECT_TRUE(sawNegative && sawPositive);
    for (int i = 0; i < 10000; ++i) {
        const float value = random.getFloat();
        ASSERT_GE(value, 0.0f);
        // The upper end is excluded, so rounding to float must not reach 1.
        ASSERT_LT(value, 1.0f);
    }
}
