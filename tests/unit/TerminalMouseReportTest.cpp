/*
 * Checks the decoding of mouse reports, the text after "ESC [ <", into input events. The table
 * covers accepted reports, with their kind, button, cell and wheel step, and malformed or
 * unsupported ones, which must be refused without touching the event. A separate test covers the
 * origin, which is subtracted from the reported cell. The table itself uses origin (0, 0).
 */
#include "backend/terminal/MouseReport.h"

#include <gtest/gtest.h>

#include <cstring>
#include <ostream>
#include <string>

namespace {

using mv::InputEvent;

// In rows with decoded false, the fields after it only fill the row; the test checks that the
// event kept its starting kind.
struct ReportCase {
    const char* name;
    const char* bytes;  // after "ESC [ <"
    bool decoded;
    InputEvent::Kind kind;
    mv::MouseButton button;
    float x;
    float y;
    float wheel;
};

void PrintTo(const ReportCase& c, std::ostream* out) { *out << c.name; }

constexpr mv::MouseButton NONE = mv::UNDEFINED_MOUSE_BUTTON;

class MouseReportTest : public testing::TestWithParam<ReportCase> {};

TEST_P(MouseReportTest, DecodesTheReport) {
    const ReportCase& c = GetParam();
    InputEvent event;
    // No accepted row expects CLOSED, so finding it after a refusal shows that decode did not
    // write the kind.
    event.kind = InputEvent::CLOSED;
    const bool decoded = mv::MouseReport::decode(c.bytes, std::strlen(c.bytes), 0, 0, event);
    ASSERT_EQ(decoded, c.decoded);
    if (!decoded) {
        EXPECT_EQ(event.kind, InputEvent::CLOSED) << "a rejected report leaves the event alone";
        return;
    }
    EXPECT_EQ(event.kind, c.kind);
    EXPECT_EQ(event.button, c.button);
    // Exact comparison of floats works because the positions are small whole numbers, which a
    // float holds exactly.
    EXPECT_EQ(event.position.getX(), c.x);
    EXPECT_EQ(event.position.getY(), c.y);
    EXPECT_EQ(event.wheelDelta, c.wheel);
}

// The first field carries the button in its low bits plus flags: 4 for shift, 16 for control, 32
// for motion and 64 for the wheel. So 35 is 32 + 3, motion with no button, and 20 is 16 + 4 + 0,
// the left button with both modifiers. A final 'M' is a press and 'm' a release, and a wheel has
// no release. Column 300 must work, although the older one-byte mouse encoding stops at 223.
INSTANTIATE_TEST_SUITE_P(
    Reports, MouseReportTest,
    testing::Values(
        // Column c, row r (1-based) is cell (c - 1, r - 1).
        ReportCase{"motion", "35;10;5M", true, InputEvent::POINTER_MOVED, NONE, 9, 4, 0},
        ReportCase{"motion_at_the_corner", "35;1;1M", true, InputEvent::POINTER_MOVED, NONE, 0, 0, 0},
        ReportCase{"motion_past_column_223", "35;300;48M", true, InputEvent::POINTER_MOVED, NONE, 299, 47, 0},
        ReportCase{"drag_with_left_held", "32;7;8M", true, InputEvent::POINTER_MOVED, NONE, 6, 7, 0},
        ReportCase{"left_press", "0;10;5M", true, InputEvent::BUTTON_DOWN, mv::LEFT, 9, 4, 0},
        ReportCase{"left_release", "0;10;5m", true, InputEvent::BUTTON_UP, mv::LEFT, 9, 4, 0},
        ReportCase{"middle_press", "1;2;3M", true, InputEvent::BUTTON_DOWN, mv::MIDDLE, 1, 2, 0},
        ReportCase{"right_press", "2;2;3M", true, InputEvent::BUTTON_DOWN, mv::RIGHT, 1, 2, 0},
        ReportCase{"right_release", "2;2;3m", true, InputEvent::BUTTON_UP, mv::RIGHT, 1, 2, 0},
        ReportCase{"shift_control_left_press", "20;4;4M", true, InputEvent::BUTTON_DOWN, mv::LEFT, 3, 3, 0},
        ReportCase{"extra_button_press", "128;4;4M", true, InputEvent::BUTTON_DOWN, NONE, 3, 3, 0},
        ReportCase{"wheel_up", "64;5;6M", true, InputEvent::WHEEL_TURNED, NONE, 4, 5, 1},
        ReportCase{"wheel_down", "65;5;6M", true, InputEvent::WHEEL_TURNED, NONE, 4, 5, -1},
        ReportCase{"wheel_sideways", "66;5;6M", false, InputEvent::CLOSED, NONE, 0, 0, 0},
        ReportCase{"wheel_release", "64;5;6m", false, InputEvent::CLOSED, NONE, 0, 0, 0},
        ReportCase{"no_final_byte", "35;10;5", false, InputEvent::CLOSED, NONE, 0, 0, 0},
        ReportCase{"two_fields", "35;10M", false, InputEvent::CLOSED, NONE, 0, 0, 0},
        ReportCase{"four_fields", "35;10;5;1M", false, InputEvent::CLOSED, NONE, 0, 0, 0},
        ReportCase{"empty_field", "35;;5M", false, InputEvent::CLOSED, NONE, 0, 0, 0},
        ReportCase{"column_zero", "35;0;5M", false, InputEvent::CLOSED, NONE, 0, 0, 0},
        ReportCase{"letter_in_a_field", "35;1x;5M", false, InputEvent::CLOSED, NONE, 0, 0, 0},
        ReportCase{"too_many_digits", "35;1234567;5M", false, InputEvent::CLOSED, NONE, 0, 0, 0},
        ReportCase{"final_byte_inside", "35;1M;5M", false, InputEvent::CLOSED, NONE, 0, 0, 0}),
    [](const testing::TestParamInfo<ReportCase>& info) { return std::string(info.param.name); });

// Column 6, row 2 is cell (5, 1). With the origin at (5, 1) that gives (0, 0), and with (10, 3) it
// gives (-5, -2): positions outside the picture are passed on as negative numbers, neither clamped
// nor refused.
TEST(MouseReportOrigin, PositionsAreInThePicturesCells) {
    InputEvent event;
    const char report[] = "35;6;2M";
    // The array's size includes the terminating zero, which is not part of the report.
    ASSERT_TRUE(mv::MouseReport::decode(report, sizeof report - 1, 5, 1, event));
    EXPECT_EQ(event.position.getX(), 0.0f);
    EXPECT_EQ(event.position.getY(), 0.0f);
    ASSERT_TRUE(mv::MouseReport::decode(report, sizeof report - 1, 10, 3, event));
    EXPECT_EQ(event.position.getX(), -5.0f) << "left of the picture";
    EXPECT_EQ(event.position.getY(), -2.0f);
}

} // namespace
