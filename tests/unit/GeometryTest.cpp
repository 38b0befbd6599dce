/*
 * Pins down vector arithmetic, the overlap test for rectangles and the placing of an object's
 * bounds at a position. Overlap is driven by a table, and each row is tried with its boxes in both
 * orders. NaN gets its own cases: a vector holding it is not equal even to itself, and the table
 * expects no overlap from a box holding it.
 */
#include <morvane/core/Rect.h>
#include <morvane/core/Vec2.h>
#include <morvane/world/Object.h>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using mv::Rect;
using mv::Vec2;

namespace {

const float NaN = std::numeric_limits<float>::quiet_NaN();

Rect box(float left, float top, float width, float height) { return Rect(Vec2(left, top), width, height); }

} // namespace

TEST(Vec2Test, LengthAndNormalize) {
    Vec2 v(3, 4);
    EXPECT_FLOAT_EQ(v.getLength(), 5);
    v.normalize();
    EXPECT_FLOAT_EQ(v.getX(), 0.6f);
    EXPECT_FLOAT_EQ(v.getY(), 0.8f);

    Vec2 zero;
    // A zero vector has no direction; it must stay zero, where dividing by its length would give
    // NaN.
    zero.normalize();
    EXPECT_EQ(zero, Vec2(0, 0));
}

TEST(Vec2Test, ArithmeticAndEquality) {
    EXPECT_EQ(Vec2(1, 2) + Vec2(3, -5), Vec2(4, -3));
    EXPECT_EQ(Vec2(1, 2) - Vec2(3, -5), Vec2(-2, 7));
    EXPECT_EQ(-Vec2(1.5f, -2), Vec2(-1.5f, 2));
    Vec2 moved(1, 1);
    EXPECT_EQ(moved += Vec2(2, 3), Vec2(3, 4));
    EXPECT_EQ(moved -= Vec2(0.5f, 5), Vec2(2.5f, -1));
    // The two lines above compare what the operators return; this one shows that the vector itself
    // was changed.
    EXPECT_EQ(moved, Vec2(2.5f, -1));
    EXPECT_FLOAT_EQ(Vec2(2, 3).dot(Vec2(-4, 5)), 7);
    EXPECT_FLOAT_EQ(Vec2(1, 1).distance(Vec2(4, 5)), 5);
    EXPECT_FLOAT_EQ(Vec2(4, 5).distance(Vec2(1, 1)), 5);
    EXPECT_EQ(Vec2(1.5f, -2) * 2, Vec2(3, -4));
    EXPECT_NE(Vec2(1, 2), Vec2(1, 2.5f));
    const Vec2 withNaN(NaN, 0);
    // Both operators are tried, because a != that is not the exact opposite of == would show up
    // here.
    EXPECT_NE(withNaN, withNaN);
    EXPECT_FALSE(withNaN == withNaN);
}

struct OverlapCase {
    const char* name;
    Rect a;
    Rect b;
    bool overlap;
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const OverlapCase& c, std::ostream* out) { *out << c.name; }

class RectsOverlapTest : public testing::TestWithParam<OverlapCase> {};

TEST_P(RectsOverlapTest, AgreesBothWays) {
    const OverlapCase& c = GetParam();
    EXPECT_EQ(mv::rectsOverlap(c.a, c.b), c.overlap) << c.name;
    EXPECT_EQ(mv::rectsOverlap(c.b, c.a), c.overlap) << c.name << " (swapped)";
}

// Edges belong to the box: one ending at x = 2 overlaps one starting at 2, but not one starting at
// 2.001. A box of zero size acts as a point, so (6, 6) still touches the far corner of the unit
// box at (5, 5).
INSTANTIATE_TEST_SUITE_P(
    Edges, RectsOverlapTest,
    testing::Values(
        OverlapCase{"apart", box(0, 0, 1, 1), box(2, 0, 1, 1), false},
        OverlapCase{"inside", box(0, 0, 10, 10), box(2, 2, 1, 1), true},
        OverlapCase{"shared vertical edge", box(0, 0, 2, 2), box(2, 0, 2, 2), true},
        OverlapCase{"shared corner", box(0, 0, 2, 2), box(2, 2, 2, 2), true},
        OverlapCase{"just past the edge", box(0, 0, 2, 2), box(2.001f, 0, 2, 2), false},
        OverlapCase{"horizontal only", box(0, 0, 5, 1), box(1, 3, 1, 1), false},
        OverlapCase{"zero box on the corner", box(5, 5, 0, 0), box(5, 5, 1, 1), true},
        OverlapCase{"zero box on the far corner", box(6, 6, 0, 0), box(5, 5, 1, 1), true},
        OverlapCase{"zero box outside", box(5, 5, 0, 0), box(5.5f, 5.5f, 0.5f, 0.5f), false},
        OverlapCase{"two zero boxes on one point", box(3, 3, 0, 0), box(3, 3, 0, 0), true},
        OverlapCase{"NaN corner", box(NaN, 0, 5, 5), box(0, 0, 5, 5), false},
        OverlapCase{"NaN width", box(0, 0, NaN, 5), box(1, 0, 5, 5), false},
        OverlapCase{"NaN height beside", box(0, 0, 1, NaN), box(2, 2, 1, 1), false}),
    [](const testing::TestParamInfo<OverlapCase>& info) {
        // GoogleTest accepts only letters, digits and underscores here, so "shared corner" becomes
        // "shared_corner". Names must also stay unique after this change.
        std::string name = info.param.name;
        for (char& c : name)
            if (!std::isalnum(static_cast<unsigned char>(c)))
                c = '_';
        return name;
    });

TEST(RectTest, AtPositionMovesOnlyTheCorner) {
    mv::Object object;
    object.setBounds(box(-1.5f, -0.5f, 3, 1));
    const Rect placed = mv::rectAtPosition(&object, Vec2(10, 20));
    // Bounds are relative to the object's position: 10 - 1.5 = 8.5 and 20 - 0.5 = 19.5.
    EXPECT_EQ(placed.getTopLeft(), Vec2(8.5f, 19.5f));
    EXPECT_FLOAT_EQ(placed.getWidth(), 3);
    EXPECT_FLOAT_EQ(placed.getHeight(), 1);
}
