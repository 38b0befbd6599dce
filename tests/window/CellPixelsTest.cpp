// Where drawChar's pixels land and what colour they are, read back from a real window: the
// character at its cell under the view, the colour table, the background rectangle that lets a
// later cell cover an earlier one, and presentFrame showing the frame and clearing it.

#include "WindowTestSupport.h"

#include <morvane/core/LogManager.h>
#include <morvane/core/Color.h>
#include <morvane/display/DisplayManager.h>
#include <morvane/world/WorldManager.h>

#include "backend/InputEvent.h"
#include "backend/desktop/DesktopBackend.h"
#include "backend/desktop/SfmlCompat.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <sstream>

namespace {

// Every way a cell reaches the screen: the desktop back end's three, and one call per cell.
using windowtest::Drawing;
const Drawing EVERY_PATH[] = {Drawing::QUADS, Drawing::COMPOSED, Drawing::SHARED_IMAGE, Drawing::EACH_CELL};

float centre(int pixel) { return static_cast<float>(pixel) + 0.5f; }

std::string describe(const windowtest::PixelBox& box) {
    std::ostringstream text;
    if (box.isEmpty())
        text << "(nothing)";
    else
        text << "x " << box.left << ".." << box.right << ", y " << box.top << ".." << box.bottom;
    return text.str();
}

class CellPixelsTest : public ::testing::Test {
protected:
    void SetUp() override {
        MV_REQUIRE_DISPLAY();
        windowtest::claimServer(claim());
        mv::LogManager::getInstance().startUp();
        windowtest::provideFont();
        ASSERT_EQ(display().startUp(), 0) << windowtest::logText();
        ASSERT_TRUE(mv::sfml::openFont(font, "mv-font.ttf"));
        setViewCorner(mv::Vec2(0, 0));
    }

    // Claimed before the window opens, so that no other test's window shares the server with
    // one that needs it alone.
    virtual windowtest::ServerClaim claim() const { return windowtest::ServerClaim::SHARED; }

    static mv::DisplayManager& display() { return mv::DisplayManager::getInstance(); }

    static void setViewCorner(mv::Vec2 corner) {
        mv::WorldManager::getInstance().setViewRect(mv::Rect(corner, 160, 48));
    }

    // Reads what the frame drew the way given, then shows it so that the next frame starts afresh.
    static sf::Image finishFrame(Drawing path) {
        const sf::Image frame = windowtest::readBackBuffer(path);
        display().presentFrame();
        return frame;
    }

    sf::Font font;
};

struct Placement {
    mv::Vec2 viewCorner;
    mv::Vec2 world;
    sf::Vector2f pixel;
};

TEST_F(CellPixelsTest, CharacterLandsOnItsCellUnderTheView) {
    const Placement placements[] = {
        {mv::Vec2(0, 0), mv::Vec2(10, 5), sf::Vector2f(120, 112.5f)},
        {mv::Vec2(3, 2), mv::Vec2(3, 2), sf::Vector2f(0, 0)},
        {mv::Vec2(3, 2), mv::Vec2(10, 5), sf::Vector2f(84, 67.5f)},
        {mv::Vec2(0.5f, 0.25f), mv::Vec2(10, 5), sf::Vector2f(114, 106.875f)},
        {mv::Vec2(0, 0), mv::Vec2(10.25f, 5.5f), sf::Vector2f(123, 123.75f)},
    };
    // The text's baseline lies one character size below the cell's pixel position, and the glyph
    // sits on it as the font says; rasterising may spread its edges by a pixel.
    const sf::Glyph& glyph = font.getGlyph('#', display().getCharacterSize(), true);
    const mv::PixelRect bounds = mv::sfml::toPixelRect(glyph.bounds);
    const float baseline = static_cast<float>(display().getCharacterSize());

    for (const Drawing path : EVERY_PATH)
        for (const Placement& placement : placements) {
            std::ostringstream trace;
            trace << windowtest::drawingName(path) << ": view corner (" << placement.viewCorner.getX() << ", "
                  << placement.viewCorner.getY() << "), world (" << placement.world.getX() << ", "
                  << placement.world.getY() << ")";
            SCOPED_TRACE(trace.str());
            setViewCorner(placement.viewCorner);
            ASSERT_EQ(display().drawChar(placement.world, '#', mv::RED), 0);
            const sf::Image frame = finishFrame(path);

            const windowtest::PixelBox lit = windowtest::boundsOf(frame, windowtest::isLit);
            const windowtest::PixelBox notRed = windowtest::boundsOf(frame, [](sf::Color c) { return c.g || c.b; });
            const windowtest::PixelBox fullRed = windowtest::boundsOf(frame, [](sf::Color c) { return c.r == 255; });
            EXPECT_TRUE(notRed.isEmpty()) << "non-red pixels at " << describe(notRed);
            ASSERT_FALSE(fullRed.isEmpty()) << "no full red pixel anywhere";

            const float left = placement.pixel.x + bounds.left;
            const float top = placement.pixel.y + baseline + bounds.top;
            const float right = left + bounds.width;
            const float bottom = top + bounds.height;
            std::ostringstream expected;
            expected << "lit " << describe(lit) << ", glyph covers x " << left << ".." << right << ", y " << top
                     << ".." << bottom;
            SCOPED_TRACE(expected.str());
            // Pixel centres of the outermost lit pixels, against the glyph's box.
            EXPECT_GE(centre(lit.left), left - 1);
            EXPECT_LE(centre(lit.left), left + 1);
            EXPECT_LE(centre(lit.right), right + 1);
            EXPECT_GE(centre(lit.right), right - 1);
            EXPECT_GE(centre(lit.top), top - 1);
            EXPECT_LE(centre(lit.top), top + 1);
            EXPECT_LE(centre(lit.bottom), bottom + 1);
            EXPECT_GE(centre(lit.bottom), bottom - 1);
        }
}

struct ColourCase {
    int value;
    sf::Color screen;
};

TEST_F(CellPixelsTest, ColourValuesGiveTheirScreenColours) {
    const ColourCase cases[] = {
        {mv::BLACK, sf::Color(0, 0, 0)},         {mv::RED, sf::Color(255, 0, 0)},
        {mv::GREEN, sf::Color(0, 255, 0)},       {mv::YELLOW, sf::Color(255, 255, 0)},
        {mv::BLUE, sf::Color(0, 0, 255)},        {mv::MAGENTA, sf::Color(255, 0, 255)},
        {mv::CYAN, sf::Color(0, 255, 255)},      {mv::WHITE, sf::Color(255, 255, 255)},
        {mv::CUSTOM, sf::Color(255, 255, 255)},  {-1, sf::Color(255, 255, 255)},
        {9, sf::Color(255, 255, 255)},
    };
    for (const Drawing path : EVERY_PATH) {
        for (std::size_t i = 0; i < std::size(cases); ++i)
            display().drawChar(mv::Vec2(static_cast<float>(4 + 6 * i), 10), '#', cases[i].value);
        const sf::Image frame = finishFrame(path);
        for (std::size_t i = 0; i < std::size(cases); ++i) {
            SCOPED_TRACE(std::string(windowtest::drawingName(path)) + ": colour value " + std::to_string(cases[i].value));
            // The brightest value of each channel around the cell: anti-aliasing only darkens.
            const unsigned int left = 12 * static_cast<unsigned int>(4 + 6 * i) - 6;
            sf::Color brightest(0, 0, 0);
            for (unsigned int y = 215; y < 265; ++y)
                for (unsigned int x = left; x < left + 30; ++x) {
                    const sf::Color c = mv::sfml::getPixel(frame, sf::Vector2u(x, y));
                    brightest = sf::Color(std::max(brightest.r, c.r), std::max(brightest.g, c.g), std::max(brightest.b, c.b));
                }
            EXPECT_EQ(static_cast<int>(brightest.r), cases[i].screen.r);
            EXPECT_EQ(static_cast<int>(brightest.g), cases[i].screen.g);
            EXPECT_EQ(static_cast<int>(brightest.b), cases[i].screen.b);
        }
    }
}

struct EdgeProbe {
    const char* edge;
    bool vertical;      // the edge is a vertical line: probe two columns, else two rows
    bool firstInside;   // the first of the two probed pixels lies inside the background
};

TEST_F(CellPixelsTest, LaterCellsBackgroundCoversEarlierCharacters) {
    // Backgrounds are black on black, so only what they cover shows where they are. A space
    // drawn over the solid stroke of a '|' cuts it where its background rectangle ends, which
    // must be a tenth of a cell left of and a fifth of a cell below the cell's corner, one cell
    // in size. Each probe puts one edge of the space's rectangle at 0.8 pixel into a pixel pair
    // on the stroke: the pixel whose centre is inside must turn black, the other stay lit.
    const EdgeProbe probes[] = {
        {"left edge", true, false},
        {"right edge", true, true},
        {"top edge", false, false},
        {"bottom edge", false, true},
    };
    const mv::Vec2 bar(10, 5);
    const float px = 12 * bar.getX();
    const float py = 22.5f * bar.getY();
    const sf::Glyph& glyph = font.getGlyph('|', display().getCharacterSize(), true);
    const float baseline = py + static_cast<float>(display().getCharacterSize());
    const mv::PixelRect bounds = mv::sfml::toPixelRect(glyph.bounds);
    const int column = static_cast<int>(std::floor(px + bounds.left + bounds.width / 2)) - 1;
    const int row = static_cast<int>(std::floor(baseline + bounds.top + bounds.height / 2));
    auto bright = [](sf::Color c) { return c.r >= 200 && c.g >= 200 && c.b >= 200; };

    for (const Drawing path : EVERY_PATH) {
        display().drawChar(bar, '|', mv::WHITE);
        const sf::Image alone = finishFrame(path);
        for (const sf::Vector2u pixel : {sf::Vector2u(column, row), sf::Vector2u(column + 1, row), sf::Vector2u(column, row + 1)})
            ASSERT_TRUE(bright(mv::sfml::getPixel(alone, pixel)))
                << windowtest::drawingName(path) << ": the font's '|' has no solid stroke at (" << pixel.x << ", " << pixel.y << ")";

        for (const EdgeProbe& probe : probes) {
            SCOPED_TRACE(std::string(windowtest::drawingName(path)) + ", " + probe.edge);
            const float edge = static_cast<float>(probe.vertical ? column : row) + 0.8f;
            mv::Vec2 space = bar;
            if (probe.vertical)
                space.setX((probe.firstInside ? edge - 12 + 1.2f : edge + 1.2f) / 12);
            else
                space.setY((probe.firstInside ? edge - 22.5f - 4.5f : edge - 4.5f) / 22.5f);
            const sf::Vector2u first(static_cast<unsigned int>(column), static_cast<unsigned int>(row));
            const sf::Vector2u second = probe.vertical ? first + sf::Vector2u(1, 0) : first + sf::Vector2u(0, 1);

            display().drawChar(bar, '|', mv::WHITE);
            display().drawChar(space, ' ', mv::WHITE);
            const sf::Image cut = finishFrame(path);
            const sf::Color a = mv::sfml::getPixel(cut, first);
            const sf::Color b = mv::sfml::getPixel(cut, second);
            EXPECT_EQ(windowtest::isLit(a), !probe.firstInside) << "pixel (" << first.x << ", " << first.y << ") is " << int(a.r);
            EXPECT_EQ(windowtest::isLit(b), probe.firstInside) << "pixel (" << second.x << ", " << second.y << ") is " << int(b.r);

            // Drawn the other way round, the character covers the space.
            display().drawChar(space, ' ', mv::WHITE);
            display().drawChar(bar, '|', mv::WHITE);
            const sf::Image uncut = finishFrame(path);
            EXPECT_TRUE(bright(mv::sfml::getPixel(uncut, first)) && bright(mv::sfml::getPixel(uncut, second)))
                << "an earlier cell's background covered a later character";
        }
    }
}

// Reading the screen, rather than the back buffer, needs our window unobscured by other tests'.
class ScreenPixelsTest : public CellPixelsTest {
protected:
    windowtest::ServerClaim claim() const override { return windowtest::ServerClaim::EXCLUSIVE; }

    windowtest::WindowId windowId() {
        return static_cast<windowtest::WindowId>(mv::sfml::nativeHandle(*display().getWindow()));
    }

    // Characters of every colour strewn over the whole grid, read back as drawn.
    sf::Image drawStrewnFrame() {
        for (int i = 0; i < 400; ++i)
            display().drawChar(mv::Vec2(static_cast<float>((i * 37) % 160), static_cast<float>((i * 11) % 48)),
                               static_cast<char>(33 + i % 94), 1 + i % 7);
        return windowtest::readBackBuffer();
    }

    static bool samePixels(const sf::Image& a, const sf::Image& b) {
        return a.getSize() == b.getSize() &&
               std::equal(a.getPixelsPtr(), a.getPixelsPtr() + 4 * a.getSize().x * a.getSize().y, b.getPixelsPtr());
    }
};

TEST_F(ScreenPixelsTest, PresentFrameShowsTheFrameThenStartsABlackOne) {
    windowtest::XServer server;
    const windowtest::WindowId window = windowId();
    ASSERT_TRUE(server.waitViewable(window));

    const sf::Image drawn = drawStrewnFrame();
    display().presentFrame();

    sf::Image shown;
    const bool same = windowtest::waitUntil([&] {
        shown = server.screenshot(window);
        return samePixels(drawn, shown);
    });
    ASSERT_FALSE(windowtest::boundsOf(drawn, windowtest::isLit).isEmpty());
    EXPECT_TRUE(same) << "the screen does not show the frame that was drawn; lit on screen: "
                      << describe(windowtest::boundsOf(shown, windowtest::isLit));

    // Nothing drawn since: the next frame shown is the cleared, black one.
    display().presentFrame();
    EXPECT_TRUE(windowtest::waitUntil([&] { return windowtest::boundsOf(server.screenshot(window), windowtest::isLit).isEmpty(); }))
        << "the window was not cleared after the frame was shown";
}

TEST_F(ScreenPixelsTest, AFramePutFromSharedMemoryComesBackWhenTheWindowIsUncovered) {
    // A window the server paints from a picture of ours, not from OpenGL's buffers, shows
    // whatever covered it until we put the picture again.
    mv::DesktopBackend& desktop = *mv::DesktopBackend::getOpen();
    if (std::string(desktop.getRenderer()->getName()) != "shared image")
        GTEST_SKIP() << "this window draws " << desktop.getRenderer()->getName();
    windowtest::XServer server;
    const windowtest::WindowId window = windowId();
    ASSERT_TRUE(server.waitViewable(window));
    const sf::Image drawn = drawStrewnFrame();
    display().presentFrame();
    auto showsDrawn = [&] {
        mv::InputEvent event;
        while (desktop.pollEvent(event)) {
        }
        return samePixels(drawn, server.screenshot(window));
    };
    ASSERT_TRUE(windowtest::waitUntil(showsDrawn)) << "the frame never reached the screen";

    ASSERT_TRUE(server.coverAndUncover(window));
    EXPECT_TRUE(windowtest::waitUntil(showsDrawn)) << "the uncovered window does not show the frame again";
}

} // namespace
