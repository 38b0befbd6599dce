// The composed picture's own rules, without a window: which pixels a background takes (the
// rasteriser's, edges snapped to 1/256 of a pixel), how a glyph's coverage lands over black, over
// nothing and over other ink, and that drawing stays inside the band being composed.

#include "backend/desktop/software/CellCanvas.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

namespace {

constexpr std::uint32_t OPAQUE_BLACK = 0xFF000000u;
constexpr std::uint32_t TRANSPARENT = 0u;

std::uint32_t rgba(unsigned int r, unsigned int g, unsigned int b, unsigned int a) {
    return r | g << 8 | b << 16 | a << 24;
}

class CellCanvasTest : public ::testing::Test {
protected:
    void SetUp() override { canvas.setSize(64, 80); }

    // A band starting at the top of the picture, transparent so that backgrounds show.
    void beginTransparent(int top = 0) { canvas.beginBand(top, false); }

    struct Span {
        int first = -1;
        int last = -1;
    };

    // The opaque pixels of a column or a row of the band.
    Span opaqueAcross(int row) const {
        Span span;
        for (int x = 0; x < 64; ++x)
            if (canvas.getPixel(static_cast<unsigned int>(x), static_cast<unsigned int>(row)) == OPAQUE_BLACK) {
                if (span.first < 0)
                    span.first = x;
                span.last = x;
            }
        return span;
    }

    Span opaqueDown(int column) const {
        Span span;
        for (int y = canvas.getBandTop(); y < canvas.getBandTop() + canvas.getBandRows(); ++y)
            if (canvas.getPixel(static_cast<unsigned int>(column), static_cast<unsigned int>(y)) == OPAQUE_BLACK) {
                if (span.first < 0)
                    span.first = y;
                span.last = y;
            }
        return span;
    }

    mv::CellCanvas canvas;
};

} // namespace

TEST_F(CellCanvasTest, BackgroundsTakeThePixelsTheRasteriserGivesThem) {
    // What the GPU gives a 12 x 22.5 rectangle, read off the window: a pixel whose centre lies on
    // the left or bottom edge is taken, on the right or top edge it is not, and positions within
    // 1/512 of a pixel centre snap onto it.
    struct Case {
        float corner;
        int firstColumn, lastColumn, firstRow, lastRow;
    };
    const Case cases[] = {
        {10.0f, 10, 21, 10, 32},   {10.5f, 10, 21, 11, 32},    {10.25f, 10, 21, 10, 32},
        {10.75f, 11, 22, 11, 32},  {10.4999f, 10, 21, 11, 32}, {10.5001f, 10, 21, 11, 32},
        {10.498f, 10, 21, 10, 32}, {10.502f, 11, 22, 11, 32},  {9.998f, 10, 21, 10, 31},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("corner at " + std::to_string(c.corner));
        // A band from row 8 holds the rectangle's every row.
        beginTransparent(8);
        canvas.fillBackground(mv::PixelRect(c.corner, c.corner, 12, 22.5f));
        const Span across = opaqueAcross(20);
        const Span down = opaqueDown(15);
        EXPECT_EQ(across.first, c.firstColumn);
        EXPECT_EQ(across.last, c.lastColumn);
        EXPECT_EQ(down.first, c.firstRow);
        EXPECT_EQ(down.last, c.lastRow);
        int top = 0;
        int bottom = 0;
        canvas.rowsCovered(mv::PixelRect(c.corner, c.corner, 12, 22.5f), top, bottom);
        EXPECT_EQ(top, c.firstRow);
        EXPECT_EQ(bottom, c.lastRow + 1);
    }
}

TEST_F(CellCanvasTest, GlyphCoverageLandsAsTheGpuBlendsIt) {
    const std::uint8_t ink[] = {0, 64, 255};
    struct Case {
        const char* name;
        bool opaque;
        std::uint32_t below;
        sf::Color color;
        std::uint32_t expected[3];
    };
    const Case cases[] = {
        // Over the black of a cleared screen the coverage itself fills the colour's channels.
        {"red over black", true, OPAQUE_BLACK, sf::Color::Red,
         {OPAQUE_BLACK, rgba(64, 0, 0, 255), rgba(255, 0, 0, 255)}},
        {"cyan over black", true, OPAQUE_BLACK, sf::Color::Cyan,
         {OPAQUE_BLACK, rgba(0, 64, 64, 255), rgba(0, 255, 255, 255)}},
        // Over nothing the picture holds premultiplied colour, for the target to show through.
        {"yellow over nothing", false, TRANSPARENT, sf::Color::Yellow,
         {TRANSPARENT, rgba(64, 64, 0, 64), rgba(255, 255, 0, 255)}},
        // Over other ink: colour * a + below * (1 - a), rounded to nearest.
        {"green over red ink", true, rgba(200, 0, 0, 255), sf::Color::Green,
         {rgba(200, 0, 0, 255), rgba(150, 64, 0, 255), rgba(0, 255, 0, 255)}},
        {"a colour of no palette", true, OPAQUE_BLACK, sf::Color(100, 150, 200),
         {OPAQUE_BLACK, rgba(25, 38, 50, 255), rgba(100, 150, 200, 255)}},
        {"half-transparent white", true, OPAQUE_BLACK, sf::Color(255, 255, 255, 128),
         {OPAQUE_BLACK, rgba(32, 32, 32, 255), rgba(128, 128, 128, 255)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        canvas.beginBand(0, c.opaque);
        if (c.below != (c.opaque ? OPAQUE_BLACK : TRANSPARENT)) {
            const std::uint8_t full[] = {255, 255, 255};
            const sf::Color belowColour(static_cast<std::uint8_t>(c.below & 0xFF),
                                        static_cast<std::uint8_t>(c.below >> 8 & 0xFF),
                                        static_cast<std::uint8_t>(c.below >> 16 & 0xFF));
            canvas.blendGlyph(full, 3, 3, 1, 5, 7, belowColour);
        }
        canvas.blendGlyph(ink, 3, 3, 1, 5, 7, c.color);
        for (unsigned int i = 0; i < 3; ++i)
            EXPECT_EQ(canvas.getPixel(5 + i, 7), c.expected[i]) << "pixel " << i << std::hex << " holds 0x"
                                                                  << canvas.getPixel(5 + i, 7);
        EXPECT_EQ(canvas.getPixel(4, 7), c.opaque ? OPAQUE_BLACK : TRANSPARENT);
        EXPECT_EQ(canvas.getPixel(8, 7), c.opaque ? OPAQUE_BLACK : TRANSPARENT);
    }
}

TEST_F(CellCanvasTest, DrawingReachesOnlyTheBandAndThePicture) {
    // A band of the picture's last rows is cut short by its bottom edge.
    canvas.beginBand(64, false);
    EXPECT_EQ(canvas.getBandTop(), 64);
    EXPECT_EQ(canvas.getBandRows(), 16);

    // A background and a glyph that both reach beyond the band and the picture's sides.
    canvas.fillBackground(mv::PixelRect(-10, 50, 100, 40));
    const std::vector<std::uint8_t> ink(100 * 40, 255);
    canvas.blendGlyph(ink.data(), 100, 100, 40, -20, 60, sf::Color::Blue);
    for (unsigned int y = 64; y < 80; ++y)
        for (unsigned int x = 0; x < 64; ++x)
            ASSERT_EQ(canvas.getPixel(x, y), rgba(0, 0, 255, 255)) << "at (" << x << ", " << y << ")";

    // The next band starts clean, whatever the last one held.
    canvas.beginBand(32, true);
    for (unsigned int y = 32; y < 64; ++y)
        for (unsigned int x = 0; x < 64; ++x)
            ASSERT_EQ(canvas.getPixel(x, y), OPAQUE_BLACK);
}

TEST_F(CellCanvasTest, GeometryFarOffOrNotANumberDrawsNothing) {
    const float huge = std::numeric_limits<float>::max();
    const float infinity = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const mv::PixelRect areas[] = {
        mv::PixelRect(nan, 0, 12, 22.5f),        mv::PixelRect(0, nan, 12, 22.5f),
        mv::PixelRect(-infinity, 0, infinity, 10), mv::PixelRect(0, 0, huge, huge),
        mv::PixelRect(-huge, -huge, 12, 22.5f),  mv::PixelRect(3e9f, 5, 12, 22.5f),
        mv::PixelRect(5, 5, -12, -22.5f),
    };
    for (const mv::PixelRect& area : areas) {
        beginTransparent();
        canvas.fillBackground(area);
        for (unsigned int y = 0; y < 32; ++y)
            for (unsigned int x = 0; x < 64; ++x)
                ASSERT_EQ(canvas.getPixel(x, y), TRANSPARENT) << area.left << ", " << area.top;
    }
    // Nor do such rows count as covered.
    for (const mv::PixelRect& area : {areas[1], areas[3], areas[4], areas[6]}) {
        int top = 0;
        int bottom = 0;
        canvas.rowsCovered(area, top, bottom);
        EXPECT_EQ(top, bottom) << area.top << " + " << area.height;
    }
    std::int64_t snapped = 0;
    EXPECT_FALSE(mv::CellCanvas::snap(nan, snapped));
    EXPECT_FALSE(mv::CellCanvas::snap(infinity, snapped));
    EXPECT_TRUE(mv::CellCanvas::snap(-0.75f, snapped));
    EXPECT_EQ(snapped, -192);
}
