/*
 * Checks a record of glyph quads that answers two questions about an area: the box within it that
 * the quads cover, and the ids of the quads that overlap it. The fixture sets a screen size, then
 * the tests add quads and query. Quads are kept in buckets of limited room, and once one is
 * crowded the answers part ways: coveredPart falls back to the whole area, while findOverlapping
 * returns false.
 */
#include "backend/desktop/GlyphCoverage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <vector>

// Found by argument-dependent lookup from the test macros.
namespace mv {

void PrintTo(const PixelRect& rect, std::ostream* out) {
    *out << "(" << rect.left << ", " << rect.top << ") " << rect.width << " x " << rect.height;
}

} // namespace mv

using mv::PixelRect;

namespace {

class GlyphCoverageTest : public testing::Test {
protected:
    void SetUp() override { coverage.setScreenSize(1920, 1080); }

    // Leaves the box in part, which is worth reading only after a true result.
    bool covered(PixelRect area) { return coverage.coveredPart(area, part); }
    // Ids in the order added, as the batch gives them.
    void add(PixelRect quad) { coverage.add(quad, nextId++); }

    // Starts at 0 for each test, as the fixture is built anew, but coverage.clear() does not reset
    // it.
    std::uint32_t nextId = 0;

    mv::GlyphCoverage coverage;
    PixelRect part;
};

} // namespace

TEST_F(GlyphCoverageTest, ABackgroundOverNothingDrawnHasNoPart) {
    EXPECT_FALSE(covered(PixelRect(100, 100, 12, 22.5f)));
    EXPECT_FALSE(coverage.mayOverlap(PixelRect(100, 100, 12, 22.5f)));
}

TEST_F(GlyphCoverageTest, ThePartIsClippedToTheGlyphQuad) {
    add(PixelRect(90, 100, 14, 20));
    ASSERT_TRUE(covered(PixelRect(100, 110, 12, 22.5f)));
    // The quad spans x 90 to 104 and y 100 to 120, the area starts at (100, 110), so 4 by 10 is
    // shared.
    EXPECT_EQ(part, PixelRect(100, 110, 4, 10));
}

TEST_F(GlyphCoverageTest, SeveralQuadsGiveTheBoxAroundTheirOverlaps) {
    add(PixelRect(90, 100, 14, 20));   // overlaps the area's top-left corner
    add(PixelRect(108, 125, 10, 10));  // and its bottom-right
    ASSERT_TRUE(covered(PixelRect(100, 110, 12, 22.5f)));
    // The overlaps lie in opposite corners, so the box around them is the whole area although its
    // middle is bare.
    EXPECT_EQ(part, PixelRect(100, 110, 12, 22.5f));
    coverage.clear();
    add(PixelRect(95, 112, 7, 3));
    add(PixelRect(99, 118, 4, 2));
    ASSERT_TRUE(covered(PixelRect(100, 110, 12, 22.5f)));
    // Clipped to the area, the quads reach x 100 to 102 and 100 to 103, and y 112 to 115 and 118
    // to 120: together 3 by 8.
    EXPECT_EQ(part, PixelRect(100, 112, 3, 8));
}

TEST_F(GlyphCoverageTest, QuadsThatOnlyMeetAtAnEdgeShareNoPixel) {
    add(PixelRect(90, 100, 10, 20));
    EXPECT_FALSE(covered(PixelRect(100, 100, 12, 22.5f))) << "meets at x = 100";
    EXPECT_FALSE(covered(PixelRect(90, 120, 12, 22.5f))) << "meets at y = 120";
    EXPECT_TRUE(covered(PixelRect(99.9f, 119.9f, 12, 22.5f)));
}

TEST_F(GlyphCoverageTest, ACrowdedBucketMeansTheWholeArea) {
    for (int i = 0; i < 20; ++i)
        add(PixelRect(200, 200, 2, 2));
    ASSERT_TRUE(covered(PixelRect(190, 190, 30, 30)));
    // An exact answer would be the 2 by 2 square at (200, 200); a crowded bucket gives a larger
    // part, never a smaller one.
    EXPECT_EQ(part, PixelRect(190, 190, 30, 30));
}

TEST_F(GlyphCoverageTest, OffScreenAreasChangeNothingVisible) {
    add(PixelRect(-50, -50, 20, 20));
    // Quad and area are identical here, yet nothing counts as covered because both lie outside the
    // screen.
    EXPECT_FALSE(covered(PixelRect(-50, -50, 20, 20)));
    EXPECT_FALSE(covered(PixelRect(5000, 10, 12, 22.5f)));
}

TEST_F(GlyphCoverageTest, ClearForgetsTheFrame) {
    add(PixelRect(100, 100, 14, 20));
    coverage.clear();
    EXPECT_FALSE(covered(PixelRect(100, 100, 14, 20)));
}

TEST(GlyphCoverageWithoutScreenTest, EverythingIsCoveredWhole) {
    // No setScreenSize call, so the cautious answer is given: anything may be covered.
    mv::GlyphCoverage coverage;
    PixelRect part;
    EXPECT_TRUE(coverage.coveredPart(PixelRect(0, 0, 1, 1), part));
    EXPECT_EQ(part, PixelRect(0, 0, 1, 1));
    std::vector<std::uint32_t> found;
    EXPECT_FALSE(coverage.findOverlapping(PixelRect(0, 0, 1, 1), found)) << "it cannot name what it never kept";
}

TEST_F(GlyphCoverageTest, FindsEveryOverlappingQuadOnce) {
    add(PixelRect(10, 10, 40, 40));     // 0: spans nine buckets, all of which the area touches
    add(PixelRect(60, 10, 10, 10));     // 1: only meets the area at x = 60
    add(PixelRect(55, 45, 3, 3));       // 2: inside the area's corner
    add(PixelRect(200, 200, 10, 10));   // 3: far away
    std::vector<std::uint32_t> found;
    ASSERT_TRUE(coverage.findOverlapping(PixelRect(0, 0, 60, 50), found));
    // Sorted so that the check does not depend on the order in which buckets are visited.
    std::sort(found.begin(), found.end());
    EXPECT_EQ(found, (std::vector<std::uint32_t>{0, 2}));
    // True with an empty list means no quad overlaps; false would mean that the list cannot be
    // given.
    ASSERT_TRUE(coverage.findOverlapping(PixelRect(300, 300, 10, 10), found));
    EXPECT_TRUE(found.empty()) << "the list is replaced, not appended to";
}

TEST_F(GlyphCoverageTest, CannotNameAllQuadsOfACrowdedBucket) {
    for (int i = 0; i < 20; ++i)
        add(PixelRect(200, 200, 2, 2));
    std::vector<std::uint32_t> found;
    EXPECT_FALSE(coverage.findOverlapping(PixelRect(190, 190, 30, 30), found));
    EXPECT_TRUE(coverage.findOverlapping(PixelRect(400, 400, 30, 30), found)) << "other buckets are not crowded";
}
