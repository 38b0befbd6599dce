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
    EXPECT_EQ(display().getWindowTitle(), "Morvane");
    display().setWindowTitle("Breakout");
    EXPECT_EQ(display().getWindowTitle(), "Breakout");
    // Without a display the start-up fails, and the title waits for a later one.
    EXPECT_EQ(display().startUp(), -1);
    EXPECT_EQ(display().getWindowTitle(), "Breakout");
}

} // namespace
