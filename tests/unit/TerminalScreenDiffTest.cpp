/*
 * Checks that a redraw lists just the cells whose look has changed, and how a character and colour
 * become the glyph shown. Characters go into a CellFrame at positions, CellGrid::resolve() turns
 * the frame into cells, and ScreenDiff::update() compares these with what it listed before. The
 * fixture keeps all of these from one send to the next, so a test edits the frame and calls send()
 * to see the difference. The glyph tests at the end need none of that and call TerminalGlyph::of()
 * directly.
 */
#include "backend/CellFrame.h"
#include "backend/CellGrid.h"
#include "backend/terminal/ScreenDiff.h"
#include "backend/terminal/TerminalGlyph.h"

#include <morvane/core/Color.h>

#include <gtest/gtest.h>

#include <vector>

namespace {

using mv::ScreenDiff;
using mv::TerminalGlyph;

constexpr int COLUMNS = 160;
constexpr int ROWS = 48;

// A diff that has already sent one frame, so that the next update shows only what changed.
class ScreenDiffTest : public testing::Test {
protected:
    ScreenDiffTest() : frame(COLUMNS, ROWS), grid(COLUMNS, ROWS), diff(COLUMNS, ROWS) {}

    // The first update lists the whole screen, so it is spent here. The tests then start from an x
    // at 10, 4 and a y at 20, 5 on an otherwise blank screen.
    void SetUp() override {
        frame.add(10, 4, 'x', mv::RED);
        frame.add(20, 5, 'y', mv::GREEN);
        send();
    }

    // Returns the fixture's own vector, which the next call overwrites. The frame is not cleared
    // here: what a test added stays in it until the test calls frame.clear().
    const std::vector<ScreenDiff::Change>& send() {
        grid.resolve(frame);
        diff.update(grid, changes);
        return changes;
    }

    mv::CellFrame frame;
    mv::CellGrid grid;
    ScreenDiff diff;
    std::vector<ScreenDiff::Change> changes;
};

void expectChange(const ScreenDiff::Change& change, int column, int row, char character, int color) {
    EXPECT_EQ(change.column, column);
    EXPECT_EQ(change.row, row);
    EXPECT_EQ(change.glyph.character, character);
    EXPECT_EQ(change.glyph.color, color);
}

// Nothing has been sent yet, so blank cells count as changes too: 160 * 48 = 7680 of them, from
// the top-left cell to the bottom-right one.
TEST(ScreenDiffFirstFrame, SendsEveryCellOnceThenNothingForTheSameFrame) {
    mv::CellFrame frame(COLUMNS, ROWS);
    frame.add(0, 0, 'a', mv::WHITE);
    mv::CellGrid grid(COLUMNS, ROWS);
    grid.resolve(frame);
    ScreenDiff diff(COLUMNS, ROWS);
    std::vector<ScreenDiff::Change> changes;

    diff.update(grid, changes);
    ASSERT_EQ(changes.size(), static_cast<std::size_t>(COLUMNS * ROWS));
    expectChange(changes.front(), 0, 0, 'a', mv::WHITE);
    expectChange(changes.back(), COLUMNS - 1, ROWS - 1, ' ', mv::BLACK);

    // The vector still holds the 7680 changes, so update() has to empty it and not just add to it.
    diff.update(grid, changes);
    EXPECT_TRUE(changes.empty());
}

TEST_F(ScreenDiffTest, AnUnchangedFrameSendsNothing) { EXPECT_TRUE(send().empty()); }

TEST_F(ScreenDiffTest, AChangedCharacterOrColourIsSentAtItsPlaceAndTheOthersAreNot) {
    struct Redraw {
        char character;
        int color;
    };
    // Red x to red z changes the character alone; red z to blue z, compared with the first pass,
    // changes the colour alone.
    for (const Redraw& redraw : {Redraw{'z', mv::RED}, Redraw{'z', mv::BLUE}}) {
        frame.clear();
        frame.add(10, 4, redraw.character, redraw.color);
        frame.add(20, 5, 'y', mv::GREEN);
        ASSERT_EQ(send().size(), 1u);
        expectChange(changes[0], 10, 4, redraw.character, redraw.color);
    }
}

// Halves round up, so 30.5, 6.4 lands on 31, 6. The blank in row 4 is listed before the x in row
// 6.
TEST_F(ScreenDiffTest, AMovedCellLeavesABlankBehindItAndLandsOnTheNearestCell) {
    frame.clear();
    frame.add(20, 5, 'y', mv::GREEN);
    frame.add(30.5f, 6.4f, 'x', mv::RED);
    ASSERT_EQ(send().size(), 2u);
    expectChange(changes[0], 10, 4, ' ', mv::BLACK);
    expectChange(changes[1], 31, 6, 'x', mv::RED);
}

// The frame is not cleared first, so the x and y from SetUp() are still in it.
TEST_F(ScreenDiffTest, CellsThatLookAlikeAreNotSentAgain) {
    frame.add(50, 7, ' ', mv::RED);    // a blank is a blank in any colour
    frame.add(51, 7, 'q', mv::BLACK);  // invisible on black
    frame.add(20, 5, 'y', mv::GREEN);  // the same again, drawn over itself
    EXPECT_TRUE(send().empty());
}

// The frame is the one already sent, so the full count can only come from the diff forgetting what
// the screen shows.
TEST_F(ScreenDiffTest, AfterInvalidateTheWholeFrameIsSentAgain) {
    diff.invalidate();
    EXPECT_EQ(send().size(), static_cast<std::size_t>(COLUMNS * ROWS));
}

struct GlyphCase {
    const char* name;
    char character;
    int color;
    char shownCharacter;
    int shownColor;
};

// GoogleTest finds this through the argument's type, so it must stay in the namespace of
// GlyphCase.
void PrintTo(const GlyphCase& c, std::ostream* out) { *out << c.name; }

class TerminalGlyphTest : public testing::TestWithParam<GlyphCase> {};

TEST_P(TerminalGlyphTest, ShowsTheCellAsTheDesktopDoes) {
    const GlyphCase& c = GetParam();
    const TerminalGlyph glyph = TerminalGlyph::of(c.character, c.color);
    EXPECT_EQ(glyph.character, c.shownCharacter);
    EXPECT_EQ(glyph.color, c.shownColor);
}

// The names become part of the test names, so they must be unique and hold only letters, digits
// and underscores. '\xe9' is negative where char is signed: a bare "less than space" check would
// make it a blank instead of a question mark.
INSTANTIATE_TEST_SUITE_P(Cells, TerminalGlyphTest,
                         testing::Values(GlyphCase{"red", 'a', mv::RED, 'a', mv::RED},
                                         GlyphCase{"yellow", '#', mv::YELLOW, '#', mv::YELLOW},
                                         GlyphCase{"white", '~', mv::WHITE, '~', mv::WHITE},
                                         GlyphCase{"custom_is_white", 'a', mv::CUSTOM, 'a', mv::WHITE},
                                         GlyphCase{"negative_is_white", 'a', -1, 'a', mv::WHITE},
                                         GlyphCase{"nine_is_white", 'a', 9, 'a', mv::WHITE},
                                         GlyphCase{"black_is_invisible", 'a', mv::BLACK, ' ', mv::BLACK},
                                         GlyphCase{"coloured_space_is_blank", ' ', mv::RED, ' ', mv::BLACK},
                                         GlyphCase{"tab_is_blank", '\t', mv::GREEN, ' ', mv::BLACK},
                                         GlyphCase{"delete_is_blank", '\x7f', mv::GREEN, ' ', mv::BLACK},
                                         GlyphCase{"past_ascii_is_a_question_mark", '\xe9', mv::CYAN, '?', mv::CYAN}),
                         [](const testing::TestParamInfo<GlyphCase>& info) { return std::string(info.param.name); });

} // namespace
