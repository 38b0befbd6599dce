/*
 * Checks two parts of the terminal input: the timing that turns key presses without releases into
 * press and release events, and the decoding of the bytes that follow "ESC [". The hold cases run
 * a list of timed steps through one HeldKeys and compare the events each step adds, so later steps
 * depend on what earlier ones left held. Time is passed in as a number, so no test waits. The
 * sequence cases are independent of each other: each decodes one text and compares the kind, and
 * for keys also the key, action and control flag.
 */
#include "backend/terminal/ControlSequence.h"
#include "backend/terminal/HeldKeys.h"

#include <gtest/gtest.h>

#include <cstring>
#include <deque>
#include <ostream>
#include <string>
#include <vector>

namespace {

using mv::HeldKeys;
using mv::InputEvent;
namespace K = mv::Keyboard;

// Writes events as text such as "press 31", the number being the key's enum value, so a failed
// comparison shows readable lists. Every kind other than KEY_PRESS is written as "release".
std::vector<std::string> described(const std::deque<InputEvent>& events) {
    std::vector<std::string> lines;
    for (const InputEvent& event : events)
        lines.push_back(std::string(event.kind == InputEvent::KEY_PRESS ? "press " : "release ") +
                        std::to_string(static_cast<int>(event.key)));
    return lines;
}

// What a terminal without releases sends, at what time (ms), and which releases follow when.
struct HoldStep {
    long long at;
    K::Key pressed;  // UNDEFINED_KEY: only the time passes
    std::vector<std::string> events;
};

// The steps share one HeldKeys, so their times have to rise within a case.
struct HoldCase {
    const char* name;
    std::vector<HoldStep> steps;
};

void PrintTo(const HoldCase& c, std::ostream* out) { *out << c.name; }

class HeldKeysTest : public testing::TestWithParam<HoldCase> {};

TEST_P(HeldKeysTest, AKeyIsHeldWhileItsRepeatsComeAndReleasedWhenTheyStop) {
    HeldKeys held;
    for (const HoldStep& step : GetParam().steps) {
        // The list is new for each step, so a step's expected events are only those that appeared
        // since the step before.
        std::deque<InputEvent> events;
        if (step.pressed != K::UNDEFINED_KEY)
            held.press(step.pressed, step.at, events);
        // Expiry runs after the press at the same time, so a repeat extends its own key before the
        // check, while other keys whose hold ends at that moment are still released in this step.
        held.expire(step.at, events);
        EXPECT_EQ(described(events), step.events) << "at " << step.at << " ms";
    }
}

// The limits come from HeldKeys, but some steps use fixed times that must fit them: the case with
// two keys presses B at 100 ms and expects A to be still held, so the first hold has to be longer
// than 100.
const long long FIRST = HeldKeys::FIRST_HOLD_MS;
const long long REPEAT = HeldKeys::REPEAT_HOLD_MS;

// A hold ends exactly at its limit: nothing happens at FIRST - 1 and the release comes at FIRST.
// Each repeat gives another press event and restarts the time with the shorter hold, so a last
// repeat at 530 releases at 530 + REPEAT. After a release the key starts over with the first hold,
// hence FIRST + 10 + FIRST.
INSTANTIATE_TEST_SUITE_P(
    Holds, HeldKeysTest,
    testing::Values(
        HoldCase{"a_tap_is_held_for_the_first_hold",
                 {{0, K::A, {"press 31"}}, {FIRST - 1, K::UNDEFINED_KEY, {}}, {FIRST, K::UNDEFINED_KEY, {"release 31"}}}},
        HoldCase{"repeats_keep_it_held_then_the_shorter_hold_runs_out",
                 {{0, K::A, {"press 31"}},
                  {500, K::A, {"press 31"}},
                  {530, K::A, {"press 31"}},
                  {530 + REPEAT - 1, K::UNDEFINED_KEY, {}},
                  {530 + REPEAT, K::UNDEFINED_KEY, {"release 31"}}}},
        HoldCase{"a_key_pressed_again_after_its_release_is_a_new_press",
                 {{0, K::A, {"press 31"}}, {FIRST, K::UNDEFINED_KEY, {"release 31"}}, {FIRST + 10, K::A, {"press 31"}},
                  {FIRST + 10 + FIRST, K::UNDEFINED_KEY, {"release 31"}}}},
        HoldCase{"keys_are_held_each_on_its_own",
                 {{0, K::A, {"press 31"}}, {100, K::B, {"press 32"}}, {FIRST, K::UNDEFINED_KEY, {"release 31"}},
                  {FIRST + 100, K::UNDEFINED_KEY, {"release 32"}}}},
        HoldCase{"a_key_without_a_name_is_never_held", {{0, K::UNDEFINED_KEY, {}}}}),
    [](const testing::TestParamInfo<HoldCase>& info) { return std::string(info.param.name); });

// The flag given to reported is true for a release. Keys that arrive this way have no time limit,
// unlike those given to press, yet releaseAll has to let go of both sorts.
TEST(HeldKeysReportedTest, ReportedKeysAreHeldUntilTheirReleaseAndAllLetGoTogether) {
    HeldKeys held;
    std::deque<InputEvent> events;
    held.reported(K::A, false, events);
    held.reported(K::LEFTSHIFT, false, events);
    held.expire(1000000, events);
    EXPECT_EQ(described(events), (std::vector<std::string>{"press 31", "press 17"})) << "no hold runs out";
    // Without this the second comparison would also see the two presses already checked.
    events.clear();
    held.reported(K::A, true, events);
    held.press(K::B, 0, events);
    // A was released by its own report, so it must not be released again here; only shift (17) and
    // B (32) are left.
    held.releaseAll(events);
    EXPECT_EQ(described(events), (std::vector<std::string>{"release 31", "press 32", "release 17", "release 32"}));
}

// For kinds other than KEY the last three fields only fill the row and are not compared.
struct SequenceCase {
    const char* text;  // after "ESC ["
    mv::ControlSequence::Kind kind;
    K::Key key;
    mv::ControlSequence::Action action;
    bool control;
};

void PrintTo(const SequenceCase& c, std::ostream* out) { *out << c.text; }

class ControlSequenceTest : public testing::TestWithParam<SequenceCase> {};

TEST_P(ControlSequenceTest, SaysWhatTheTerminalMeant) {
    const SequenceCase& c = GetParam();
    // The decoder gets the length, without the "ESC [" prefix and without counting the terminating
    // zero.
    const mv::ControlSequence sequence = mv::ControlSequence::decode(c.text, std::strlen(c.text));
    EXPECT_EQ(sequence.kind, c.kind);
    if (c.kind != mv::ControlSequence::KEY)
        return;
    EXPECT_EQ(sequence.key, c.key);
    EXPECT_EQ(sequence.action, c.action);
    EXPECT_EQ(sequence.control, c.control);
}

using S = mv::ControlSequence;

// The field after the first semicolon is one more than the modifier bits, with the action after a
// colon. So "1;5D" has bits 4, control, and "97:65;2:3u" is 'a' with shift (bits 1) and action 3,
// a release; the 65 does not change the key. An unlisted number such as "99~" is still a KEY, but
// an undefined one. 1114112 is one past the last Unicode code point, and the 28-digit number must
// end as UNKNOWN too instead of wrapping round to some key.
INSTANTIATE_TEST_SUITE_P(
    Sequences, ControlSequenceTest,
    testing::Values(SequenceCase{"A", S::KEY, K::UPARROW, S::PRESS, false},
                    SequenceCase{"1;5D", S::KEY, K::LEFTARROW, S::PRESS, true},
                    SequenceCase{"1;1:2B", S::KEY, K::DOWNARROW, S::REPEAT, false},
                    SequenceCase{"1;1:3C", S::KEY, K::RIGHTARROW, S::RELEASE, false},
                    SequenceCase{"15~", S::KEY, K::F5, S::PRESS, false},
                    SequenceCase{"13;1:3~", S::KEY, K::F3, S::RELEASE, false},
                    SequenceCase{"24~", S::KEY, K::F12, S::PRESS, false},
                    SequenceCase{"99~", S::KEY, K::UNDEFINED_KEY, S::PRESS, false},
                    SequenceCase{"P", S::KEY, K::F1, S::PRESS, false},
                    SequenceCase{"97u", S::KEY, K::A, S::PRESS, false},
                    SequenceCase{"97;2u", S::KEY, K::A, S::PRESS, false},
                    SequenceCase{"97:65;2:3u", S::KEY, K::A, S::RELEASE, false},
                    SequenceCase{"99;5u", S::KEY, K::C, S::PRESS, true},
                    SequenceCase{"27u", S::KEY, K::ESCAPE, S::PRESS, false},
                    SequenceCase{"13;1:3u", S::KEY, K::RETURN, S::RELEASE, false},
                    SequenceCase{"32;1:2u", S::KEY, K::SPACE, S::REPEAT, false},
                    SequenceCase{"57441;2:3u", S::KEY, K::LEFTSHIFT, S::RELEASE, false},
                    SequenceCase{"57413u", S::KEY, K::MINUS, S::PRESS, false},
                    SequenceCase{"1114112u", S::UNKNOWN, K::UNDEFINED_KEY, S::PRESS, false},
                    SequenceCase{"9999999999999999999999999999u", S::UNKNOWN, K::UNDEFINED_KEY, S::PRESS, false},
                    SequenceCase{"I", S::FOCUS_GAINED, K::UNDEFINED_KEY, S::PRESS, false},
                    SequenceCase{"O", S::FOCUS_LOST, K::UNDEFINED_KEY, S::PRESS, false},
                    SequenceCase{"?0u", S::KITTY_ANSWER, K::UNDEFINED_KEY, S::PRESS, false},
                    SequenceCase{"?31u", S::KITTY_ANSWER, K::UNDEFINED_KEY, S::PRESS, false},
                    SequenceCase{"?62;22c", S::DEVICE_ANSWER, K::UNDEFINED_KEY, S::PRESS, false},
                    SequenceCase{"1;9X", S::UNKNOWN, K::UNDEFINED_KEY, S::PRESS, false},
                    SequenceCase{"12", S::UNKNOWN, K::UNDEFINED_KEY, S::PRESS, false}));

} // namespace
