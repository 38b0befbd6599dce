// Fitting the 1920 x 1080 picture to a desktop's usable area, and mapping window pixels back.
#include "backend/desktop/WindowEvent.h"
#include "backend/desktop/Letterbox.h"
#include "backend/desktop/ScreenArea.h"
#include "backend/desktop/SfmlCompat.h"

#include "SfmlEvents.h"

#include <gtest/gtest.h>

#include <cmath>

// Found by argument-dependent lookup from the test macros.
namespace mv {

// Compares position as well as size, so a window of the right size that ignores a panel or dock
// still fails.
bool operator==(const ScreenArea& a, const ScreenArea& b) {
    return a.left == b.left && a.top == b.top && a.width == b.width && a.height == b.height;
}

// Lets a failed comparison print an area as size and offset, such as 1856x1044+0+32, instead of
// raw bytes.
std::ostream& operator<<(std::ostream& out, const ScreenArea& area) {
    return out << area.width << "x" << area.height << "+" << area.left << "+" << area.top;
}

} // namespace mv

// The expected sizes are multiples of 32 x 18, the smallest step that keeps 16:9 with both sides
// even. On 1366 x 768 the width holds 42 steps and so does the height, giving 1344 x 756. The last
// case holds none and still gets one step, larger than its area. The window takes the left and top
// of the usable area.
TEST(WindowFitTest, ThePictureItselfWhereItFitsElseTheLargestOfItsAspect) {
    struct Case {
        mv::ScreenArea usable;
        mv::ScreenArea window;
    };
    const Case cases[] = {
        {{0, 0, 1920, 1080}, {0, 0, 1920, 1080}},
        {{0, 0, 3840, 2160}, {0, 0, 1920, 1080}},   // never larger than the picture
        {{0, 0, 2560, 1080}, {0, 0, 1920, 1080}},
        {{0, 0, 1366, 768}, {0, 0, 1344, 756}},
        {{0, 0, 1280, 1024}, {0, 0, 1280, 720}},
        {{0, 0, 1920, 1200}, {0, 0, 1920, 1080}},
        {{0, 32, 1920, 1048}, {0, 32, 1856, 1044}}, // a panel along the top
        {{64, 0, 1856, 1080}, {64, 0, 1856, 1044}}, // a dock on the left
        {{0, 0, 800, 600}, {0, 0, 800, 450}},
        {{0, 0, 20, 10}, {0, 0, 32, 18}},            // the smallest window there is
    };
    for (const Case& c : cases) {
        const mv::ScreenArea window = mv::fitWindowToArea(1920, 1080, c.usable);
        EXPECT_EQ(window, c.window) << "on " << c.usable;
        // Multiplied crosswise to stay in whole numbers: 1344 * 9 and 756 * 16 are both 12096.
        EXPECT_EQ(window.width * 9, window.height * 16) << "the picture's aspect, on " << c.usable;
        // The remainders add up to 0 only if width and height are both even.
        EXPECT_EQ(window.width % 2 + window.height % 2, 0) << "a window centre on a whole pixel, on " << c.usable;
    }
}

TEST(WindowFitTest, CornersAndCentreOfTheWindowMapToTheCornersAndCentreOfThePicture) {
    const sf::Vector2u windows[] = {{1920, 1080}, {1344, 756}, {1280, 720}, {1856, 1044}, {800, 450}};
    for (const sf::Vector2u size : windows) {
        const mv::Letterbox box(size.x, size.y, 1920, 1080);
        // These windows have exactly the picture's aspect, so the box must fill them without bars.
        EXPECT_EQ(box.getPixelBox(), sf::IntRect({0, 0}, {static_cast<int>(size.x), static_cast<int>(size.y)}));
        const int right = static_cast<int>(size.x) - 1;
        const int bottom = static_cast<int>(size.y) - 1;
        // The sides are even, so this is half the size: for 1344 wide, 1343 / 2 + 1 = 672, and 672
        // * 1920 / 1344 = 960 exactly.
        const sf::Vector2f centre = box.toLogical(right / 2 + 1, bottom / 2 + 1);
        EXPECT_EQ(centre, sf::Vector2f(960, 540)) << size.x << "x" << size.y;
        const sf::Vector2f corner = box.toLogical(right, bottom);
        // Compared as cells, since the last pixel's exact place varies with the window: at 800
        // wide it is 799 * 2.4 = 1917.6, in column 159. Cells are 12 by 22.5 picture pixels, 160
        // across and 48 down.
        EXPECT_EQ(std::floor(corner.x / 12), 159) << size.x << "x" << size.y;
        EXPECT_EQ(std::floor(corner.y / 22.5f), 47) << size.x << "x" << size.y;
        EXPECT_EQ(box.toLogical(0, 0), sf::Vector2f(0, 0));
    }
}

TEST(WindowFitTest, OtherAspectsGetBlackBarsAndAPointerOnThemIsAtThePicturesEdge) {
    struct Case {
        sf::Vector2u window;
        sf::Vector2i corner;
        sf::Vector2i size;
    };
    const Case cases[] = {
        {{1280, 1024}, {0, 152}, {1280, 720}},  // bars above and below
        {{2560, 1080}, {320, 0}, {1920, 1080}}, // bars left and right
        {{1920, 1080}, {0, 0}, {1920, 1080}},
    };
    for (const Case& c : cases) {
        const mv::Letterbox box(c.window.x, c.window.y, 1920, 1080);
        EXPECT_EQ(box.getPixelBox(), sf::IntRect(c.corner, c.size)) << c.window.x << "x" << c.window.y;
        // The viewport is in fractions of the window, so it is multiplied back to pixels: 320 /
        // 2560 = 0.125 for the side bars.
        const sf::FloatRect viewport = box.getViewport();
        EXPECT_FLOAT_EQ(mv::sfml::rectPosition(viewport).x * static_cast<float>(c.window.x),
                        static_cast<float>(c.corner.x));
        EXPECT_FLOAT_EQ(mv::sfml::rectSize(viewport).y * static_cast<float>(c.window.y), static_cast<float>(c.size.y));
        EXPECT_EQ(box.toLogical(c.corner.x, c.corner.y), sf::Vector2f(0, 0));
        EXPECT_EQ(box.toLogical(c.corner.x + c.size.x / 2, c.corner.y + c.size.y / 2), sf::Vector2f(960, 540));
        EXPECT_EQ(box.toLogical(0, 0), sf::Vector2f(0, 0)) << "a bar is the picture's nearest edge";
        // The window's last pixel must land on the picture's last pixel and not one past it: in
        // the 1280 x 1024 window, row 1023 maps like row 152 + 720 - 1 = 871.
        const sf::Vector2f corner = box.toLogical(static_cast<int>(c.window.x) - 1, static_cast<int>(c.window.y) - 1);
        EXPECT_EQ(corner, box.toLogical(c.corner.x + c.size.x - 1, c.corner.y + c.size.y - 1));
    }
}

// The translation is given no window size, so it takes the pixel as one of the 1920 x 1080
// picture: (120, 45) is cell (10, 2).
TEST(WindowFitTest, WithoutAWindowPixelsAreTheCellsOfTheFullSizePicture) {
    for (const sf::Vector2i pixel : {sf::Vector2i(120, 45), sf::Vector2i(1919, 1079)}) {
        mv::InputEvent input;
        ASSERT_TRUE(mv::translateDesktopEvent(sfmlevents::mouseMoved(pixel), input));
        EXPECT_EQ(input.position, mv::Vec2(static_cast<float>(pixel.x) / 12, static_cast<float>(pixel.y) / 22.5f));
    }
}
