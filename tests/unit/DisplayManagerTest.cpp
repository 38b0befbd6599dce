// The display without a window, as unit tests and headless runs see it: what drawString asks of
// drawChar, and the window title a game sets before the window exists.

#include <morvane/core/LogManager.h>
#include <morvane/core/Color.h>
#include <morvane/display/DisplayManager.h>
#include <morvane/world/WorldManager.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class DisplayManagerTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(mv::LogManager::getInstance().startUp(), 0);
        mv::WorldManager::getInstance().setViewRect(mv::Rect(mv::Vec2(0, 0), 160, 48));
        display().setCellRecorder(&cells);
    }
    void TearDown() override { display().setCellRecorder(nullptr); }

    static mv::DisplayManager& display() { return mv::DisplayManager::getInstance(); }

    std::vector<mv::DrawnCell> cells;
};

TEST_F(DisplayManagerTest, DrawStringIsOneCellACharacterFromThePosition) {
    EXPECT_EQ(display().drawString(mv::Vec2(10.5f, 3), "Hi 9!", mv::GREEN), -1);  // no window
    const std::string text = "Hi 9!";
    ASSERT_EQ(cells.size(), text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        EXPECT_FLOAT_EQ(cells[i].position.getX(), 10.5f + static_cast<float>(i)) << i;
        EXPECT_FLOAT_EQ(cells[i].position.getY(), 3) << i;
        EXPECT_EQ(cells[i].character, text[i]) << i;
        EXPECT_EQ(cells[i].color, mv::GREEN) << i;
    }

    cells.clear();
    EXPECT_EQ(display().drawString(mv::Vec2(0, 0), "", mv::RED), -1);
    EXPECT_TRUE(cells.empty());
}

TEST_F(DisplayManagerTest, WindowTitleIsMorvaneUntilTheGameNamesIt) {
#ifdef _WIN32
    GTEST_SKIP() << "Windows always has a desktop to open a window on";
#endif
    EXPECT_EQ(display().getWindowTitle(), "Morvane");
    display().setWindowTitle("Breakout");
    EXPECT_EQ(display().getWindowTitle(), "Breakout");
    // Without a display the start-up fails, and the title waits for a later one.
    EXPECT_EQ(display().startUp(), -1);
    EXPECT_EQ(display().getWindowTitle(), "Breakout");
}

mv::DisplayManager& screen() { return mv::DisplayManager::getInstance(); }

// The characters of the last frame shown, row by row.
std::vector<std::string> shownGrid() {
    std::vector<std::string> rows;
    for (int row = 0; row < mv::WINDOW_ROWS; ++row) {
        std::string line;
        for (int column = 0; column < mv::WINDOW_COLUMNS; ++column)
            line += screen().getPresentedCell(column, row).character;
        rows.push_back(line);
    }
    return rows;
}

int inkedCells(const std::vector<std::string>& rows) {
    int count = 0;
    for (const std::string& row : rows)
        for (const char character : row)
            count += character != ' ';
    return count;
}

} // namespace

// A line far longer than the screen (a million characters) is drawn only where it may show, so
// the frame must be the very one that drawing each character by itself gives, at the screen's
// edges and at half cells too.
TEST(DrawStringCullingTest, AMillionCharactersShowWhatDrawingEachOneWould) {
    ASSERT_EQ(mv::LogManager::getInstance().startUp(), 0);
    screen().setBackend(mv::HEADLESS_BACKEND);
    ASSERT_EQ(screen().startUp(), 0);
    std::string text(1000000, ' ');
    for (std::size_t i = 0; i < text.size(); ++i)
        text[i] = static_cast<char>('!' + i % 90);
    const float length = static_cast<float>(text.size());
    const struct {
        const char* where;
        mv::Vec2 viewOrigin;
        mv::Vec2 start;
        int inked;
    } cases[] = {
        {"starts far to the left", mv::Vec2(0, 0), mv::Vec2(-500000, 3), 160},
        {"starts half a cell left of the screen", mv::Vec2(0, 0), mv::Vec2(-0.5f, 7), 160},
        {"starts inside the screen", mv::Vec2(0, 0), mv::Vec2(100.25f, 47), 60},
        {"ends on the screen's first column", mv::Vec2(0, 0), mv::Vec2(1 - length, 0), 1},
        {"ends just left of the screen", mv::Vec2(0, 0), mv::Vec2(-length, 0), 0},
        {"starts on the screen's last column", mv::Vec2(0, 0), mv::Vec2(159, 5), 1},
        {"starts just right of the screen", mv::Vec2(0, 0), mv::Vec2(160.5f, 5), 0},
        {"starts far to the right", mv::Vec2(0, 0), mv::Vec2(1e7f, 5), 0},
        {"in a scrolled view", mv::Vec2(-250000, 10), mv::Vec2(-250100, 30), 160},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.where);
        screen().setViewOrigin(c.viewOrigin);
        EXPECT_EQ(screen().drawString(c.start, text, mv::YELLOW), 0);
        screen().presentFrame();
        const std::vector<std::string> culled = shownGrid();
        for (std::size_t i = 0; i < text.size(); ++i)
            screen().drawChar(mv::Vec2(c.start.getX() + static_cast<float>(i), c.start.getY()), text[i], mv::YELLOW);
        screen().presentFrame();
        EXPECT_EQ(culled, shownGrid());
        EXPECT_EQ(inkedCells(culled), c.inked);
    }
}
