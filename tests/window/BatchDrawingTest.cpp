// The batched drawing path against the plain one it replaces: the same cells must give the same
// picture, and a full screen must cost a single draw call.

#include "WindowTestSupport.h"

#include <morvane/core/LogManager.h>
#include <morvane/display/DisplayManager.h>
#include <morvane/world/WorldManager.h>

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
            const sf::Color p = a.getPixel(x, y);
            const sf::Color q = b.getPixel(x, y);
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

    static sf::Image render(const std::vector<Cell>& cells, mv::DrawMode mode) {
        display().setDrawMode(mode);
        for (const Cell& cell : cells)
            display().drawChar(cell.position, cell.character, cell.color);
        const sf::Image frame = windowtest::readBackBuffer();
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
    for (const ViewCase& view : views) {
        SCOPED_TRACE(view.name);
        mv::WorldManager::getInstance().setViewRect(mv::Rect(view.corner, COLUMNS, ROWS));
        const sf::Image batched = render(cells, mv::BATCHED);
        const sf::Image reference = render(cells, mv::PER_CELL);
        ASSERT_EQ(batched.getSize(), sf::Vector2u(1920, 1080));
        ASSERT_EQ(reference.getSize(), batched.getSize());

        // The comparison means something only if the screen is full of characters in every colour.
        long lit = 0;
        std::vector<sf::Color> colours = {sf::Color::Red, sf::Color::Green, sf::Color::Yellow, sf::Color::Blue,
                                          sf::Color::Magenta, sf::Color::Cyan, sf::Color::White};
        for (unsigned int y = 0; y < 1080; ++y)
            for (unsigned int x = 0; x < 1920; ++x) {
                const sf::Color c = reference.getPixel(x, y);
                lit += windowtest::isLit(c);
                colours.erase(std::remove(colours.begin(), colours.end(), c), colours.end());
            }
        EXPECT_GT(lit, 1920L * 1080 / 5);
        EXPECT_TRUE(colours.empty()) << colours.size() << " screen colours never appear";

        // Both paths run the same geometry through the same rasteriser; only the rounding of
        // where a glyph's quad lands (text transform versus premultiplied vertices) may move an
        // edge pixel's smoothing by one level.
        const Difference difference = compare(batched, reference);
        const long allowed = 1920L * 1080 / 1000;
        RecordProperty(std::string(view.name) + " differing pixels", static_cast<int>(difference.pixels));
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
    const sf::Image batched = render(cells, mv::BATCHED);
    EXPECT_EQ(display().getDrawCallCount(), 1);
    const sf::Image reference = render(cells, mv::PER_CELL);
    const Difference difference = compare(batched, reference);
    EXPECT_LE(difference.largest, 1) << difference.pixels << " pixels differ";
    EXPECT_LT(difference.pixels, 1920L * 1080 / 1000);
}

TEST_F(BatchDrawingTest, BackgroundsStillCoverWhatWasDrawnBeforeAFlush) {
    // The batch leaves out backgrounds over pixels it knows to be the black of the clear. Once
    // cells have reached the back buffer by other ways (a flush to read the frame, or cells drawn
    // one by one before switching back), later backgrounds over them must be drawn.
    std::vector<Cell> first;
    std::vector<Cell> second;
    for (int i = 0; i < COLUMNS * ROWS; ++i) {
        const mv::Vec2 position(static_cast<float>(i % COLUMNS), static_cast<float>(i / COLUMNS));
        first.push_back(Cell{position, static_cast<char>(33 + i % 94), 1 + i % 7});
        // Half a cell further on, so that every second cell's background cuts the first cells.
        second.push_back(Cell{position + mv::Vec2(0.5f, 0.5f), static_cast<char>(i % 3 ? ' ' : '#'), 1 + i % 5});
    }
    auto draw = [](const std::vector<Cell>& cells) {
        for (const Cell& cell : cells)
            display().drawChar(cell.position, cell.character, cell.color);
    };
    struct Case {
        const char* name;
        mv::DrawMode firstMode;
        bool flushBetween;
    };
    const Case cases[] = {
        {"batched cells flushed to read the frame", mv::BATCHED, true},
        {"cells drawn one by one, then batched ones", mv::PER_CELL, false},
    };
    display().setDrawMode(mv::PER_CELL);
    draw(first);
    draw(second);
    const sf::Image reference = windowtest::readBackBuffer();
    display().presentFrame();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        display().setDrawMode(c.firstMode);
        draw(first);
        if (c.flushBetween)
            display().flushCells();
        display().setDrawMode(mv::BATCHED);
        draw(second);
        const sf::Image batched = windowtest::readBackBuffer();
        display().presentFrame();
        const Difference difference = compare(batched, reference);
        EXPECT_LE(difference.largest, 1) << difference.pixels << " pixels differ, first at (" << difference.firstX
                                         << ", " << difference.firstY << ")";
        EXPECT_LT(difference.pixels, 1920L * 1080 / 1000);
    }
}

TEST_F(BatchDrawingTest, FullScreenIsOneDrawCall) {
    display().setDrawMode(mv::BATCHED);
    display().presentFrame();
    EXPECT_EQ(display().getDrawCallCount(), 0);
    EXPECT_EQ(display().getQuadCount(), 0);

    std::vector<Cell> screen;
    for (int i = 0; i < COLUMNS * ROWS; ++i)
        screen.push_back(Cell{mv::Vec2(static_cast<float>(i % COLUMNS), static_cast<float>(i / COLUMNS)),
                              static_cast<char>(33 + i % 94), 1 + i % 7});
    auto drawScreen = [&screen] {
        for (const Cell& cell : screen)
            ASSERT_EQ(display().drawChar(cell.position, cell.character, cell.color), 0);
        display().presentFrame();
    };

    // Every printable glyph fits the font's texture page, so frame after frame stays one call.
    for (int frame = 0; frame < 3; ++frame) {
        SCOPED_TRACE("batched frame " + std::to_string(frame));
        drawScreen();
        EXPECT_EQ(display().getDrawCallCount(), 1);
        // At least one quad per visible glyph; backgrounds add what they must.
        EXPECT_GE(display().getQuadCount(), COLUMNS * ROWS);
    }

    display().setDrawMode(mv::PER_CELL);
    drawScreen();
    EXPECT_EQ(display().getDrawCallCount(), 2 * COLUMNS * ROWS);

    // The count belongs to the frame last shown, not to the whole run.
    display().setDrawMode(mv::BATCHED);
    drawScreen();
    EXPECT_EQ(display().getDrawCallCount(), 1);
    display().presentFrame();
    EXPECT_EQ(display().getDrawCallCount(), 0);
}

} // namespace
