// The picture fitted into the page's canvas, and the pointer's CSS pixels back into cells.
#include "backend/web/WebLetterbox.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <ostream>

namespace {

// The canvas as the page lays it out, and the screen's device pixels per CSS pixel.
struct Layout {
    double cssWidth;
    double cssHeight;
    double ratio;
};

std::ostream& operator<<(std::ostream& out, const Layout& layout) {
    return out << layout.cssWidth << "x" << layout.cssHeight << " CSS pixels at " << layout.ratio;
}

mv::WebLetterbox fitted(const Layout& layout) {
    mv::WebLetterbox letterbox(1920, 1080, 160, 48);
    letterbox.fit(layout.cssWidth, layout.cssHeight, layout.ratio);
    return letterbox;
}

constexpr double NOT_A_NUMBER = std::numeric_limits<double>::quiet_NaN();
constexpr double INFINITE = std::numeric_limits<double>::infinity();

} // namespace

TEST(WebLetterboxTest, TheLargestBoxOfThePicturesAspectCentredInTheCanvas) {
    struct Case {
        Layout layout;
        int canvasWidth;
        int canvasHeight;
        mv::WebLetterbox::Box box;
    };
    const Case cases[] = {
        {{1920, 1080, 1}, 1920, 1080, {0, 0, 1920, 1080}},
        {{1280, 769, 1}, 1280, 769, {0, 24, 1280, 720}},      // a window less the line of controls
        {{1600, 669, 1}, 1600, 669, {205, 0, 1189, 669}},     // bars on the sides
        {{1366, 768, 1}, 1366, 768, {0, 0, 1365, 768}},       // a hair wider than 16:9
        {{960, 540, 2}, 1920, 1080, {0, 0, 1920, 1080}},      // a high-density screen: its own pixels
        {{800.5, 450.25, 1.5}, 1201, 675, {0, 0, 1200, 675}},
        {{640, 480, 1.25}, 800, 600, {0, 75, 800, 450}},      // browser zoom
        // No layout, or an absurd one, still gives a canvas and a picture in it.
        {{0, 0, 1}, 1, 1, {0, 0, 1, 1}},
        {{-5, 300, 1}, 1, 300, {0, 149, 1, 1}},
        {{NOT_A_NUMBER, NOT_A_NUMBER, 1}, 1, 1, {0, 0, 1, 1}},
        {{1e9, 1e9, 1}, 8192, 8192, {0, 1792, 8192, 4608}},   // past what WebGL can draw into
        // A ratio that is not a positive number counts as 1.
        {{800, 450, 0}, 800, 450, {0, 0, 800, 450}},
        {{800, 450, -2}, 800, 450, {0, 0, 800, 450}},
        {{800, 450, NOT_A_NUMBER}, 800, 450, {0, 0, 800, 450}},
        {{800, 450, INFINITE}, 800, 450, {0, 0, 800, 450}},
    };
    for (const Case& c : cases) {
        const mv::WebLetterbox letterbox = fitted(c.layout);
        const mv::WebLetterbox::Box box = letterbox.getPictureBox();
        EXPECT_EQ(letterbox.getCanvasWidth(), c.canvasWidth) << c.layout;
        EXPECT_EQ(letterbox.getCanvasHeight(), c.canvasHeight) << c.layout;
        EXPECT_EQ(box.left, c.box.left) << c.layout;
        EXPECT_EQ(box.top, c.box.top) << c.layout;
        EXPECT_EQ(box.width, c.box.width) << c.layout;
        EXPECT_EQ(box.height, c.box.height) << c.layout;
        const mv::Vec2 cells = letterbox.toCells(10, 10);
        EXPECT_TRUE(std::isfinite(cells.getX()) && std::isfinite(cells.getY())) << c.layout;
    }
}

TEST(WebLetterboxTest, ScaleIsDevicePixelsPerPicturePixel) {
    const mv::WebLetterbox letterbox = fitted({1280, 769, 1});
    EXPECT_FLOAT_EQ(letterbox.getScaleX(), 1280.0f / 1920.0f);
    EXPECT_FLOAT_EQ(letterbox.getScaleY(), 720.0f / 1080.0f);
    EXPECT_FLOAT_EQ(fitted({960, 540, 2}).getScaleX(), 1.0f);
}

TEST(WebLetterboxTest, PointerInCssPixelsToScreenCells) {
    struct Case {
        Layout layout;
        double x;
        double y;
        float column;
        float row;
    };
    const Case cases[] = {
        {{1920, 1080, 1}, 0, 0, 0, 0},
        {{1920, 1080, 1}, 120, 45, 10, 2},            // cells of 12 by 22.5 pixels
        {{1920, 1080, 1}, 960, 540, 80, 24},
        {{1280, 769, 1}, 640, 24 + 360, 80, 24},      // through the bar above
        {{1600, 669, 1}, 205 + 1189 / 2.0, 334.5, 80, 24},
        {{960, 540, 2}, 480, 270, 80, 24},            // CSS pixels of a high-density screen
        {{960, 540, 2}, 6, 11.25, 1, 1},
        {{640, 480, 1.25}, 320, 60 + 180, 80, 24},
    };
    for (const Case& c : cases) {
        const mv::Vec2 cells = fitted(c.layout).toCells(c.x, c.y);
        EXPECT_NEAR(cells.getX(), c.column, 1e-3) << c.layout << " at " << c.x << ", " << c.y;
        EXPECT_NEAR(cells.getY(), c.row, 1e-3) << c.layout << " at " << c.x << ", " << c.y;
    }
}

TEST(WebLetterboxTest, APointerOnABarIsAtThePicturesNearestEdge) {
    const mv::WebLetterbox tall = fitted({1280, 769, 1}); // bars of 24 and 25 pixels above and below
    EXPECT_FLOAT_EQ(tall.toCells(640, 3).getY(), 0.0f);
    EXPECT_FLOAT_EQ(tall.toCells(640, 760).getY(), 719.0f * 48 / 720);
    EXPECT_NEAR(tall.toCells(640, 3).getX(), 80.0f, 1e-4);

    const mv::WebLetterbox wide = fitted({1600, 669, 1}); // bars of 205 and 206 pixels on the sides
    EXPECT_FLOAT_EQ(wide.toCells(10, 334.5).getX(), 0.0f);
    EXPECT_FLOAT_EQ(wide.toCells(1590, 334.5).getX(), 1188.0f * 160 / 1189);
}

TEST(WebLetterboxTest, APointerOffTheCanvasMapsAsItIs) {
    // A button let go outside the page's canvas still reports where it was.
    const mv::WebLetterbox letterbox = fitted({1920, 1080, 1});
    EXPECT_FLOAT_EQ(letterbox.toCells(-12, -45).getX(), -1.0f);
    EXPECT_FLOAT_EQ(letterbox.toCells(-12, -45).getY(), -2.0f);
    EXPECT_FLOAT_EQ(letterbox.toCells(1932, 1080).getX(), 161.0f);
}
