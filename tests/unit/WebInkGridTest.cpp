// Which screen cells hold ink, so that backgrounds over none can be left out.
#include "backend/web/WebInkGrid.h"

#include <gtest/gtest.h>

#include <limits>

TEST(WebInkGridTest, ABoxIsBlankUnlessItTouchesACellInkTouched) {
    struct Box {
        float left;
        float top;
        float right;
        float bottom;
    };
    struct Case {
        Box ink;
        Box query;
        bool blank;
    };
    const Case cases[] = {
        // A glyph a little past its own cell, as bold glyphs are, inks the four cells it touches.
        {{10.2f, 5.3f, 11.1f, 6.4f}, {10, 5, 10.5f, 5.5f}, false},
        {{10.2f, 5.3f, 11.1f, 6.4f}, {11, 6, 11.5f, 6.5f}, false},
        {{10.2f, 5.3f, 11.1f, 6.4f}, {11, 5, 11.5f, 5.5f}, false},
        {{10.2f, 5.3f, 11.1f, 6.4f}, {12, 5, 12.5f, 7.0f}, true},
        {{10.2f, 5.3f, 11.1f, 6.4f}, {9, 5, 9.99f, 6.0f}, true},
        {{10.2f, 5.3f, 11.1f, 6.4f}, {10, 7, 11, 8}, true},
        // Backgrounds, a tenth of a cell to the left and a fifth down, after ink in cell (20, 10):
        // the next cell's reaches back over it, the one after and the one below do not.
        {{20, 10, 21, 11}, {21 - 0.1f, 10 + 0.2f, 21 + 0.9f, 10 + 1.2f}, false},
        {{20, 10, 21, 11}, {22 - 0.1f, 10 + 0.2f, 22 + 0.9f, 10 + 1.2f}, true},
        {{20, 10, 21, 11}, {20 - 0.1f, 11 + 0.2f, 20 + 0.9f, 11 + 1.2f}, true},
        // Right and bottom edges are not part of a box.
        {{3, 3, 4, 4}, {4, 3, 5, 4}, true},
        {{3, 3, 4, 4}, {3, 4, 4, 5}, true},
        {{3, 3, 4, 4}, {3.999f, 3.999f, 4.5f, 4.5f}, false},
    };
    for (const Case& c : cases) {
        mv::WebInkGrid grid(160, 48);
        grid.markInk(c.ink.left, c.ink.top, c.ink.right, c.ink.bottom);
        EXPECT_EQ(grid.isBlank(c.query.left, c.query.top, c.query.right, c.query.bottom), c.blank)
            << "ink " << c.ink.left << "," << c.ink.top << " to " << c.ink.right << "," << c.ink.bottom << "; box "
            << c.query.left << "," << c.query.top << " to " << c.query.right << "," << c.query.bottom;
    }
}

TEST(WebInkGridTest, ClearingBlanksEveryCell) {
    mv::WebInkGrid grid(8, 4);
    grid.markInk(0, 0, 8, 4);
    EXPECT_FALSE(grid.isBlank(7, 3, 8, 4));
    grid.clear();
    EXPECT_TRUE(grid.isBlank(0, 0, 8, 4));
}

TEST(WebInkGridTest, OffTheGridAndAbsurdBoxesTouchNothing) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float huge = 1e30f;
    mv::WebInkGrid grid(160, 48);
    grid.markInk(-5, -5, -1, -1);
    grid.markInk(170, 50, 180, 60);
    grid.markInk(nan, 0, 5, 5);
    grid.markInk(5, 5, 5, 6); // no width
    grid.markInk(8, 8, 7, 9); // inside out
    EXPECT_TRUE(grid.isBlank(-huge, -huge, huge, huge));

    // A box partly on the grid marks its part on it.
    grid.markInk(-0.5f, 47.5f, 0.5f, 48.5f);
    EXPECT_FALSE(grid.isBlank(0, 47, 1, 48));
    EXPECT_FALSE(grid.isBlank(-huge, -huge, huge, huge));
    EXPECT_TRUE(grid.isBlank(nan, nan, nan, nan));

    mv::WebInkGrid empty(0, 0);
    empty.markInk(0, 0, 1, 1);
    EXPECT_TRUE(empty.isBlank(0, 0, 1, 1));
}
