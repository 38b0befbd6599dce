/*
 * Checks the text displays that sit on the view: where a place puts them, what they draw and how
 * they answer view events. The fixture sets the view on the WorldManager singleton and gives the
 * DisplayManager a vector to record drawn cells in, so a test calls draw() and reads the cells
 * instead of a screen. A display holds its position relative to the view, and the view's corner is
 * added only in drawing. Suites derived from the fixture run tables of places, texts and events
 * through the same checks. Displays join the world when constructed, which is how a broadcast
 * finds them.
 */
#include <morvane/core/Constants.h>
#include <morvane/core/LogManager.h>
#include <morvane/core/Color.h>
#include <morvane/display/DisplayManager.h>
#include <morvane/world/ViewObject.h>
#include <morvane/world/EventStep.h>
#include <morvane/world/EventView.h>
#include <morvane/world/WorldManager.h>

#include "TestFiles.h"

#include <gtest/gtest.h>

#include <climits>
#include <ostream>
#include <string>
#include <vector>

namespace {

// A sixth of the view's width is the middle of its left third. The middle of the right third is
// five of these, 133.33.
const float THIRD = 160.0f / 6;  // 26.666...

class ViewObjectTest : public testing::Test {
protected:
    // The view must be set before a test builds a ViewObject, whose constructor works out its
    // place from the view's size. It lives in a singleton, so an earlier test may have left
    // another size.
    void SetUp() override {
        ASSERT_EQ(mv::LogManager::getInstance().startUp(), 0);
        setView(0, 0, 160, 48);
        mv::DisplayManager::getInstance().setCellRecorder(&cells);
    }
    // The display manager outlives the fixture and holds a pointer to cells, so it has to let go
    // before the vector is destroyed.
    void TearDown() override { mv::DisplayManager::getInstance().setCellRecorder(nullptr); }

    static void setView(float x, float y, float width, float height) {
        mv::WorldManager::getInstance().setViewRect(mv::Rect(mv::Vec2(x, y), width, height));
    }

    // Cells in the order they were drawn, at world positions, the view's corner included. Draws
    // add to the vector, so a test that draws more than once clears it in between.
    std::vector<mv::DrawnCell> cells;
};

// Takes view coordinates, not world ones. The comparison allows for float rounding, since places
// such as 5 * THIRD have no exact value.
void expectAt(const mv::Object& object, float x, float y) {
    EXPECT_FLOAT_EQ(object.getPosition().getX(), x);
    EXPECT_FLOAT_EQ(object.getPosition().getY(), y);
}

// The starting position follows from the defaults: the top centre of a view 160 wide is column 80,
// and padding puts it on row 1 instead of row 0.
TEST_F(ViewObjectTest, StartsAsAWhiteTopCentreDisplayInTheFrontLayer) {
    mv::ViewObject hud;
    EXPECT_EQ(hud.getType(), "ViewObject");
    EXPECT_EQ(hud.getCollisionMode(), mv::INTANGIBLE);
    EXPECT_EQ(hud.getLayer(), 4);
    EXPECT_EQ(hud.getCaption(), "");
    EXPECT_EQ(hud.getValue(), 0);
    EXPECT_TRUE(hud.isPadded());
    EXPECT_EQ(hud.getColor(), mv::WHITE);
    EXPECT_EQ(hud.getLocation(), mv::TOP_CENTER);
    expectAt(hud, 80, 1);
    // The constructor alone has put the display in the world. The count of one also relies on
    // displays of earlier tests having left it when they were destroyed.
    EXPECT_EQ(mv::WorldManager::getInstance().getObjects().getCount(), 1);
}

// The location is an int and not a ViewLocation so that the table can hold values that have no
// name. The coordinates are those of the text's centre within the view.
struct LocationCase {
    const char* name;
    int location;
    bool padded;
    float x;
    float y;
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const LocationCase& c, std::ostream* out) { *out << c.name; }

// Deriving from the fixture gives each case the same 160 by 48 view and a fresh recorder.
class ViewLocationTest : public ViewObjectTest, public testing::WithParamInterface<LocationCase> {};

TEST_P(ViewLocationTest, PlacesTheTextCentre) {
    const LocationCase& c = GetParam();
    mv::ViewObject hud;
    hud.setPadded(c.padded);
    hud.setLocation(static_cast<mv::ViewLocation>(c.location));
    EXPECT_EQ(static_cast<int>(hud.getLocation()), c.location);
    EXPECT_EQ(hud.isPadded(), c.padded);
    expectAt(hud, c.x, c.y);
}

// Padding matters in the top row alone: row 1 with it, row 0 without. The middle row is half the
// height, 24, and the bottom row is two less than the height, 46, padded or not.
std::vector<LocationCase> locationCases() {
    std::vector<LocationCase> cases = {
        {"TopLeft", mv::TOP_LEFT, true, THIRD, 1},
        {"TopCenter", mv::TOP_CENTER, true, 80, 1},
        {"TopRight", mv::TOP_RIGHT, true, 5 * THIRD, 1},
        {"MiddleLeft", mv::MIDDLE_LEFT, true, THIRD, 24},
        {"MiddleCenter", mv::MIDDLE_CENTER, true, 80, 24},
        {"MiddleRight", mv::MIDDLE_RIGHT, true, 5 * THIRD, 24},
        {"BottomLeft", mv::BOTTOM_LEFT, true, THIRD, 46},
        {"BottomCenter", mv::BOTTOM_CENTER, true, 80, 46},
        {"BottomRight", mv::BOTTOM_RIGHT, true, 5 * THIRD, 46},
        {"TopLeftUnpadded", mv::TOP_LEFT, false, THIRD, 0},
        {"TopCenterUnpadded", mv::TOP_CENTER, false, 80, 0},
        {"TopRightUnpadded", mv::TOP_RIGHT, false, 5 * THIRD, 0},
        {"MiddleLeftUnpadded", mv::MIDDLE_LEFT, false, THIRD, 24},
        {"MiddleCenterUnpadded", mv::MIDDLE_CENTER, false, 80, 24},
        {"MiddleRightUnpadded", mv::MIDDLE_RIGHT, false, 5 * THIRD, 24},
        {"BottomLeftUnpadded", mv::BOTTOM_LEFT, false, THIRD, 46},
        {"BottomCenterUnpadded", mv::BOTTOM_CENTER, false, 80, 46},
        {"BottomRightUnpadded", mv::BOTTOM_RIGHT, false, 5 * THIRD, 46},
        // Unknown places put the text at the view's corner and are remembered as given. The
        // place is held as an int, so values beyond the named ones, negative ones included, must
        // survive being stored and read back.
        {"JustPastTheLast", 9, true, 0, 0},
        {"Unknown", 15, false, 0, 0},
        {"Negative", -1, true, 0, 0},
        {"Large", 1000, true, 0, 0},
    };
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Places, ViewLocationTest, testing::ValuesIn(locationCases()),
                         [](const testing::TestParamInfo<LocationCase>& info) { return std::string(info.param.name); });

// In a view of 120 by 30 the columns are 120 / 6 = 20, 60 and 100, and the rows 1, 15 and 28. The
// corner at 30, 10 must show up in none of them.
TEST_F(ViewObjectTest, PlacesFollowTheViewSizeButNotItsCorner) {
    setView(30, 10, 120, 30);
    mv::ViewObject hud;
    expectAt(hud, 60, 1);
    hud.setLocation(mv::TOP_RIGHT);
    expectAt(hud, 100, 1);
    hud.setLocation(mv::MIDDLE_LEFT);
    expectAt(hud, 20, 15);
    hud.setLocation(mv::BOTTOM_CENTER);
    expectAt(hud, 60, 28);
    // The place is worked out when set, not kept up with later view changes.
    setView(0, 0, 160, 48);
    expectAt(hud, 60, 28);
}

// One display from each row, with a different column each, so that a change of padding that
// disturbed a column or another row would be seen.
TEST_F(ViewObjectTest, SetPaddedMovesOnlyTopRowObjects) {
    mv::ViewObject top;
    top.setLocation(mv::TOP_RIGHT);
    mv::ViewObject middle;
    middle.setLocation(mv::MIDDLE_LEFT);
    mv::ViewObject bottom;
    bottom.setLocation(mv::BOTTOM_CENTER);

    for (mv::ViewObject* hud : {&top, &middle, &bottom})
        hud->setPadded(false);
    expectAt(top, 5 * THIRD, 0);
    expectAt(middle, THIRD, 24);
    expectAt(bottom, 80, 46);

    for (mv::ViewObject* hud : {&top, &middle, &bottom})
        hud->setPadded(true);
    expectAt(top, 5 * THIRD, 1);
    expectAt(middle, THIRD, 24);
    expectAt(bottom, 80, 46);
}

// The padding is compared with the current one first. Only a real change works the position out
// again from the location, and this discards a position set by hand.
TEST_F(ViewObjectTest, SetPaddedReplacesAHandSetPositionOnlyWhenItChanges) {
    mv::ViewObject hud;
    hud.setLocation(mv::MIDDLE_CENTER);
    hud.setPosition(mv::Vec2(3, 4));
    hud.setPadded(true);  // already padded: nothing happens
    expectAt(hud, 3, 4);
    // The location is still the middle centre, since setPosition() does not change it, so the
    // display goes back from 3, 4 to 80, 24.
    hud.setPadded(false);
    expectAt(hud, 80, 24);
    hud.setPosition(mv::Vec2(3, 4));
    hud.setPadded(false);
    expectAt(hud, 3, 4);
}

// The changed padding makes the display work out its place again. An unknown location must give
// the corner this time too, and must not be replaced by a named one.
TEST_F(ViewObjectTest, SetPaddedOnAnUnknownPlaceKeepsTheCorner) {
    mv::ViewObject hud;
    hud.setLocation(static_cast<mv::ViewLocation>(9));
    hud.setPadded(false);
    expectAt(hud, 0, 0);
    EXPECT_EQ(static_cast<int>(hud.getLocation()), 9);
}

// The text is the whole line expected, padding spaces included, so its length is also the number
// of cells that must be drawn.
struct TextCase {
    const char* name;
    std::string caption;
    int value;
    bool padded;
    std::string text;
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const TextCase& c, std::ostream* out) { *out << c.name; }

class ViewTextTest : public ViewObjectTest, public testing::WithParamInterface<TextCase> {};

// The whole line is drawn, a cell a character, window or not, so that whoever records or reads
// the frame sees all of it.
TEST_P(ViewTextTest, ShowsCaptionAndValueCentredOnItsPlace) {
    const TextCase& c = GetParam();
    mv::ViewObject hud;
    hud.setCaption(c.caption);
    hud.setValue(c.value);
    hud.setPadded(c.padded);
    hud.setColor(mv::YELLOW);
    hud.setLocation(mv::MIDDLE_CENTER);
    EXPECT_EQ(hud.getDisplayText(), c.text);

    EXPECT_EQ(hud.draw(), 0);
    ASSERT_EQ(cells.size(), c.text.size());
    // Whole-number division decides where a line of even length goes: "Life 0" has 6 characters
    // and a half of 3, so it covers columns 77 to 82, with three cells left of column 80 and two
    // right of it.
    const int half = static_cast<int>(c.text.size()) / 2;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        EXPECT_FLOAT_EQ(cells[i].position.getX(), 80.0f - static_cast<float>(half) + static_cast<float>(i));
        EXPECT_FLOAT_EQ(cells[i].position.getY(), 24);
        EXPECT_EQ(cells[i].character, c.text[i]);
        EXPECT_EQ(cells[i].color, mv::YELLOW);
    }
    // Neither setting up the display nor drawing it may write to the log.
    EXPECT_TRUE(testfiles::logLines().empty());
}

// The line is the caption, a space and the value, with one more space at each end when padded. An
// empty caption keeps its separating space, which gives " 42" unpadded and two leading spaces
// padded. The smallest int is written as a subtraction because 2147483648 by itself does not fit
// an int.
INSTANTIATE_TEST_SUITE_P(
    Texts, ViewTextTest,
    testing::Values(TextCase{"Padded", "Points", 42, true, " Points 42 "},        // x - 5 to x + 5
                    TextCase{"Unpadded", "Points", 42, false, "Points 42"},       // x - 4 to x + 4
                    TextCase{"EmptyCaptionUnpadded", "", 42, false, " 42"},
                    TextCase{"EmptyCaptionPadded", "", 0, true, "  0 "},
                    TextCase{"Negative", "Points", -7, true, " Points -7 "},
                    TextCase{"NegativeUnpadded", "Life", -7, false, "Life -7"},
                    TextCase{"Zero", "Life", 0, false, "Life 0"},
                    TextCase{"Largest", "N", 2147483647, false, "N 2147483647"},
                    TextCase{"Smallest", "N", -2147483647 - 1, false, "N -2147483648"},
                    TextCase{"CaptionWithSpaces", "Hi there", 5, true, " Hi there 5 "}),
    [](const testing::TestParamInfo<TextCase>& info) { return std::string(info.param.name); });

// The position is in view coordinates: the view's corner is added before drawChar takes it off
// again, so the text sits at the same screen place wherever the view has scrolled to.
TEST_F(ViewObjectTest, StaysOnTheSameScreenPlaceWhenTheViewScrolls) {
    mv::ViewObject hud;
    hud.setCaption("Points");
    hud.setValue(42);
    hud.setLocation(mv::TOP_RIGHT);
    // The display is padded by default, so the line is " Points 42 " with 11 characters, and its
    // first cell is 5 left of the centre: 133.33 - 5 = 128.33.
    const float firstColumn = 5 * THIRD - 5;

    const std::vector<mv::Vec2> corners = {mv::Vec2(0, 0), mv::Vec2(30, 10), mv::Vec2(-12.5f, 3.25f), mv::Vec2(500, 200)};
    for (const mv::Vec2& corner : corners) {
        setView(corner.getX(), corner.getY(), 160, 48);
        cells.clear();
        EXPECT_EQ(hud.draw(), 0);
        ASSERT_EQ(cells.size(), hud.getDisplayText().size());
        // Recorded positions are world positions, so the corner is taken off to get the place on
        // the screen.
        const mv::Vec2 screen(cells[0].position.getX() - corner.getX(), cells[0].position.getY() - corner.getY());
        // Adding a corner as large as 500 and taking it off again loses some of a float's last
        // digits, so the check allows a thousandth of a cell.
        EXPECT_NEAR(screen.getX(), firstColumn, 1e-3) << "corner " << corner.getX() << ", " << corner.getY();
        EXPECT_NEAR(screen.getY(), 1, 1e-3) << "corner " << corner.getX() << ", " << corner.getY();
        // Drawing must not store the shifted position in the display, or each further draw would
        // add the corner once more.
        expectAt(hud, 5 * THIRD, 1);
    }
}

TEST_F(ViewObjectTest, HandPlacedObjectDrawsFromItsOwnPosition) {
    mv::ViewObject hud;
    hud.setCaption("ab");
    hud.setValue(7);
    // This has to come before setPosition(): turning the padding off works the position out again
    // and would overwrite one set by hand.
    hud.setPadded(false);  // "ab 7", half 2
    hud.setPosition(mv::Vec2(10.5f, 3));
    setView(4, 2, 160, 48);
    EXPECT_EQ(hud.draw(), 0);
    ASSERT_EQ(cells.size(), 4u);
    // The fraction is kept in drawing: the first cell is at column 12.5, row 5, and not on a whole
    // cell.
    EXPECT_FLOAT_EQ(cells[0].position.getX(), 4 + 10.5f - 2);
    EXPECT_FLOAT_EQ(cells[0].position.getY(), 2 + 3);
    EXPECT_EQ(cells[0].character, 'a');
}

// A case starts the display at one value, sends it one event and gives the expected return of
// handleEvent() and the value afterwards.
struct ViewEventCase {
    const char* name;
    std::string caption;
    int start;
    std::string tag;
    int value;
    bool delta;
    int handled;
    int after;
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const ViewEventCase& c, std::ostream* out) { *out << c.name; }

class ViewEventTest : public ViewObjectTest, public testing::WithParamInterface<ViewEventCase> {};

// The answer tells whether the tag matched, not whether the value changed: a delta of 0 and a
// replacement by the same value both return 1. The caption must come through unchanged.
TEST_P(ViewEventTest, AnswersOnlyToItsOwnTag) {
    const ViewEventCase& c = GetParam();
    mv::ViewObject hud;
    hud.setCaption(c.caption);
    hud.setValue(c.start);
    mv::EventView event(c.tag, c.value);
    event.setDelta(c.delta);
    EXPECT_EQ(hud.handleEvent(&event), c.handled);
    EXPECT_EQ(hud.getValue(), c.after);
    EXPECT_EQ(hud.getCaption(), c.caption);
}

// The tag has to equal the caption in full, case and trailing spaces included, and two empty
// strings count as equal. Limiting applies to the finished sum and not to the parts: INT_MAX plus
// INT_MIN is -1, which fits and must come out exactly, so the sum needs a type wider than int or a
// check before adding.
INSTANTIATE_TEST_SUITE_P(
    Events, ViewEventTest,
    testing::Values(ViewEventCase{"DeltaAdds", "Points", 42, "Points", 5, true, 1, 47},
                    ViewEventCase{"NoDeltaReplaces", "Points", 42, "Points", 5, false, 1, 5},
                    ViewEventCase{"NegativeDelta", "Points", 42, "Points", -50, true, 1, -8},
                    ViewEventCase{"NegativeReplacement", "Life", 3, "Life", -1, false, 1, -1},
                    ViewEventCase{"ZeroDeltaStillAnswers", "Points", 42, "Points", 0, true, 1, 42},
                    ViewEventCase{"SameValueStillAnswers", "Points", 42, "Points", 42, false, 1, 42},
                    ViewEventCase{"OtherTag", "Life", 42, "Points", 5, true, 0, 42},
                    ViewEventCase{"TagInOtherCase", "Points", 42, "points", 5, true, 0, 42},
                    ViewEventCase{"TagWithTrailingSpace", "Points", 42, "Points ", 5, false, 0, 42},
                    ViewEventCase{"TagIsAPrefix", "Points", 42, "Point", 5, false, 0, 42},
                    ViewEventCase{"EmptyTagOnCaptionedObject", "Points", 42, "", 5, false, 0, 42},
                    ViewEventCase{"EmptyTagMatchesEmptyCaption", "", 42, "", 5, true, 1, 47},
                    // A delta past the int range leaves the value at the range's end.
                    ViewEventCase{"DeltaToTheLargestInt", "Points", INT_MAX - 1, "Points", 1, true, 1, INT_MAX},
                    ViewEventCase{"DeltaPastTheLargestInt", "Points", INT_MAX, "Points", 1, true, 1, INT_MAX},
                    ViewEventCase{"LargeDeltaPastTheLargestInt", "Points", 5, "Points", INT_MAX, true, 1, INT_MAX},
                    ViewEventCase{"DeltaPastTheSmallestInt", "Life", INT_MIN, "Life", -1, true, 1, INT_MIN},
                    ViewEventCase{"LargeDeltaPastTheSmallestInt", "Life", -5, "Life", INT_MIN, true, 1, INT_MIN},
                    ViewEventCase{"OppositeEndsCancel", "Points", INT_MAX, "Points", INT_MIN, true, 1, -1}),
    [](const testing::TestParamInfo<ViewEventCase>& info) { return std::string(info.param.name); });

// The caption is the step event's own type, so a display that took an event's type for its tag
// would answer here and fail the test.
TEST_F(ViewObjectTest, IgnoresEventsThatAreNotViewEvents) {
    mv::ViewObject hud;
    hud.setCaption(mv::STEP_EVENT_TYPE);
    hud.setValue(9);
    const mv::EventStep step(3);
    EXPECT_EQ(hud.handleEvent(&step), 0);
    // A view event with its type changed is no longer a view event, whatever its tag.
    mv::EventView disguised(mv::STEP_EVENT_TYPE, 1);
    // The tag still equals the caption, so the type is the only reason left for the display to
    // refuse the event.
    disguised.setType("mv::views");
    EXPECT_EQ(hud.handleEvent(&disguised), 0);
    EXPECT_EQ(hud.getValue(), 9);
}

// The two displays with the same caption start at different values, so adding (15 and 105) cannot
// be mistaken for replacing, which would make them equal.
TEST_F(ViewObjectTest, BroadcastReachesEveryDisplayWithTheTag) {
    mv::ViewObject score;
    score.setCaption("Points");
    score.setValue(10);
    mv::ViewObject mirror;
    mirror.setCaption("Points");
    mirror.setValue(100);
    mv::ViewObject life;
    life.setCaption("Life");
    life.setValue(1);

    mv::EventView points("Points", 5);
    points.setDelta(true);
    // The broadcast returns how many objects answered: the two with the tag return 1 and the third
    // returns 0.
    EXPECT_EQ(mv::WorldManager::getInstance().broadcastEvent(&points), 2);
    EXPECT_EQ(score.getValue(), 15);
    EXPECT_EQ(mirror.getValue(), 105);
    EXPECT_EQ(life.getValue(), 1);

    mv::EventView reset("Points", 0);
    // Without delta the 0 is the new value and not an amount to add, so both displays drop to 0
    // from 15 and 105.
    reset.setDelta(false);
    EXPECT_EQ(mv::WorldManager::getInstance().broadcastEvent(&reset), 2);
    EXPECT_EQ(score.getValue(), 0);
    EXPECT_EQ(mirror.getValue(), 0);
    EXPECT_EQ(life.getValue(), 1);
}

} // namespace
