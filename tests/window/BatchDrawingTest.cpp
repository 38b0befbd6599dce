// The desktop back end's ways of drawing a frame against the plain one they replace: the same
// cells must give the same picture, drawn as quads or composed (drawn through OpenGL, or put by
// the X server from shared memory), and a full screen must cost a single draw call or put.

#include "WindowTestSupport.h"

#include <morvane/core/LogManager.h>
#include <morvane/display/DisplayManager.h>
#include <morvane/world/WorldManager.h>

#include "backend/desktop/DesktopBackend.h"
#include "backend/desktop/SfmlCompat.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <sstream>
#include <vector>

namespace {

struct Cell {
    mv::Vec2 position;
    char character;
    int color;
};

constexpr int COLUMNS = 160;
constexpr int ROWS = 48;

// Every cell of the grid with a visible character in a colour, as a crowded game screen has them.
std::vector<Cell> fullScreen() {
    std::vector<Cell> cells;
    for (int i = 0; i < COLUMNS * ROWS; ++i)
        cells.push_back(Cell{mv::Vec2(static_cast<float>(i % COLUMNS), static_cast<float>(i / COLUMNS)),
                             static_cast<char>(33 + i % 94), 1 + i % 7});
    return cells;
}

// Every cell of the grid with a printable character, every colour value meeting every character,
// then cells at fractional positions (some hanging off the edges) on top of them, in colours that
// include the out-of-range values.
std::vector<Cell> crowdedScreen() {
    std::vector<Cell> cells;
    for (int i = 0; i < COLUMNS * ROWS; ++i)
        cells.push_back(Cell{mv::Vec2(static_cast<float>(i % COLUMNS), static_cast<float>(i / COLUMNS)),
                             static_cast<char>(32 + i % 95), i % 9});
    unsigned int seed = 20240611u;
    auto next = [&seed](unsigned int range) {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 8) % range;
    };
    for (int i = 0; i < 300; ++i) {
        const float x = static_cast<float>(next(163000)) / 1000.0f - 1.5f;
        const float y = static_cast<float>(next(51000)) / 1000.0f - 1.5f;
        cells.push_back(Cell{mv::Vec2(x, y), static_cast<char>(32 + next(95)), static_cast<int>(next(11)) - 1});
    }
    return cells;
}

// The ways, each checked against the reference. All rasterise the same quads; only the rounding
// of where a glyph lands may move an edge pixel's smoothing by one level: for quads the text
// transform against premultiplied vertices, for a composed frame the glyph drawn once into the
// atlas, away from its place on the screen, which rounds twice as many edges. Either way the
// picture stays within one level everywhere.
struct WayCase {
    const char* name;
    windowtest::Drawing way;
    long allowedPixels;
};

const WayCase EVERY_WAY[] = {
    {"as quads", windowtest::Drawing::QUADS, 1920L * 1080 / 1000},
    {"composed", windowtest::Drawing::COMPOSED, 1920L * 1080 / 500},
    {"composed into a shared image", windowtest::Drawing::SHARED_IMAGE, 1920L * 1080 / 500},
};
const WayCase COMPOSED_WAYS[] = {EVERY_WAY[1], EVERY_WAY[2]};

// The way a window on this renderer and server takes: composing where the processor rasterises,
// into a shared image unless the server refused one, quads on a GPU.
const char* chosenWay(mv::DesktopBackend& desktop) {
    if (!desktop.rendersInSoftware())
        return "quads";
    return windowtest::logText().find("SharedImage::open()") == std::string::npos ? "shared image" : "composed";
}

struct Difference {
    long pixels = 0;
    int largest = 0;
    unsigned int firstX = 0;
    unsigned int firstY = 0;
};

Difference compare(const sf::Image& a, const sf::Image& b) {
    Difference difference;
    const sf::Vector2u size = a.getSize();
    for (unsigned int y = 0; y < size.y; ++y)
        for (unsigned int x = 0; x < size.x; ++x) {
            const sf::Color p = mv::sfml::getPixel(a, sf::Vector2u(x, y));
            const sf::Color q = mv::sfml::getPixel(b, sf::Vector2u(x, y));
            const int delta = std::max({std::abs(p.r - q.r), std::abs(p.g - q.g), std::abs(p.b - q.b)});
            if (!delta)
                continue;
            if (!difference.pixels++) {
                difference.firstX = x;
                difference.firstY = y;
            }
            difference.largest = std::max(difference.largest, delta);
        }
    return difference;
}

class BatchDrawingTest : public ::testing::Test {
protected:
    void SetUp() override {
        MV_REQUIRE_DISPLAY();
        windowtest::claimServer(windowtest::ServerClaim::SHARED);
        mv::LogManager::getInstance().startUp();
        windowtest::provideFont();
        ASSERT_EQ(display().startUp(), 0) << windowtest::logText();
        mv::WorldManager::getInstance().setViewRect(mv::Rect(mv::Vec2(0, 0), COLUMNS, ROWS));
    }

    static mv::DisplayManager& display() { return mv::DisplayManager::getInstance(); }

    static mv::DesktopBackend& desktop() { return *mv::DesktopBackend::getOpen(); }

    static sf::Image render(const std::vector<Cell>& cells, windowtest::Drawing way) {
        for (const Cell& cell : cells)
            display().drawChar(cell.position, cell.character, cell.color);
        const sf::Image frame = windowtest::readBackBuffer(way);
        display().presentFrame();
        return frame;
    }
};

struct ViewCase {
    const char* name;
    mv::Vec2 corner;
};

TEST_F(BatchDrawingTest, MatchesDrawingEachCellOnItsOwn) {
    const ViewCase views[] = {
        {"view at the origin", mv::Vec2(0, 0)},
        {"view at a fractional corner", mv::Vec2(-0.37f, 0.61f)},
    };
    const std::vector<Cell> cells = crowdedScreen();
    for (const WayCase& way : EVERY_WAY)
    for (const ViewCase& view : views) {
        SCOPED_TRACE(std::string(way.name) + ", " + view.name);
        mv::WorldManager::getInstance().setViewRect(mv::Rect(view.corner, COLUMNS, ROWS));
        const sf::Image batched = render(cells, way.way);
        const sf::Image reference = render(cells, windowtest::Drawing::EACH_CELL);
        ASSERT_EQ(batched.getSize(), sf::Vector2u(1920, 1080));
        ASSERT_EQ(reference.getSize(), batched.getSize());

        // The comparison means something only if the screen is full of characters in every colour.
        long lit = 0;
        std::vector<sf::Color> colours = {sf::Color::Red, sf::Color::Green, sf::Color::Yellow, sf::Color::Blue,
                                          sf::Color::Magenta, sf::Color::Cyan, sf::Color::White};
        for (unsigned int y = 0; y < 1080; ++y)
            for (unsigned int x = 0; x < 1920; ++x) {
                const sf::Color c = mv::sfml::getPixel(reference, sf::Vector2u(x, y));
                lit += windowtest::isLit(c);
                colours.erase(std::remove(colours.begin(), colours.end(), c), colours.end());
            }
        EXPECT_GT(lit, 1920L * 1080 / 5);
        EXPECT_TRUE(colours.empty()) << colours.size() << " screen colours never appear";

        const Difference difference = compare(batched, reference);
        const long allowed = way.allowedPixels;
        RecordProperty(std::string(way.name) + ", " + view.name + " differing pixels",
                       static_cast<int>(difference.pixels));
        EXPECT_LE(difference.largest, 1) << difference.pixels << " pixels differ, first at (" << difference.firstX
                                         << ", " << difference.firstY << ")";
        EXPECT_LT(difference.pixels, allowed) << "largest difference " << difference.largest << ", first at ("
                                              << difference.firstX << ", " << difference.firstY << ")";
    }
}

TEST_F(BatchDrawingTest, MatchesDrawingEachCellForEveryByte) {
    // A sprite file may hold a tab, a carriage return or the bytes of UTF-8; whatever sf::Text
    // makes of a byte (nothing, or the font's missing-glyph box), the batch must make the same.
    std::vector<Cell> cells;
    for (int i = 0; i < COLUMNS * ROWS; ++i)
        cells.push_back(Cell{mv::Vec2(static_cast<float>(i % COLUMNS), static_cast<float>(i / COLUMNS)),
                             static_cast<char>(i % 256), 1 + i % 7});
    const sf::Image reference = render(cells, windowtest::Drawing::EACH_CELL);
    for (const WayCase& way : EVERY_WAY) {
        SCOPED_TRACE(way.name);
        const sf::Image batched = render(cells, way.way);
        const Difference difference = compare(batched, reference);
        EXPECT_LE(difference.largest, 1) << difference.pixels << " pixels differ";
        EXPECT_LT(difference.pixels, way.allowedPixels);
    }
}

TEST_F(BatchDrawingTest, FullScreenIsOneDrawCall) {
    display().presentFrame();
    windowtest::readBackBuffer();
    EXPECT_EQ(windowtest::lastDrawCalls(), 0);
    EXPECT_EQ(windowtest::lastQuads(), 0);

    const std::vector<Cell> screen = fullScreen();

    // Every printable glyph fits the font's texture page, so frame after frame stays one call:
    // at least a quad per visible glyph (backgrounds add what they must), or one composed picture.
    for (const WayCase& way : EVERY_WAY)
        for (int frame = 0; frame < 3; ++frame) {
            SCOPED_TRACE(std::string(way.name) + ", frame " + std::to_string(frame));
            render(screen, way.way);
            EXPECT_EQ(windowtest::lastDrawCalls(), 1);
            if (way.way == windowtest::Drawing::QUADS)
                EXPECT_GE(windowtest::lastQuads(), COLUMNS * ROWS);
            else
                EXPECT_EQ(windowtest::lastQuads(), 1);
        }

    // The window chose its way when it opened, for sparse frames as for crowded ones.
    ASSERT_NE(desktop().getRenderer(), nullptr);
    EXPECT_STREQ(desktop().getRenderer()->getName(), chosenWay(desktop()));
    for (const std::size_t count : {std::size_t(100), screen.size()}) {
        for (std::size_t i = 0; i < count; ++i)
            display().drawChar(screen[i].position, screen[i].character, screen[i].color);
        windowtest::readBackBuffer();
        display().presentFrame();
        EXPECT_EQ(windowtest::lastDrawCalls(), 1) << count << " cells";
        EXPECT_EQ(windowtest::lastQuads() == 1, desktop().rendersInSoftware()) << count << " cells";
    }

    render(screen, windowtest::Drawing::EACH_CELL);
    EXPECT_EQ(windowtest::lastDrawCalls(), 2 * COLUMNS * ROWS);
}

} // namespace

namespace {

TEST_F(BatchDrawingTest, AFrameOfMoreGlyphsThanTheAtlasHoldsFallsBackToQuads) {
    // Each cell a fraction of a pixel further on than the last, so that no two glyphs share an
    // image in the atlas, and there are more of them than it has room for.
    std::vector<Cell> scattered;
    for (int i = 0; i < 4000; ++i)
        scattered.push_back(Cell{mv::Vec2(static_cast<float>(i % 158) + static_cast<float>(i) * 0.000251f,
                                          static_cast<float>(i / 158) * 1.8f),
                                 static_cast<char>(33 + i % 94), 1 + i % 7});
    const std::vector<Cell> screen = fullScreen();
    const sf::Image reference = render(scattered, windowtest::Drawing::EACH_CELL);
    const sf::Image screenReference = render(screen, windowtest::Drawing::EACH_CELL);
    for (const WayCase& way : COMPOSED_WAYS) {
        SCOPED_TRACE(way.name);
        const sf::Image batched = render(scattered, way.way);
        EXPECT_GT(windowtest::lastQuads(), 1) << "the frame was composed after all";
        const Difference difference = compare(batched, reference);
        EXPECT_LE(difference.largest, 1) << difference.pixels << " pixels differ";
        EXPECT_LT(difference.pixels, 1920L * 1080 / 1000);

        // The atlas starts afresh for the next frame, which composes as before.
        const sf::Image composed = render(screen, way.way);
        EXPECT_EQ(windowtest::lastQuads(), 1);
        const Difference screenDifference = compare(composed, screenReference);
        EXPECT_LE(screenDifference.largest, 1);
        EXPECT_LT(screenDifference.pixels, way.allowedPixels);
    }
}

} // namespace

namespace {

TEST_F(BatchDrawingTest, InASmallerWindowAComposedFrameLightsThePixelsQuadsDo) {
    // Where the picture is shown scaled down, quads are rasterised at the window's size and a
    // composed picture is smoothed down to it, so their edges differ; but no pixel may be lit
    // one way and dark the other.
    sf::RenderWindow& window = *display().getWindow();
    window.setSize(sf::Vector2u(1344, 756));
    desktop().fitViewToWindow();
    const std::vector<Cell> screen = fullScreen();
    const sf::Image quads = render(screen, windowtest::Drawing::QUADS);
    const sf::Image composed = render(screen, windowtest::Drawing::COMPOSED);
    EXPECT_EQ(windowtest::lastQuads(), 1);
    ASSERT_EQ(quads.getSize(), sf::Vector2u(1344, 756));
    ASSERT_EQ(composed.getSize(), quads.getSize());
    long lit = 0;
    long opposite = 0;
    auto brightness = [](sf::Color c) { return std::max({c.r, c.g, c.b}); };
    for (unsigned int y = 0; y < 756; ++y)
        for (unsigned int x = 0; x < 1344; ++x) {
            const int a = brightness(mv::sfml::getPixel(quads, sf::Vector2u(x, y)));
            const int b = brightness(mv::sfml::getPixel(composed, sf::Vector2u(x, y)));
            lit += a > 160;
            opposite += (a > 160 && b < 32) || (b > 160 && a < 32);
        }
    EXPECT_GT(lit, 1344L * 756 / 10);
    EXPECT_EQ(opposite, 0);

    // The server puts a picture only pixel for pixel; scaled, a composed picture goes through
    // OpenGL, and the window's own way is quads.
    desktop().setDrawing(mv::DesktopBackend::SHARED_IMAGE);
    EXPECT_STREQ(desktop().getRenderer()->getName(), "composed");
    desktop().setDrawing(mv::DesktopBackend::CHEAPEST);
    EXPECT_STREQ(desktop().getRenderer()->getName(), "quads");
}

} // namespace
