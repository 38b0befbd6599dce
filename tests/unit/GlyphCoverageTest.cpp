#include "GlyphCoverage.h"

#include <gtest/gtest.h>

using sf::FloatRect;

namespace {

class GlyphCoverageTest : public testing::Test {
protected:
    void SetUp() override { coverage.setScreenSize(1920, 1080); }

    int parts(FloatRect area, int capacity = 4) { return coverage.overlappedParts(area, found, capacity); }

    mv::GlyphCoverage coverage;
    FloatRect found[4];
};

} // namespace

TEST_F(GlyphCoverageTest, ABackgroundOverNothingDrawnHasNoParts) {
    EXPECT_EQ(parts(FloatRect(100, 100, 12, 22.5f)), 0);
    EXPECT_FALSE(coverage.mayOverlap(FloatRect(100, 100, 12, 22.5f)));
}

TEST_F(GlyphCoverageTest, PartsAreClippedToTheGlyphQuads) {
    coverage.add(FloatRect(90, 100, 14, 20));
    ASSERT_EQ(parts(FloatRect(100, 110, 12, 22.5f)), 1);
    EXPECT_EQ(found[0], FloatRect(100, 110, 4, 10));
    EXPECT_TRUE(coverage.mayOverlap(FloatRect(100, 110, 12, 22.5f)));
}

TEST_F(GlyphCoverageTest, QuadsThatOnlyMeetAtAnEdgeShareNoPixel) {
    coverage.add(FloatRect(90, 100, 10, 20));
    EXPECT_EQ(parts(FloatRect(100, 100, 12, 22.5f)), 0) << "meets at x = 100";
    EXPECT_EQ(parts(FloatRect(90, 120, 12, 22.5f)), 0) << "meets at y = 120";
    EXPECT_EQ(parts(FloatRect(99.9f, 119.9f, 12, 22.5f)), 1);
}

TEST_F(GlyphCoverageTest, AQuadSpanningBucketsCountsOnce) {
    coverage.add(FloatRect(10, 10, 60, 60));
    EXPECT_EQ(parts(FloatRect(0, 0, 100, 100)), 1);
}

TEST_F(GlyphCoverageTest, MoreOverlapsThanRoomMeansTheWholeArea) {
    for (int i = 0; i < 3; ++i)
        coverage.add(FloatRect(100.0f + 5.0f * static_cast<float>(i), 100, 4, 4));
    EXPECT_EQ(parts(FloatRect(90, 90, 40, 40), 2), -1);
    EXPECT_EQ(parts(FloatRect(90, 90, 40, 40), 3), 3);
}

TEST_F(GlyphCoverageTest, ACrowdedBucketMeansTheWholeArea) {
    for (int i = 0; i < 20; ++i)
        coverage.add(FloatRect(200, 200, 2, 2));
    EXPECT_EQ(parts(FloatRect(199, 199, 4, 4)), -1);
}

TEST_F(GlyphCoverageTest, OffScreenAreasChangeNothingVisible) {
    coverage.add(FloatRect(-50, -50, 20, 20));
    EXPECT_EQ(parts(FloatRect(-50, -50, 20, 20)), 0);
    EXPECT_EQ(parts(FloatRect(5000, 10, 12, 22.5f)), 0);
}

TEST_F(GlyphCoverageTest, ClearForgetsTheFrame) {
    coverage.add(FloatRect(100, 100, 14, 20));
    coverage.clear();
    EXPECT_EQ(parts(FloatRect(100, 100, 14, 20)), 0);
}

TEST(GlyphCoverageWithoutScreenTest, EverythingMayOverlap) {
    mv::GlyphCoverage coverage;
    FloatRect found[1];
    EXPECT_EQ(coverage.overlappedParts(FloatRect(0, 0, 1, 1), found, 1), -1);
    EXPECT_TRUE(coverage.mayOverlap(FloatRect(0, 0, 1, 1)));
}
