/*
 * Runs the terminal back end against a pseudo-terminal and checks both directions: the bytes it
 * sends and the events it makes of typed bytes. The fixture notes the terminal's modes first, so
 * that a test can tell whether they were given back. What is drawn is checked in the output or in
 * ncurses' own screen, which mvinch reads in this process. Tests that end or stop the program fork
 * a child to play, while the parent keeps the other side of the terminal and inspects what is left
 * there. Reading the output uses it up, so each check sees what came since the last read.
 */
#include "TerminalPty.h"

#include "backend/CellFrame.h"
#include "backend/terminal/TerminalBackend.h"
#include "backend/StopRequest.h"
#include "backend/terminal/HeldKeys.h"
#include "backend/terminal/TerminalInput.h"

#include <morvane/core/LogManager.h>
#include <morvane/core/Color.h>

#include "TestFiles.h"

#include <curses.h>
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <ostream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

using mv::InputEvent;
using mv::Keyboard::Key;
using terminaltest::sameModes;
using terminaltest::TerminalPty;

// What the xterm description the tests run under makes ncurses send.
const std::string ENTER_ALTERNATE_SCREEN = "\033[?1049h";
const std::string LEAVE_ALTERNATE_SCREEN = "\033[?1049l";
const std::string HIDE_CURSOR = "\033[?25l";
const std::string SHOW_CURSOR = "\033[?25h";
// The two modes are looked for as one piece, so they must be sent together and in this order;
// MOUSE_OFF takes them back in reverse.
const std::string MOUSE_ON = "\033[?1003h\033[?1006h";
const std::string MOUSE_OFF = "\033[?1006l\033[?1003l";
const std::string FOCUS_ON = "\033[?1004h";
const std::string FOCUS_OFF = "\033[?1004l";
const std::string KITTY_QUERY = "\033[?u";
// Puts the keyboard mode on a stack that the terminal keeps; KITTY_POP takes it off again, so each
// push needs its pop before the terminal is given back.
const std::string KITTY_PUSH = "\033[>11u";
const std::string KITTY_POP = "\033[<u";

bool contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// Turns an event into text, so that whole lists compare with one EXPECT_EQ and a failure can be
// read. Keys and buttons appear as their enum numbers, and positions lose any fraction: a pointer
// at (9, 4) gives "moved 9 4".
std::string describe(const InputEvent& event) {
    const std::string at = " " + std::to_string(static_cast<int>(event.position.getX())) + " " +
                           std::to_string(static_cast<int>(event.position.getY()));
    switch (event.kind) {
    case InputEvent::CLOSED:
        return "closed";
    case InputEvent::FOCUS_LOST:
        return "focus lost";
    case InputEvent::FOCUS_GAINED:
        return "focus gained";
    case InputEvent::KEY_PRESS:
        return "press " + std::to_string(static_cast<int>(event.key));
    case InputEvent::KEY_RELEASE:
        return "release " + std::to_string(static_cast<int>(event.key));
    case InputEvent::BUTTON_DOWN:
        return "button " + std::to_string(static_cast<int>(event.button)) + " down" + at;
    case InputEvent::BUTTON_UP:
        return "button " + std::to_string(static_cast<int>(event.button)) + " up" + at;
    case InputEvent::POINTER_MOVED:
        return "moved" + at;
    case InputEvent::WHEEL_TURNED:
        return "wheel " + std::to_string(static_cast<int>(event.wheelDelta)) + at;
    }
    // Reached only by a kind that has no case above; it matches no expected text, so the test
    // fails visibly.
    return "?";
}

// Keys as the back end reports their presses (their releases come when their hold runs out).
std::vector<std::string> typed(std::initializer_list<Key> keys) {
    // For example, the key A alone gives {"press 31"}, the same text describe makes of its press.
    std::vector<std::string> events;
    for (Key key : keys)
        events.push_back("press " + std::to_string(static_cast<int>(key)));
    return events;
}

// Releases come from a timer when the terminal does not report them, so tests of decoding drop
// them to keep their results free of timing.
std::vector<std::string> withoutReleases(const std::vector<std::string>& events) {
    std::vector<std::string> kept;
    for (const std::string& event : events)
        if (event.rfind("release ", 0) != 0)
            kept.push_back(event);
    return kept;
}

// A back end opened on a pseudo-terminal of the picture's size, unless a test says otherwise.
class TerminalBackendTest : public testing::Test {
protected:
    // The size given is the terminal's alone; the picture stays 160 x 48, which is what lets a
    // test make the terminal larger than it.
    explicit TerminalBackendTest(int columns = 160, int rows = 48)
        : pty(columns, rows), backend(pty.terminal(), pty.terminal()), frame(160, 48) {}

    void SetUp() override {
        // Must be set before open, as ncurses picks its sequences by this type and the constants
        // above are those of xterm.
        setenv("TERM", "xterm-256color", 1);
        mv::LogManager::getInstance().startUp();
        // Flushing each line lets a test read the log while it is still open, and keeps the lines
        // of a child that leaves through _exit.
        mv::LogManager::getInstance().setAutoFlush(true);
        ASSERT_TRUE(pty.isOpen());
        // Taken before the back end touches anything: this is the state that a close, a signal or
        // a refusal must leave behind.
        foundModes = pty.modes();
    }

    // Reads the opening bytes away into a member, so that the next read shows only what came
    // after. A failed ASSERT in here leaves this function and not the test that called it.
    void openBackend() {
        ASSERT_EQ(backend.open(mv::BackendSettings()), 0);
        opening = pty.output();
    }

    // Polls until nothing is left, as a frame loop does, so that no event of one step leaks into
    // the next.
    std::vector<std::string> pollAll() {
        std::vector<std::string> events;
        InputEvent event;
        while (backend.pollEvent(event))
            events.push_back(describe(event));
        return events;
    }

    // Types the bytes, gives ncurses time to see them all (and a lone Escape's wait time to pass),
    // and returns the events the back end makes of them.
    std::vector<std::string> eventsFor(const std::string& bytes) {
        // Empty bytes are allowed and type nothing: the call then just waits and polls, which is
        // how tests pick up a resize or a late Escape.
        pty.type(bytes);
        usleep(60 * 1000);
        std::vector<std::string> events = pollAll();
        // A lone Escape may still be the start of a sequence, so the back end holds it for a
        // while. The loop goes on polling in steps of 20 ms until it is settled, and gives up 100
        // ms past the wait so that a test cannot hang.
        for (int waited = 0; backend.isWaitingForInput() && waited < mv::TerminalInput::ESCAPE_WAIT_MS + 100; waited += 20) {
            usleep(20 * 1000);
            const std::vector<std::string> more = pollAll();
            events.insert(events.end(), more.begin(), more.end());
        }
        return events;
    }

    // Returns the bytes this frame caused, provided earlier output was read before the call.
    std::string present() {
        backend.present(frame);
        return pty.output();
    }

    // Members are built in this order and destroyed in reverse: the back end takes its descriptors
    // from the pseudo-terminal, so that one must come first and go last.
    TerminalPty pty;
    mv::TerminalBackend backend;
    mv::CellFrame frame;
    struct termios foundModes {};
    std::string opening;
};

TEST_F(TerminalBackendTest, OpenTakesTheAlternateScreenHidesTheCursorAndAsksForMouseMotion) {
    openBackend();
    EXPECT_TRUE(backend.isOpen());
    EXPECT_STREQ(backend.getName(), "terminal");
    EXPECT_TRUE(contains(opening, ENTER_ALTERNATE_SCREEN));
    EXPECT_TRUE(contains(opening, HIDE_CURSOR));
    EXPECT_TRUE(contains(opening, MOUSE_ON));
    EXPECT_FALSE(sameModes(pty.modes(), foundModes)) << "the terminal is raw while open";
}

TEST_F(TerminalBackendTest, CloseGivesTheTerminalBackAsItWasFound) {
    openBackend();
    backend.close();
    const std::string closing = pty.output();
    EXPECT_FALSE(backend.isOpen());
    EXPECT_TRUE(contains(closing, MOUSE_OFF));
    EXPECT_TRUE(contains(closing, SHOW_CURSOR));
    EXPECT_TRUE(contains(closing, LEAVE_ALTERNATE_SCREEN));
    EXPECT_TRUE(sameModes(pty.modes(), foundModes));
    backend.close();
    EXPECT_EQ(pty.output(), "") << "a second close is harmless";
}

TEST_F(TerminalBackendTest, TheSameFrameAgainSendsNothingAndOneChangedCellSendsLittle) {
    openBackend();
    frame.add(10, 4, 'x', mv::RED);
    frame.add(100, 30, 'y', mv::GREEN);
    const std::string first = present();
    EXPECT_TRUE(contains(first, "x"));
    EXPECT_TRUE(contains(first, "y"));

    EXPECT_EQ(present(), "");

    // The frame is built anew with the same x and another character at (100, 30), so one cell
    // differs from what the terminal shows. The comparison has to be with the last picture, not
    // with the calls that made this one.
    frame.clear();
    frame.add(10, 4, 'x', mv::RED);
    frame.add(100, 30, 'z', mv::GREEN);
    const std::string change = present();
    EXPECT_TRUE(contains(change, "z"));
    EXPECT_FALSE(contains(change, "x"));
    // A cursor move, the character and ncurses' attribute changes around it (which it undoes at
    // the end of every update); a full repaint of 160 x 48 is thousands of bytes.
    EXPECT_LT(change.size(), 64u) << testing::PrintToString(change);
}

TEST_F(TerminalBackendTest, CellsLandOnTheNearestTerminalCellInTheirColoursInBold) {
    openBackend();
    // Rounded, not cut off: 9.6 goes to column 10 and 4.4 to row 4. The checks below read it as
    // mvinch(4, 10), since ncurses takes the row first.
    frame.add(9.6f, 4.4f, 'x', mv::RED);
    frame.add(0, 0, 'c', mv::CUSTOM);
    // The last column of the last row, the cell that a limit wrong by one would lose.
    frame.add(159, 47, 'b', mv::BLUE);
    present();
    const chtype red = mvinch(4, 10);
    EXPECT_EQ(static_cast<char>(red & A_CHARTEXT), 'x');
    // Pair 0 is ncurses' own default pair, so a colour uses the pair one above its number.
    EXPECT_EQ(PAIR_NUMBER(red), mv::RED + 1);
    EXPECT_TRUE(red & A_BOLD);
    EXPECT_EQ(PAIR_NUMBER(mvinch(0, 0)), mv::WHITE + 1) << "CUSTOM is white";
    EXPECT_EQ(static_cast<char>(mvinch(47, 159) & A_CHARTEXT), 'b');
    // Column 9 is where the x would be had 9.6 been cut off.
    EXPECT_EQ(static_cast<char>(mvinch(4, 9) & A_CHARTEXT), ' ');
    short foreground = -1;
    short background = -1;
    pair_content(static_cast<short>(mv::RED + 1), &foreground, &background);
    EXPECT_EQ(foreground, COLOR_RED);
    EXPECT_EQ(background, COLOR_BLACK);
}

TEST_F(TerminalBackendTest, PresentAndPollBeforeOpenDoNothing) {
    // The back end was never opened here, so a single byte in the output would mean that it wrote
    // to a terminal it had not taken.
    frame.add(1, 1, 'x', mv::RED);
    backend.present(frame);
    InputEvent event;
    EXPECT_FALSE(backend.pollEvent(event));
    EXPECT_EQ(pty.output(), "");
}

struct InputCase {
    const char* name;
    std::string bytes;
    std::vector<std::string> events;
};

// GoogleTest finds this through the argument's namespace, so it must stay beside the struct.
// Failures then show the name and not raw control bytes.
void PrintTo(const InputCase& c, std::ostream* out) { *out << c.name; }

class TerminalInputTest : public TerminalBackendTest, public testing::WithParamInterface<InputCase> {};

TEST_P(TerminalInputTest, DecodesTheBytes) {
    openBackend();
    EXPECT_EQ(withoutReleases(eventsFor(GetParam().bytes)), GetParam().events);
}

std::vector<InputCase> inputCases() {
    using namespace mv::Keyboard;
    // Mouse reports count cells from 1 and the events from 0, so "10;5" becomes "moved 9 4". A
    // report ends in M for a press or a motion and in m for a release. A sequence nobody knows
    // gives one UNDEFINED_KEY: read as Escape it could close a menu, and its remaining bytes would
    // count as typed keys.
    return {
        {"letters_of_either_case", "pPqQ", typed({P, P, Q, Q})},
        {"digits", "190", typed({NUM1, NUM9, NUM0})},
        {"space_enter_tab", " \r\t", typed({SPACE, RETURN, TAB})},
        {"lone_escape", "\033", typed({ESCAPE})},
        {"escape_then_escape", "\033\033", typed({ESCAPE, ESCAPE})},
        {"arrows_in_keypad_mode", "\033OA\033OB\033OC\033OD", typed({UPARROW, DOWNARROW, RIGHTARROW, LEFTARROW})},
        {"arrows_in_cursor_mode", "\033[A\033[B\033[C\033[D", typed({UPARROW, DOWNARROW, RIGHTARROW, LEFTARROW})},
        {"function_key", "\033OP\033[15~", typed({F1, F5})},
        {"unknown_sequence_is_not_escape", "\033[99~", typed({UNDEFINED_KEY})},
        {"unknown_sequence_then_a_key", "\033[1;9Xp", typed({UNDEFINED_KEY, P})},
        {"alt_with_a_key_is_the_key", "\033q", typed({Q})},
        {"control_c_asks_to_close", "\003", {"closed"}},
        {"mouse_motion", "\033[<35;10;5M", {"moved 9 4"}},
        {"mouse_click", "\033[<0;1;1M\033[<0;1;1m", {"button 0 down 0 0", "button 0 up 0 0"}},
        {"right_button_and_wheel", "\033[<2;3;4M\033[<65;3;4M", {"button 1 down 2 3", "wheel -1 2 3"}},
        {"motions_between_keys", "a\033[<35;2;2M\033[<35;3;2Mb", {"press 31", "moved 1 1", "moved 2 1", "press 32"}},
        // The byte that breaks a report is read on its own.
        {"broken_report_is_dropped", "\033[<35;x\033[<35;4;4M", {"press 54", "moved 3 3"}},
    };
}

// GoogleTest accepts only letters, digits and underscores in these names, and no name twice, which
// is why the cases are named as they are.
INSTANTIATE_TEST_SUITE_P(Bytes, TerminalInputTest, testing::ValuesIn(inputCases()),
                         [](const testing::TestParamInfo<InputCase>& info) { return std::string(info.param.name); });

TEST_F(TerminalBackendTest, AReportSplitAcrossReadsIsOneEvent) {
    openBackend();
    // The unfinished report must give no event and must still be there for the next call: "12" and
    // "7" then join into cell (11, 6).
    EXPECT_TRUE(eventsFor("\033[<35;12").empty());
    EXPECT_EQ(eventsFor(";7M"), std::vector<std::string>{"moved 11 6"});
}

// A slow link splits what the terminal sent anywhere, the Escape from the rest included: each
// piece is typed after a pause, polled meanwhile as the frame loop would.
struct SplitCase {
    const char* name;
    std::vector<std::string> pieces;
    int pauseMilliseconds;
    std::vector<std::string> events;
};

void PrintTo(const SplitCase& c, std::ostream* out) { *out << c.name; }

class TerminalSplitInputTest : public TerminalBackendTest, public testing::WithParamInterface<SplitCase> {};

TEST_P(TerminalSplitInputTest, PiecesArrivingApartAreOneSequence) {
    openBackend();
    std::vector<std::string> events;
    for (const std::string& piece : GetParam().pieces) {
        pty.type(piece);
        // Polling goes on during the pause, so the back end really sees the first piece alone and
        // has to decide to keep it.
        for (int waited = 0; waited < GetParam().pauseMilliseconds; waited += 10) {
            usleep(10 * 1000);
            const std::vector<std::string> more = withoutReleases(pollAll());
            events.insert(events.end(), more.begin(), more.end());
        }
    }
    // Collects what is still held after the last piece, such as an Escape that nothing followed.
    const std::vector<std::string> rest = withoutReleases(eventsFor(""));
    events.insert(events.end(), rest.begin(), rest.end());
    EXPECT_EQ(events, GetParam().events);
}

// In these lists key 2 is Escape, 6 the up arrow and 7 the down arrow. A split sequence must not
// show up as a press of 2 followed by letters.
INSTANTIATE_TEST_SUITE_P(
    Pieces, TerminalSplitInputTest,
    testing::Values(SplitCase{"escape_then_report_50ms", {"\033", "[<35;10;5M"}, 50, {"moved 9 4"}},
                    SplitCase{"escape_then_report_150ms", {"\033", "[<35;10;5M"}, 150, {"moved 9 4"}},
                    SplitCase{"escape_bracket_then_report", {"\033[", "<0;3;3M"}, 120, {"button 0 down 2 2"}},
                    SplitCase{"escape_then_arrow", {"\033", "[A"}, 80, {"press 6"}},
                    SplitCase{"escape_then_keypad_arrow", {"\033", "OB"}, 80, {"press 7"}},
                    SplitCase{"report_then_escape_alone", {"\033[<35;2;2M", "\033"}, 80, {"moved 1 1", "press 2"}},
                    SplitCase{"escape_then_escape_apart", {"\033", "\033"}, 300, {"press 2", "press 2"}}),
    [](const testing::TestParamInfo<SplitCase>& info) { return std::string(info.param.name); });

struct SizeCase {
    int columns;
    int rows;
    bool opens;
};

void PrintTo(const SizeCase& c, std::ostream* out) { *out << c.columns << "x" << c.rows; }

// Stands apart from TerminalBackendTest because each case needs a terminal of its own size, which
// the test makes from its parameter.
class TerminalSizeCheckTest : public testing::TestWithParam<SizeCase> {
protected:
    void SetUp() override {
        setenv("TERM", "xterm-256color", 1);
        mv::LogManager::getInstance().startUp();
        mv::LogManager::getInstance().setAutoFlush(true);
    }
};

TEST_P(TerminalSizeCheckTest, OpensOnlyWhereThePictureFits) {
    const SizeCase& c = GetParam();
    TerminalPty pty(c.columns, c.rows);
    const struct termios found = pty.modes();
    // Declared after the terminal it uses, so it is destroyed, and the terminal given back, before
    // that one goes.
    mv::TerminalBackend backend(pty.terminal(), pty.terminal());
    const int result = backend.open(mv::BackendSettings());
    // The size found is reported whether or not open succeeds.
    EXPECT_EQ(backend.getFoundSize().columns, c.columns);
    EXPECT_EQ(backend.getFoundSize().rows, c.rows);
    if (c.opens) {
        EXPECT_EQ(result, 0);
        // What follows describes a refusal and does not hold for a terminal that opened.
        return;
    }
    EXPECT_EQ(result, -1);
    EXPECT_FALSE(backend.isOpen());
    const std::string line = "TerminalBackend::open(): The terminal is " + std::to_string(c.columns) + " x " +
                             std::to_string(c.rows) + " characters; it must be at least 160 x 48.";
    // Comparing the whole log also shows that the refusal is told once and nothing else is logged.
    EXPECT_EQ(testfiles::logLines(), std::vector<std::string>{line});
    EXPECT_EQ(pty.output(), "") << "the terminal is left untouched";
    EXPECT_TRUE(sameModes(pty.modes(), found));
}

// 159 x 48 and 160 x 47 miss by one in a single direction, so both directions are checked; 160 x
// 48 is the smallest that opens.
INSTANTIATE_TEST_SUITE_P(Sizes, TerminalSizeCheckTest,
                         testing::Values(SizeCase{80, 24, false}, SizeCase{159, 48, false}, SizeCase{160, 47, false},
                                         SizeCase{160, 48, true}, SizeCase{250, 70, true}));

// A plain TEST_F on a fixture with parameters: there is no parameter in this test, so GetParam
// must not be called.
TEST_F(TerminalSizeCheckTest, OpenFailsWithoutATerminal) {
    // The ends of a pipe are valid open descriptors, yet not a terminal, so the refusal cannot
    // come from a bad descriptor.
    int pipeEnds[2];
    ASSERT_EQ(pipe(pipeEnds), 0);
    mv::TerminalBackend backend(pipeEnds[0], pipeEnds[1]);
    EXPECT_EQ(backend.open(mv::BackendSettings()), -1);
    EXPECT_EQ(testfiles::logLines(),
              std::vector<std::string>{"TerminalBackend::open(): Standard input and output must be a terminal."});
    close(pipeEnds[0]);
    close(pipeEnds[1]);
}

// The text without the "TerminalBackend::open()" prefix, as the log line and the notice on the
// screen both contain it.
TEST(TerminalSizeMessage, NamesBothSizes) {
    EXPECT_EQ(mv::terminalTooSmallMessage(mv::TerminalSize{80, 24}, mv::TerminalSize{160, 48}),
              "The terminal is 80 x 24 characters; it must be at least 160 x 48.");
}

// A terminal larger than the picture shows it in the middle: 170 x 50 puts cell (0, 0) at (5, 1).
class LargerTerminalTest : public TerminalBackendTest {
protected:
    LargerTerminalTest() : TerminalBackendTest(170, 50) {}
};

TEST_F(LargerTerminalTest, ThePictureIsCentredAndMousePositionsAreInItsCells) {
    openBackend();
    frame.add(0, 0, 'x', mv::YELLOW);
    present();
    EXPECT_EQ(static_cast<char>(mvinch(1, 5) & A_CHARTEXT), 'x');
    // A report of 6;2 is terminal cell (5, 1); less the margin of (5, 1) that is the picture's (0,
    // 0). The terminal's corner gives (-5, -1): positions in the margin are passed on and not
    // clamped, so they can be negative.
    EXPECT_EQ(eventsFor("\033[<35;6;2M\033[<35;1;1M"), (std::vector<std::string>{"moved 0 0", "moved -5 -1"}));
}

TEST_F(TerminalBackendTest, ATooSmallTerminalPausesUnderANoticeUntilItIsLargeEnough) {
    openBackend();
    frame.add(10, 4, 'x', mv::RED);
    present();

    pty.resize(100, 30);
    // Nothing is typed; polling alone notices the new size and reports the pause as a lost focus.
    EXPECT_EQ(eventsFor(""), std::vector<std::string>{"focus lost"});
    EXPECT_TRUE(backend.isTooSmall());
    // One more than the 100 characters asked for, for the zero that mvinnstr puts at the end.
    char row[101] = {};
    // Row 15 is the middle of the 30 rows.
    mvinnstr(15, 0, row, 100);
    EXPECT_TRUE(contains(row, "The terminal is 100 x 30 characters; it must be at least 160 x 48.")) << row;
    // Throws away the bytes that drew the notice, so that the next read shows what present itself
    // sends.
    pty.output();
    // Presented during the pause, this frame sends nothing but is remembered: both x and y appear
    // after the resize below without another present.
    frame.add(11, 4, 'y', mv::RED);
    EXPECT_EQ(present(), "") << "nothing is drawn over the notice";

    pty.resize(90, 20);
    EXPECT_TRUE(eventsFor("").empty()) << "still paused: no second focus lost";

    pty.resize(160, 48);
    EXPECT_EQ(eventsFor(""), std::vector<std::string>{"focus gained"});
    EXPECT_FALSE(backend.isTooSmall());
    EXPECT_EQ(static_cast<char>(mvinch(4, 10) & A_CHARTEXT), 'x') << "the last frame is shown again at once";
    EXPECT_EQ(static_cast<char>(mvinch(4, 11) & A_CHARTEXT), 'y');
}

// The ways out that do not pass through close: each runs in a child, which opens the back end on
// the pseudo-terminal and then ends; the parent checks what it left on the terminal.
class TerminalExitTest : public TerminalBackendTest {
protected:
    // The child's wait status.
    template <typename Ending>
    int runChild(Ending ending) {
        // The child shares the pseudo-terminal and has its own copy of the fixture. Status 90
        // means that open failed and 91 that the ending returned, so neither can be taken for the
        // ending under test.
        const pid_t child = fork();
        if (child == 0) {
            if (backend.open(mv::BackendSettings()) != 0)
                _exit(90);
            ending();
            // Leaves without exit handlers or destructors: a child that returned from here would
            // go on running the test program as a second copy.
            _exit(91);
        }
        int status = 0;
        // A signal can interrupt the wait; without another try the status would be read before the
        // child had ended.
        while (waitpid(child, &status, 0) < 0) {
        }
        return status;
    }
};

class TerminalSignalTest : public TerminalExitTest, public testing::WithParamInterface<int> {};

TEST_P(TerminalSignalTest, AnEndingSignalRestoresTheTerminalAndStillEndsTheProgram) {
    const int signalNumber = GetParam();
    // With the signal's default action still in effect afterwards, the parent sees a death by that
    // very signal and not an ordinary exit.
    const int status = runChild([signalNumber] { raise(signalNumber); });
    ASSERT_TRUE(WIFSIGNALED(status)) << "exit status " << WEXITSTATUS(status);
    EXPECT_EQ(WTERMSIG(status), signalNumber);
    const std::string output = pty.output();
    EXPECT_TRUE(contains(output, MOUSE_OFF));
    EXPECT_TRUE(contains(output, FOCUS_OFF));
    EXPECT_TRUE(contains(output, SHOW_CURSOR));
    EXPECT_TRUE(contains(output, LEAVE_ALTERNATE_SCREEN));
    EXPECT_TRUE(sameModes(pty.modes(), foundModes));
}

INSTANTIATE_TEST_SUITE_P(Signals, TerminalSignalTest,
                         testing::Values(SIGHUP, SIGTERM, SIGINT, SIGQUIT, SIGABRT, SIGUSR1, SIGUSR2, SIGALRM, SIGXCPU,
                                         SIGVTALRM, SIGPROF, SIGPIPE, SIGRTMIN + 3),
                         [](const testing::TestParamInfo<int>& info) {
                             // sigabbrev_np has no name for a real-time signal and returns null,
                             // which std::string cannot take. Numbers above SIGSYS are therefore
                             // written as RT and the number.
                             return info.param > SIGSYS ? "RT" + std::to_string(info.param) : std::string(sigabbrev_np(info.param));
                         });

// Standard error is the terminal in these children, as it is for a player.
class HeldErrorOutputTest : public TerminalExitTest, public testing::WithParamInterface<bool> {};

TEST_P(HeldErrorOutputTest, WhatStandardErrorGetsWhileThePictureShowsComesOutAfterIt) {
    const bool bySignal = GetParam();
    const int terminal = pty.terminal();
    const pid_t child = fork();
    if (child == 0) {
        // Done before open, so that the back end finds standard error on the terminal it is about
        // to take.
        dup2(terminal, STDERR_FILENO);
        if (backend.open(mv::BackendSettings()) != 0)
            _exit(90);
        std::fprintf(stderr, "a warning while playing\n");
        // The signal ends the child here, so close and the second message are reached only in the
        // other case.
        if (bySignal)
            raise(SIGTERM);
        backend.close();
        std::fprintf(stderr, "after\n");
        _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    const std::string output = pty.output();
    // The output is one stream in the order of writing, so comparing two positions in it tells
    // which came first.
    const std::size_t left = output.find(LEAVE_ALTERNATE_SCREEN);
    const std::size_t warning = output.find("a warning while playing");
    ASSERT_NE(left, std::string::npos);
    ASSERT_NE(warning, std::string::npos) << testing::PrintToString(output);
    EXPECT_GT(warning, left) << "written on the shell's screen, not on the picture";
    // Written after close, so it appears where close was reached, and this time without being held
    // back.
    EXPECT_EQ(contains(output, "after"), !bySignal);
}

INSTANTIATE_TEST_SUITE_P(Endings, HeldErrorOutputTest, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool>& info) { return info.param ? "signal" : "close"; });

TEST_F(TerminalExitTest, ExitWithoutCloseRestoresTheTerminal) {
    // std::exit runs the exit handlers but does not destroy the fixture, so the back end's
    // destructor has no part in giving the terminal back.
    const int status = runChild([] { std::exit(0); });
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_TRUE(contains(pty.output(), LEAVE_ALTERNATE_SCREEN));
    EXPECT_TRUE(sameModes(pty.modes(), foundModes));
}

// The type that a signal handler may write; volatile makes the test read it again after raise.
volatile std::sig_atomic_t g_stopRequested = 0;
void requestStop(int) { g_stopRequested = 1; }

TEST_F(TerminalBackendTest, ASignalTheProgramHandlesItselfIsLeftToIt) {
    struct sigaction own {};
    own.sa_handler = requestStop;
    sigemptyset(&own.sa_mask);
    struct sigaction before {};
    // Installed before the back end opens, so that open finds a handler in place and has to leave
    // it there.
    ASSERT_EQ(sigaction(SIGTERM, &own, &before), 0);
    openBackend();

    // raise returns only after the handler has run, so the flag can be checked at once.
    raise(SIGTERM);
    EXPECT_EQ(g_stopRequested, 1);
    EXPECT_TRUE(backend.isOpen());
    EXPECT_EQ(pty.output(), "") << "the program's own handler decides; close gives the terminal back";
    struct sigaction hangUp {};
    // With no new action given, sigaction only tells what is installed.
    sigaction(SIGHUP, nullptr, &hangUp);
    EXPECT_NE(hangUp.sa_handler, SIG_DFL) << "an unhandled ending signal is caught";

    backend.close();
    EXPECT_TRUE(sameModes(pty.modes(), foundModes));
    sigaction(SIGHUP, nullptr, &hangUp);
    EXPECT_EQ(hangUp.sa_handler, SIG_DFL) << "close puts the default back";
    // Handlers belong to the whole process: left in place, this one would change what SIGTERM does
    // in later tests.
    sigaction(SIGTERM, &before, nullptr);
}

TEST_F(TerminalBackendTest, RestoreTerminalNowGivesTheTerminalBackOnce) {
    openBackend();
    // Takes no argument: it finds the open terminal through state shared by the whole process.
    // After the first call nothing is left to give back, so the second one sends nothing.
    mv::restoreTerminalNow();
    const std::string output = pty.output();
    EXPECT_TRUE(contains(output, MOUSE_OFF));
    EXPECT_TRUE(contains(output, LEAVE_ALTERNATE_SCREEN));
    EXPECT_TRUE(sameModes(pty.modes(), foundModes));
    mv::restoreTerminalNow();
    EXPECT_EQ(pty.output(), "");
}

TEST_F(TerminalExitTest, AChildThatDiesLeavesTheParentsTerminalAlone) {
    openBackend();
    // The modes while playing, and not those found at the start: the parent's terminal must still
    // be in them after the child is gone.
    const struct termios open = pty.modes();
    const pid_t child = fork();
    if (child == 0) {
        // The fork copied the parent's open state and its signal handlers, so both ways out are
        // tried here. Either would end the parent's picture if it did not notice that another
        // process opened the terminal.
        mv::restoreTerminalNow();
        raise(SIGTERM);
        _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(pty.output(), "");
    EXPECT_TRUE(sameModes(pty.modes(), open));
}

struct TypeCase {
    const char* type;
    std::string logLine;
};

void PrintTo(const TypeCase& c, std::ostream* out) { *out << c.type; }

class TerminalTypeTest : public TerminalBackendTest, public testing::WithParamInterface<TypeCase> {};

// A picture needs a cursor that moves: a type without one is refused as an unknown type is.
TEST_P(TerminalTypeTest, ATypeThatCannotShowThePictureIsRefusedWithTheTerminalUntouched) {
    // Replaces the type that SetUp chose; open reads it when it is called.
    setenv("TERM", GetParam().type, 1);
    EXPECT_EQ(backend.open(mv::BackendSettings()), -1);
    EXPECT_FALSE(backend.isOpen());
    EXPECT_EQ(testfiles::logLines(), std::vector<std::string>{GetParam().logLine});
    EXPECT_EQ(pty.output(), "");
    EXPECT_TRUE(sameModes(pty.modes(), foundModes));
    // The same back end object is used again, so the refusal must leave nothing behind that keeps
    // a later open from working.
    setenv("TERM", "xterm-256color", 1);
    EXPECT_EQ(backend.open(mv::BackendSettings()), 0) << "a usable type opens afterwards";
}

// The type names cannot serve as test names because of the hyphens in "no-such-terminal", so the
// first letter picks one that can.
INSTANTIATE_TEST_SUITE_P(
    Types, TerminalTypeTest,
    testing::Values(TypeCase{"dumb", "TerminalBackend::open(): The terminal type \"dumb\" cannot move the cursor."},
                    TypeCase{"no-such-terminal", "TerminalBackend::open(): ncurses does not know the terminal type \"no-such-terminal\"."}),
    [](const testing::TestParamInfo<TypeCase>& info) { return info.param.type[0] == 'd' ? "dumb" : "unknown"; });

TEST_F(TerminalBackendTest, FocusReportsPauseAsTheWindowsFocusDoesAndShareThePauseWithTheSizeNotice) {
    openBackend();
    EXPECT_TRUE(contains(opening, FOCUS_ON));
    EXPECT_EQ(eventsFor("\033[O"), std::vector<std::string>{"focus lost"});
    EXPECT_TRUE(backend.isUnfocused());
    EXPECT_EQ(eventsFor("\033[I"), std::vector<std::string>{"focus gained"});

    pty.resize(100, 30);
    // The new size and the lost focus are both seen in this call, yet a single event comes out.
    // The pause has two causes and ends when both are gone, which here takes the resize as well as
    // the regained focus.
    EXPECT_EQ(eventsFor("\033[O"), std::vector<std::string>{"focus lost"});
    EXPECT_TRUE(eventsFor("\033[I").empty()) << "still too small";
    pty.resize(160, 48);
    EXPECT_EQ(eventsFor(""), std::vector<std::string>{"focus gained"});

    backend.close();
    EXPECT_TRUE(contains(pty.output(), FOCUS_OFF));
}

// Where the terminal answers the kitty keyboard protocol's query, keys come with their releases.
TEST_F(TerminalBackendTest, ATerminalSpeakingTheKittyProtocolReportsPressesRepeatsAndReleases) {
    openBackend();
    EXPECT_TRUE(contains(opening, KITTY_QUERY));
    // Opening only asks; the mode is not taken on before the terminal has answered.
    EXPECT_FALSE(backend.speaksKittyKeys());
    // A terminal without the protocol stays silent on the first question and answers this one,
    // which is how its absence shows. Below, the protocol's own answer comes first.
    EXPECT_TRUE(eventsFor("\033[?62;22c").empty()) << "a device attributes answer alone: no protocol";
    EXPECT_FALSE(backend.speaksKittyKeys());

    EXPECT_TRUE(eventsFor("\033[?0u\033[?62;22c").empty());
    EXPECT_TRUE(backend.speaksKittyKeys());
    EXPECT_TRUE(contains(pty.output(), KITTY_PUSH));

    using namespace mv::Keyboard;
    const auto key = [](const char* what, Key k) { return std::string(what) + " " + std::to_string(static_cast<int>(k)); };
    // 97 is the code of a lower-case a. After the colon, 2 marks a repeat and 3 a release; none at
    // all means a press. A repeat is passed on as another press.
    EXPECT_EQ(eventsFor("\033[97u\033[97;1:2u\033[97;1:2u"), (std::vector<std::string>{key("press", A), key("press", A), key("press", A)}));
    // A whole second without input: no timer may make up a release when the terminal reports the
    // real one.
    usleep(1000 * 1000);
    EXPECT_TRUE(pollAll().empty()) << "held until its release, however long";
    EXPECT_EQ(eventsFor("\033[97;1:3u"), std::vector<std::string>{key("release", A)});
    EXPECT_EQ(eventsFor("\033[A\033[1;1:3A\033[57441u\033[57441;2:3u"),
              (std::vector<std::string>{key("press", UPARROW), key("release", UPARROW), key("press", LEFTSHIFT), key("release", LEFTSHIFT)}));

    // Typed and polled by hand, since eventsFor would wait for a held Escape and so hide the delay
    // that must not be there.
    pty.type("\033[27u");
    usleep(40 * 1000);
    EXPECT_EQ(pollAll(), std::vector<std::string>{key("press", ESCAPE)}) << "Escape at once, no wait";
    EXPECT_EQ(eventsFor("\033"), std::vector<std::string>{}) << "a lone Escape byte is a piece of a sequence";
    // The rest of the sequence begun by the lone Escape byte above; together they are one mouse
    // report.
    EXPECT_EQ(eventsFor("[<35;4;4M"), std::vector<std::string>{"moved 3 3"});
    EXPECT_EQ(eventsFor("\033[99;5u"), std::vector<std::string>{"closed"}) << "Control-C";

    backend.close();
    const std::string closing = pty.output();
    // An ASSERT, because a position that was not found would make the comparison below
    // meaningless.
    ASSERT_TRUE(contains(closing, KITTY_POP));
    EXPECT_LT(closing.find(KITTY_POP), closing.find(LEAVE_ALTERNATE_SCREEN)) << "popped from the alternate screen's stack";
}

// Without releases, a key is held while the terminal's repeats come (every 30 ms here, as X
// repeats) and released once they stop, after the documented holds.
TEST_F(TerminalBackendTest, WithoutReleasesAKeyIsHeldWhileItsRepeatsComeAndReleasedWhenTheyStop) {
    openBackend();
    using Clock = std::chrono::steady_clock;
    std::vector<std::string> events;
    // Polls every 5 ms or so and gathers the events in one list, since a release appears only when
    // something polls after the hold has run out.
    const auto pollFor = [&](int milliseconds) {
        const Clock::time_point end = Clock::now() + std::chrono::milliseconds(milliseconds);
        while (Clock::now() < end) {
            const std::vector<std::string> more = pollAll();
            events.insert(events.end(), more.begin(), more.end());
            usleep(5 * 1000);
        }
    };
    pty.type("d");
    // Stops 200 ms short of the first hold, leaving room for a slow machine before the release
    // would be due.
    pollFor(mv::HeldKeys::FIRST_HOLD_MS - 200);
    EXPECT_EQ(events, std::vector<std::string>{"press 34"}) << "held through the terminal's repeat delay";
    // With the first press the ten repeats make 11 events. Each must come before the hold of the
    // one before it runs out, or a release would raise the count.
    for (int repeat = 0; repeat < 10; ++repeat) {
        pty.type("d");
        pollFor(30);
    }
    EXPECT_EQ(events.size(), 11u) << "each repeat a press, no release between";
    EXPECT_EQ(events.back(), "press 34");
    // Once the repeats stop, the shorter hold counts; 100 ms past it the twelfth event, the only
    // release, has come.
    pollFor(mv::HeldKeys::REPEAT_HOLD_MS + 100);
    EXPECT_EQ(events.back(), "release 34") << "released once the repeats stop";
    EXPECT_EQ(events.size(), 12u);
}

// The stops of job control, in a child of its own process group (as a shell puts a job) that
// plays until Q: the parent stops it, plays the shell's part, continues it and types Q.
struct StopCase {
    const char* name;
    int signalNumber;  // 0: Control-Z typed
    // Whether the terminal is given back before the process stops (SIGSTOP cannot be caught).
    bool givenBack;
};

void PrintTo(const StopCase& c, std::ostream* out) { *out << c.name; }

class TerminalStopTest : public TerminalExitTest, public testing::WithParamInterface<StopCase> {};

TEST_P(TerminalStopTest, TheTerminalIsTakenBackAfterAStopAndPlayGoesOn) {
    const pid_t child = fork();
    if (child == 0) {
        // A process group of its own keeps a stop meant for the child's group away from the test
        // program.
        setpgid(0, 0);
        if (backend.open(mv::BackendSettings()) != 0)
            _exit(90);
        // At 10 ms a frame this is at least ten seconds of play. The limit makes a child that
        // never sees Q end with 91 instead of leaving the parent waiting for ever.
        for (int frame = 0; frame < 1000; ++frame) {
            InputEvent event;
            while (backend.pollEvent(event))
                if (event.kind == InputEvent::KEY_PRESS && event.key == mv::Keyboard::Q)
                    _exit(7);
            backend.present(mv::CellFrame(160, 48));
            usleep(10 * 1000);
        }
        _exit(91);
    }
    // Gives the child time to open the terminal, so that the modes read next are those of play.
    usleep(300 * 1000);
    const struct termios playing = pty.modes();
    // Drops the bytes of opening and drawing; what is read after the stop then belongs to the
    // stop.
    pty.output();
    if (GetParam().signalNumber)
        kill(child, GetParam().signalNumber);
    else
        pty.type("\032");
    int status = 0;
    // WUNTRACED makes the wait return for a child that has stopped; without it the call would wait
    // for the child's end.
    ASSERT_EQ(waitpid(child, &status, WUNTRACED), child);
    ASSERT_TRUE(WIFSTOPPED(status));
    const std::string stopping = pty.output();
    // After SIGSTOP the process had no chance to send anything, so there is nothing to check until
    // it is continued.
    if (GetParam().givenBack) {
        EXPECT_TRUE(contains(stopping, MOUSE_OFF));
        EXPECT_TRUE(contains(stopping, FOCUS_OFF));
        EXPECT_TRUE(contains(stopping, LEAVE_ALTERNATE_SCREEN));
        EXPECT_TRUE(sameModes(pty.modes(), foundModes)) << "the shell's modes while it has the terminal";
    }
    // The shell puts its own modes back, as it does when a job stops.
    struct termios shell = foundModes;
    // Whatever the child had set is gone now, after SIGSTOP too, so it has to set its modes again
    // when it continues and cannot rely on finding them.
    tcsetattr(pty.terminal(), TCSANOW, &shell);

    // Sent to the child alone, which must then enter the alternate screen again and switch its
    // reports back on without being asked.
    kill(child, SIGCONT);
    usleep(300 * 1000);
    const std::string continuing = pty.output();
    EXPECT_TRUE(contains(continuing, ENTER_ALTERNATE_SCREEN));
    EXPECT_TRUE(contains(continuing, HIDE_CURSOR));
    EXPECT_TRUE(contains(continuing, MOUSE_ON));
    EXPECT_TRUE(contains(continuing, FOCUS_ON));
    EXPECT_TRUE(sameModes(pty.modes(), playing)) << "the modes of play again";

    // No line end is typed: with the shell's modes still in force the q would sit in the
    // terminal's line buffer and the child would end with 91.
    pty.type("q");
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 7) << "Q read at once, without Enter";
}

INSTANTIATE_TEST_SUITE_P(Stops, TerminalStopTest,
                         testing::Values(StopCase{"SIGTSTP", SIGTSTP, true}, StopCase{"control_z", 0, true},
                                         StopCase{"SIGSTOP", SIGSTOP, false}),
                         [](const testing::TestParamInfo<StopCase>& info) { return std::string(info.param.name); });

// A terminal that hangs up without SIGHUP (ignored, as under nohup) ends play as SIGHUP would.
TEST_F(TerminalExitTest, AHangUpWithoutSIGHUPAsksTheProgramToEndAsOnSIGHUP) {
    const pid_t child = fork();
    if (child == 0) {
        // Only the parent holds the emulator's side, so that closing it hangs the terminal up.
        pty.hangUp();
        // Ignored before open, so the back end cannot learn of the hang-up from the signal and
        // must notice it on the terminal itself.
        signal(SIGHUP, SIG_IGN);
        if (backend.open(mv::BackendSettings()) != 0)
            _exit(90);
        // About three seconds, well past the 300 ms after which the parent hangs up.
        for (int frame = 0; frame < 300; ++frame) {
            InputEvent event;
            while (backend.pollEvent(event))
                if (event.kind == InputEvent::CLOSED && backend.hasHungUp())
                    _exit(40 + mv::requestedStop());
            usleep(10 * 1000);
        }
        _exit(91);
    }
    usleep(300 * 1000);
    // Closes the last hold on the emulator's side, the child having closed its own copy.
    pty.hangUp();
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    // The exit status carries the number of the requested stop: SIGHUP is 1, so 41 is expected,
    // clear of the 90 and 91 that mean failure.
    EXPECT_EQ(WEXITSTATUS(status), 40 + SIGHUP);
    // The line was logged by the child; the parent finds it because both write to the same log.
    EXPECT_EQ(testfiles::logLines().back(), "TerminalBackend: the terminal hung up; the program ends as on SIGHUP.");
}

} // namespace
