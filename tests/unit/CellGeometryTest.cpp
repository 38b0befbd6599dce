#include "backend/BackendSettings.h"
#include "backend/CellGeometry.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

struct GeometryCase {
    std::string name;
    int widthPixels;
    int heightPixels;
    int columns;
    int rows;
    float column;
    float row;
    // What every renderer must agree on.
    float cellWidth;
    float cellHeight;
    unsigned int characterSize;
    float left;
    float top;
    float backgroundLeft;
    float backgroundTop;
};

std::ostream& operator<<(std::ostream& out, const GeometryCase& c) { return out << c.name; }

std::vector<GeometryCase> cases() {
    return {
        // The default picture: 12 x 22.5 cells, the character twice the narrower side.
        {"DefaultPicture", 1920, 1080, 160, 48, 10, 5, 12, 22.5f, 24, 120, 112.5f, 118.8f, 117},
        {"DefaultPictureCorner", 1920, 1080, 160, 48, 0, 0, 12, 22.5f, 24, 0, 0, -1.2f, 4.5f},
        // Between cells: the position is not rounded.
        {"DefaultPictureHalfCell", 1920, 1080, 160, 48, 0.5f, 0.5f, 12, 22.5f, 24, 6, 11.25f, 4.8f, 15.75f},
        // Cells taller than wide, and wider than tall: the character follows the narrower side,
        // in whole pixels.
        {"SmallerPicture", 1344, 756, 160, 48, 1, 1, 8.4f, 15.75f, 16, 8.4f, 15.75f, 7.56f, 18.9f},
        {"WideCells", 1000, 100, 10, 10, 2, 3, 100, 10, 20, 200, 30, 190, 32},
    };
}

class CellGeometryTest : public testing::TestWithParam<GeometryCase> {};

TEST_P(CellGeometryTest, PlacesTheCharacterAndItsBackgroundAsEveryRendererDraws) {
    const GeometryCase& c = GetParam();
    mv::BackendSettings settings;
    settings.widthPixels = c.widthPixels;
    settings.heightPixels = c.heightPixels;
    settings.columns = c.columns;
    settings.rows = c.rows;
    const mv::CellGeometry cells(settings);
    EXPECT_FLOAT_EQ(cells.getWidth(), c.cellWidth);
    EXPECT_FLOAT_EQ(cells.getHeight(), c.cellHeight);
    EXPECT_EQ(cells.getCharacterSize(), c.characterSize);
    const float left = cells.getLeft(c.column);
    const float top = cells.getTop(c.row);
    EXPECT_FLOAT_EQ(left, c.left);
    EXPECT_FLOAT_EQ(top, c.top);
    EXPECT_FLOAT_EQ(cells.getBackgroundLeft(left), c.backgroundLeft);
    EXPECT_FLOAT_EQ(cells.getBackgroundTop(top), c.backgroundTop);
    // The same shift in cells, as the web page's ink grid reckons it.
    EXPECT_NEAR((c.backgroundLeft - left) / c.cellWidth, -mv::CellGeometry::BACKGROUND_LEFT, 1e-5);
    EXPECT_NEAR((c.backgroundTop - top) / c.cellHeight, mv::CellGeometry::BACKGROUND_DOWN, 1e-5);
}

INSTANTIATE_TEST_SUITE_P(Pictures, CellGeometryTest, testing::ValuesIn(cases()),
                         [](const testing::TestParamInfo<GeometryCase>& info) { return info.param.name; });

// Settings left as they are open the display's picture.
TEST(CellGeometryDefaultsTest, TheBackEndsOpenTheDisplaysPicture) {
    const mv::CellGeometry cells{mv::BackendSettings()};
    EXPECT_FLOAT_EQ(cells.getWidth(), 12);
    EXPECT_FLOAT_EQ(cells.getHeight(), 22.5f);
    EXPECT_EQ(cells.getCharacterSize(), 24u);
}

} // namespace
