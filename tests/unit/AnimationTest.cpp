/*
 * Checks what Frame, Sprite and Animation hand to the display, cell by cell. The fixture gives the
 * DisplayManager a list to record into, so a test draws and then compares the positions,
 * characters and colours found there. Some sprites are written to a file and loaded through
 * ResourceManager, others are built in memory, and lettered frames let a recorded cell tell which
 * frame was drawn. Error messages are checked in the log file, and the exact line counts hold only
 * when a test starts with an empty log.
 */
#include <morvane/core/LogManager.h>
#include <morvane/core/Color.h>
#include <morvane/display/DisplayManager.h>
#include <morvane/resources/Animation.h>
#include <morvane/resources/Frame.h>
#include <morvane/resources/ResourceManager.h>
#include <morvane/resources/Sprite.h>
#include "TestFiles.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

using testfiles::logCount;
using testfiles::logLines;

namespace {

// These are compared with whole log lines, so a changed word in an engine message fails the tests
// that use it.
const std::string NO_SPRITE = "Animation::draw - Error: No associated sprite.";
const std::string FROZEN = "Animation::draw - Animation is frozen (slowdown count = -1).";
const std::string EMPTY_FRAME = "Frame::draw - Error: Frame string is empty.";

// Every test looks at what reaches drawChar; without a window nothing reaches the screen.
class DrawingTest : public testing::Test {
protected:
    // A failed assertion in SetUp keeps the test body from running, so no test goes on without a
    // log.
    void SetUp() override {
        ASSERT_EQ(mv::LogManager::getInstance().startUp(), 0);
        mv::DisplayManager::getInstance().setCellRecorder(&cells);
    }
    // The DisplayManager is a singleton that outlives the fixture, so it must let go of the
    // pointer before cells is destroyed.
    void TearDown() override { mv::DisplayManager::getInstance().setCellRecorder(nullptr); }

    // A sprite whose frame i is filled with the letter 'a' + i, so a drawn cell names its frame.
    mv::Sprite* letteredSprite(int frames, int slowdown, int width = 2, int height = 2) {
        // Rows are listed frame after frame, as the sprite file wants them: 3 frames of 2 x 2 give
        // aa, aa, bb, bb, cc, cc.
        std::vector<std::string> lines;
        for (int f = 0; f < frames; ++f)
            for (int row = 0; row < height; ++row)
                lines.push_back(std::string(static_cast<std::size_t>(width), static_cast<char>('a' + f)));
        // The file name and label are the same at each call, and each test here makes at most one
        // such sprite.
        testfiles::writeFile("lettered.txt", testfiles::spriteText(frames, width, height, slowdown, "green", lines));
        if (mv::ResourceManager::getInstance().loadSprite("lettered.txt", "lettered") != 0)
            return nullptr;
        return mv::ResourceManager::getInstance().getSprite("lettered");
    }

    // The frame each draw showed, as its index, or -1 for a draw that painted nothing.
    std::vector<int> framesShown(mv::Animation& animation, int draws) {
        // The list is cleared before each draw, so its first cell belongs to that draw: 'c' - 'a'
        // gives frame 2. The cells of the last draw stay for the caller to check. A draw must
        // return 0 even when it paints nothing.
        std::vector<int> shown;
        for (int i = 0; i < draws; ++i) {
            cells.clear();
            EXPECT_EQ(animation.draw(mv::Vec2(10, 10)), 0);
            shown.push_back(cells.empty() ? -1 : cells.front().character - 'a');
        }
        return shown;
    }

    std::vector<mv::DrawnCell> cells;
};

using FrameDrawTest = DrawingTest;

// The first cell's expected place is written out for each case instead of computed, so the test
// does not repeat the engine's own arithmetic.
struct PlacementCase {
    const char* name;
    int width;
    int height;
    mv::Vec2 position;
    float firstX;
    float firstY;
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const PlacementCase& c, std::ostream* out) { *out << c.name; }

class FramePlacementTest : public DrawingTest, public testing::WithParamInterface<PlacementCase> {};

// Cells are laid out row after row from the corner at the position less the integer halves.
TEST_P(FramePlacementTest, CentresByIntegerHalvesRowAfterRow) {
    const PlacementCase& c = GetParam();
    std::string text;
    // Each cell gets its own character, so two swapped cells are noticed. The largest case, 4 x 3,
    // runs from '!' to ','.
    for (int i = 0; i < c.width * c.height; ++i)
        text.push_back(static_cast<char>('!' + i));
    const mv::Frame frame(c.width, c.height, text);

    EXPECT_EQ(frame.draw(c.position, mv::MAGENTA), 0);
    // Must stop the test on a mismatch, because the loops below index cells by the size of the
    // text.
    ASSERT_EQ(cells.size(), text.size());
    for (int y = 0; y < c.height; ++y) {
        for (int x = 0; x < c.width; ++x) {
            // Row-major order: in a frame 3 wide, column 1 of row 1 is cell 4.
            const std::size_t k = static_cast<std::size_t>(y * c.width + x);
            SCOPED_TRACE("column " + std::to_string(x) + ", row " + std::to_string(y));
            EXPECT_FLOAT_EQ(cells[k].position.getX(), c.firstX + static_cast<float>(x));
            EXPECT_FLOAT_EQ(cells[k].position.getY(), c.firstY + static_cast<float>(y));
            EXPECT_EQ(cells[k].character, text[k]);
            EXPECT_EQ(cells[k].color, mv::MAGENTA);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, FramePlacementTest,
    testing::Values(PlacementCase{"OddWidth", 5, 1, mv::Vec2(10, 0), 8, 0},        // columns 8 to 12
                    PlacementCase{"EvenWidth", 4, 1, mv::Vec2(10, 0), 8, 0},       // columns 8 to 11
                    PlacementCase{"OddHeight", 1, 3, mv::Vec2(0, 5), 0, 4},        // rows 4 to 6
                    PlacementCase{"EvenHeight", 1, 4, mv::Vec2(0, 5), 0, 3},       // rows 3 to 6
                    PlacementCase{"SingleCell", 1, 1, mv::Vec2(7, 9), 7, 9},
                    PlacementCase{"Block", 3, 2, mv::Vec2(20, 20), 19, 19},
                    PlacementCase{"FractionalPosition", 4, 3, mv::Vec2(10.5f, 3.25f), 8.5f, 2.25f},
                    PlacementCase{"NegativePosition", 3, 3, mv::Vec2(-3, -0.5f), -4, -1.5f},
                    PlacementCase{"OffTheGrid", 2, 1, mv::Vec2(300, 100), 299, 100}),
    [](const testing::TestParamInfo<PlacementCase>& info) { return std::string(info.param.name); });

TEST_F(FrameDrawTest, EmptyTextDrawsNothingAndSaysSo) {
    const mv::Frame frame(3, 2, "");
    EXPECT_EQ(frame.draw(mv::Vec2(5, 5), mv::RED), -1);
    EXPECT_TRUE(cells.empty());
    // Compares the whole log, so starting the LogManager must not leave a line of its own.
    EXPECT_EQ(logLines(), std::vector<std::string>{EMPTY_FRAME});
    // A default-made frame has no text either, so it fails in the same way and adds a second
    // message.
    EXPECT_EQ(mv::Frame().draw(mv::Vec2(), mv::RED), -1);
    EXPECT_EQ(logCount(EMPTY_FRAME), 2);
}

// A short line in a sprite file leaves the text short: later characters move left, and the
// cells past the end are either skipped or painted blank, never read from beyond the text.
TEST_F(FrameDrawTest, ShortTextIsNeverReadPastItsEnd) {
    const std::string text = "abcdefg";  // 4 x 3 wants 12
    const mv::Frame frame(4, 3, text);
    EXPECT_EQ(frame.draw(mv::Vec2(10, 10), mv::WHITE), 0);
    ASSERT_GE(cells.size(), text.size());
    ASSERT_LE(cells.size(), 12u);
    for (std::size_t k = 0; k < cells.size(); ++k) {
        SCOPED_TRACE("cell " + std::to_string(k));
        EXPECT_EQ(cells[k].character, k < text.size() ? text[k] : ' ');
        // The corner is 10 - 4 / 2 = 8 across and 10 - 3 / 2 = 9 down, so cell 4 lands at (8, 10).
        EXPECT_FLOAT_EQ(cells[k].position.getX(), 8 + static_cast<float>(k % 4));
        EXPECT_FLOAT_EQ(cells[k].position.getY(), 9 + static_cast<float>(k / 4));
    }
    // "efg" went up a row: the second row starts with the text's fifth character.
    EXPECT_EQ(cells[4].character, 'e');
    EXPECT_FLOAT_EQ(cells[4].position.getY(), 10);
}

TEST_F(FrameDrawTest, TextBeyondTheFrameIsNeverDrawn) {
    // The frame's 2 x 2 size limits the drawing, not the length of the text: four of the eight
    // characters are used.
    const mv::Frame frame(2, 2, "abcdefgh");
    EXPECT_EQ(frame.draw(mv::Vec2(1, 1), mv::WHITE), 0);
    std::string drawn;
    for (const mv::DrawnCell& cell : cells)
        drawn.push_back(cell.character);
    EXPECT_EQ(drawn, "abcd");
}

TEST_F(FrameDrawTest, ShortFileLineShiftsTheRestOfTheFrame) {
    // The first line is one short of the width 3, so the frame's text is "abcde" where six
    // characters are wanted, and 'c' moves up to end the first row. The load must still succeed.
    testfiles::writeFile("short.txt", testfiles::spriteText(1, 3, 2, 1, "cutom", {"ab", "cde"}));
    ASSERT_EQ(mv::ResourceManager::getInstance().loadSprite("short.txt", "short"), 0);
    mv::Sprite* sprite = mv::ResourceManager::getInstance().getSprite("short");
    ASSERT_NE(sprite, nullptr);
    mv::Animation animation;
    animation.setSprite(sprite);
    EXPECT_EQ(animation.draw(mv::Vec2(1, 1)), 0);
    ASSERT_GE(cells.size(), 5u);
    const std::string expected = "abcde";
    for (std::size_t k = 0; k < cells.size(); ++k) {
        EXPECT_EQ(cells[k].character, k < expected.size() ? expected[k] : ' ') << k;
        // The sprite's colour reaches drawChar as it is; CUSTOM is the display's business.
        EXPECT_EQ(cells[k].color, mv::CUSTOM) << k;
    }
    // The corner is (1 - 3 / 2, 1 - 2 / 2) = (0, 0), and cell 3 is column 0 of row 1.
    EXPECT_FLOAT_EQ(cells[3].position.getX(), 0);  // 'd' opens the second row
    EXPECT_FLOAT_EQ(cells[3].position.getY(), 1);
}

// The shown list holds the frame index expected at each draw, and its length also sets how many
// draws the test makes.
struct SlowdownCase {
    const char* name;
    int frames;
    int slowdown;
    std::vector<int> shown;
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const SlowdownCase& c, std::ostream* out) { *out << c.name; }

class AnimationOrderTest : public DrawingTest, public testing::WithParamInterface<SlowdownCase> {};

// The frame drawn by a call was chosen by the call before; each stays for `slowdown` draws, and
// a slowdown below 1 acts as 1.
TEST_P(AnimationOrderTest, ShowsEachFrameForItsSlowdown) {
    const SlowdownCase& c = GetParam();
    mv::Sprite* sprite = letteredSprite(c.frames, c.slowdown);
    ASSERT_NE(sprite, nullptr);
    mv::Animation animation;
    animation.setSprite(sprite);
    // Only the last draw's cells are left after this, so the four counted below are one 2 x 2
    // frame and not a sum over all draws.
    EXPECT_EQ(framesShown(animation, static_cast<int>(c.shown.size())), c.shown);
    // Every draw paints the whole frame in the sprite's colour.
    EXPECT_EQ(cells.size(), 4u);
    for (const mv::DrawnCell& cell : cells)
        EXPECT_EQ(cell.color, mv::GREEN);
    EXPECT_EQ(logLines().size(), 1u);  // only the load
}

// With slowdown 4, draws 1 to 4 show frame 0, 5 to 8 frame 1, 9 to 12 frame 2, and draw 13 is back
// at frame 0. The lists for several frames run past the last frame so that the wrap is checked
// too; a single frame wraps onto itself.
INSTANTIATE_TEST_SUITE_P(
    Slowdowns, AnimationOrderTest,
    testing::Values(SlowdownCase{"EveryDraw", 3, 1, {0, 1, 2, 0, 1, 2, 0}},
                    SlowdownCase{"EveryFourthDraw", 3, 4, {0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2, 2, 0, 0}},
                    SlowdownCase{"EverySecondDrawOfTwo", 2, 2, {0, 0, 1, 1, 0, 0, 1}},
                    SlowdownCase{"ZeroActsAsOne", 3, 0, {0, 1, 2, 0, 1}},
                    SlowdownCase{"NegativeActsAsOne", 3, -1, {0, 1, 2, 0, 1}},
                    SlowdownCase{"SingleFrame", 1, 1, {0, 0, 0}},
                    SlowdownCase{"SingleFrameSlow", 1, 3, {0, 0, 0, 0}}),
    [](const testing::TestParamInfo<SlowdownCase>& info) { return std::string(info.param.name); });

using AnimationTest = DrawingTest;

TEST_F(AnimationTest, StartsEmptyAndAttachingRestartsFromTheFirstFrame) {
    mv::Animation animation;
    EXPECT_EQ(animation.getSprite(), nullptr);
    EXPECT_EQ(animation.getName(), "");
    EXPECT_EQ(animation.getIndex(), 0);
    EXPECT_EQ(animation.getSlowdownCount(), 0);

    mv::Sprite* sprite = letteredSprite(3, 4);
    ASSERT_NE(sprite, nullptr);
    // Differs from the sprite's label "lettered", so the check below shows that attaching a sprite
    // does not replace the animation's name.
    animation.setName("swim");
    animation.setSprite(sprite);
    // Moves the index and the count off zero, so that attaching again has something to reset and
    // something to leave alone.
    animation.setIndex(2);
    animation.setSlowdownCount(3);
    animation.setSprite(sprite);
    EXPECT_EQ(animation.getSprite(), sprite);
    EXPECT_EQ(animation.getIndex(), 0);
    EXPECT_EQ(animation.getSlowdownCount(), 3);  // kept: attaching touches only the frame
    EXPECT_EQ(animation.getName(), "swim");
    // With three draws already counted the first frame shows once, then the second begins.
    EXPECT_EQ(framesShown(animation, 3), (std::vector<int>{0, 1, 1}));
}

TEST_F(AnimationTest, FrozenKeepsItsFrameAndSaysSoOnEveryDraw) {
    mv::Sprite* sprite = letteredSprite(3, 1);
    ASSERT_NE(sprite, nullptr);
    mv::Animation animation;
    animation.setSprite(sprite);
    // The second draw shows frame 1 and already picks frame 2, which is why the frozen draws below
    // show 2.
    EXPECT_EQ(framesShown(animation, 2), (std::vector<int>{0, 1}));
    ASSERT_EQ(logCount(FROZEN), 0);

    animation.setSlowdownCount(mv::Animation::FROZEN);
    EXPECT_EQ(animation.getSlowdownCount(), -1);
    // Each frozen draw adds one message, so the count of messages equals the draw number, while
    // the index and the count of -1 stay put.
    for (int draw = 1; draw <= 4; ++draw) {
        EXPECT_EQ(framesShown(animation, 1), std::vector<int>{2}) << "draw " << draw;
        EXPECT_EQ(cells.size(), 4u);  // still drawn in full
        EXPECT_EQ(logCount(FROZEN), draw);
        EXPECT_EQ(animation.getIndex(), 2);
        EXPECT_EQ(animation.getSlowdownCount(), -1);
    }
    EXPECT_EQ(logLines().back(), FROZEN);

    // A count of 0 sets the animation going again. Frame 2 shows once more because the index never
    // left it, then the order wraps to 0, and no further frozen message is logged.
    animation.setSlowdownCount(0);
    EXPECT_EQ(framesShown(animation, 3), (std::vector<int>{2, 0, 1}));
    EXPECT_EQ(logCount(FROZEN), 4);
}

TEST_F(AnimationTest, FrozenFrameIsDrawnBeforeTheMessage) {
    // The frame's text is empty, so drawing it leaves a log line of its own. The order of the two
    // lines then shows which came first, and the result is 0 although the frame itself could not
    // be drawn.
    mv::Sprite emptyFrames(1);
    emptyFrames.pushFrame(mv::Frame(2, 2, ""));
    mv::Animation animation;
    animation.setSprite(&emptyFrames);
    animation.setSlowdownCount(mv::Animation::FROZEN);
    EXPECT_EQ(animation.draw(mv::Vec2(4, 4)), 0);
    EXPECT_EQ(logLines(), (std::vector<std::string>{EMPTY_FRAME, FROZEN}));
}

TEST_F(AnimationTest, EmptyFrameTextStillAdvances) {
    mv::Sprite sprite(2);
    sprite.pushFrame(mv::Frame(1, 1, ""));
    sprite.pushFrame(mv::Frame(1, 1, "b"));
    mv::Animation animation;
    animation.setSprite(&sprite);
    // Frame 0 has no text and gives -1, 'b' gives 1, and the third draw wraps to frame 0 again.
    // Two failed frames leave two messages, and neither holds the animation back.
    EXPECT_EQ(framesShown(animation, 3), (std::vector<int>{-1, 1, -1}));
    EXPECT_EQ(logLines(), (std::vector<std::string>{EMPTY_FRAME, EMPTY_FRAME}));
}

TEST_F(AnimationTest, ZeroFrameSpriteDrawsNothingAndStaysAtTheStart) {
    mv::Sprite* sprite = letteredSprite(0, 1);
    ASSERT_NE(sprite, nullptr);
    ASSERT_EQ(sprite->getFrameCount(), 0);
    // Loading writes to the log as well, so the count is taken after it and the three draws must
    // add nothing.
    const std::size_t linesAfterLoad = logLines().size();
    mv::Animation animation;
    animation.setSprite(sprite);
    for (int draw = 0; draw < 3; ++draw) {
        // A sprite without frames is not an error: the result is 0, unlike the -1 for no sprite at
        // all.
        EXPECT_EQ(animation.draw(mv::Vec2(5, 5)), 0);
        EXPECT_EQ(animation.getIndex(), 0);
    }
    EXPECT_TRUE(cells.empty());
    EXPECT_EQ(logLines().size(), linesAfterLoad);
    animation.setIndex(0);
    EXPECT_EQ(animation.getIndex(), 0);
}

TEST_F(AnimationTest, SetIndexTakesOnlyFramesOfTheSprite) {
    mv::Animation animation;
    animation.setIndex(1);  // nothing attached
    EXPECT_EQ(animation.getIndex(), 0);

    mv::Sprite* sprite = letteredSprite(3, 1);
    ASSERT_NE(sprite, nullptr);
    animation.setSprite(sprite);
    // Each pair is the value passed and the index expected afterwards. The order matters, since a
    // refused value leaves the previous index: 3 and -1 leave 2, and 100 leaves 1. The last value
    // is the lowest int, written as a subtraction because 2147483648 does not fit in an int.
    const std::vector<std::pair<int, int>> calls = {{2, 2}, {3, 2}, {-1, 2}, {1, 1}, {100, 1}, {0, 0}, {-2147483647 - 1, 0}};
    for (const auto& call : calls) {
        animation.setIndex(call.first);
        EXPECT_EQ(animation.getIndex(), call.second) << "after setIndex(" << call.first << ")";
    }
    // The last valid index is taken as it is and drawn next, and the draw after it wraps to 0.
    animation.setIndex(2);
    EXPECT_EQ(framesShown(animation, 2), (std::vector<int>{2, 0}));
}

TEST_F(AnimationTest, WithoutASpriteNothingDrawsOrAdvances) {
    mv::Animation animation;
    // A count other than 0 shows that a failed draw does not touch it: it must still be 2 after
    // both draws.
    animation.setSlowdownCount(2);
    for (int draw = 1; draw <= 2; ++draw) {
        EXPECT_EQ(animation.draw(mv::Vec2(1, 1)), -1);
        EXPECT_EQ(logCount(NO_SPRITE), draw);
    }
    EXPECT_TRUE(cells.empty());
    EXPECT_EQ(animation.getIndex(), 0);
    EXPECT_EQ(animation.getSlowdownCount(), 2);
    EXPECT_EQ(logLines().size(), 2u);

    // Attaching null is the same as attaching nothing: the draw fails with the same message.
    animation.setSprite(nullptr);
    EXPECT_EQ(animation.draw(mv::Vec2(1, 1)), -1);
    EXPECT_EQ(logCount(NO_SPRITE), 3);
}

TEST_F(AnimationTest, AnimationsSharingASpriteKeepTheirOwnPlace) {
    mv::Sprite* sprite = letteredSprite(3, 1);
    ASSERT_NE(sprite, nullptr);
    mv::Animation first;
    first.setSprite(sprite);
    EXPECT_EQ(framesShown(first, 2), (std::vector<int>{0, 1}));
    // The copy is made when the index stands at 2, so it goes on from there, while the animation
    // attached afresh starts at 0. The three share one sprite, yet a draw of one does not move the
    // others.
    mv::Animation copy = first;
    mv::Animation second;
    second.setSprite(sprite);
    EXPECT_EQ(framesShown(second, 1), std::vector<int>{0});
    EXPECT_EQ(framesShown(first, 1), std::vector<int>{2});
    EXPECT_EQ(framesShown(copy, 1), std::vector<int>{2});
}

TEST(SpriteTest, PushFrameStopsAtCapacity) {
    mv::Sprite sprite(2);
    EXPECT_EQ(sprite.getWidth(), 0);
    EXPECT_EQ(sprite.getHeight(), 0);
    // What a sprite reports before a loader has set anything.
    EXPECT_EQ(sprite.getColor(), mv::WHITE);
    EXPECT_EQ(sprite.getSlowdown(), 1);
    EXPECT_EQ(sprite.getLabel(), "");
    EXPECT_EQ(sprite.getFrameCount(), 0);
    sprite.pushFrame(mv::Frame(1, 1, "a"));
    sprite.pushFrame(mv::Frame(1, 1, "b"));
    // One more than the capacity of 2: the frame is dropped and the two before it stay as they
    // were.
    sprite.pushFrame(mv::Frame(1, 1, "c"));
    EXPECT_EQ(sprite.getFrameCount(), 2);
    EXPECT_EQ(sprite.getFrame(0).getText(), "a");
    EXPECT_EQ(sprite.getFrame(1).getText(), "b");

    mv::Sprite none(0);
    none.pushFrame(mv::Frame(1, 1, "a"));
    EXPECT_EQ(none.getFrameCount(), 0);
    // A negative capacity acts as 0, so the push is ignored.
    mv::Sprite negative(-4);
    negative.pushFrame(mv::Frame(1, 1, "a"));
    EXPECT_EQ(negative.getFrameCount(), 0);
}

} // namespace
