/*
 * Runs a real TerminalBackend on a pseudo-terminal in a child process and reads what it wrote
 * after the child has ended. The child is needed because one of the ways under test is the end of
 * the process itself. The parent then looks for the sequence that leaves the alternate screen and
 * checks what follows it.
 */
#include "TerminalPty.h"

#include "backend/terminal/TerminalBackend.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ostream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

// The line a game leaves for the player (its result) is printed on the shell's screen once the
// terminal is given back, whichever way that happens, and is the last thing written.

namespace {

const std::string LEAVE_ALTERNATE_SCREEN = "\033[?1049l";
const char* const RESULT = "Out of lives. You scored 120 points. Best score: 300.";

// An empty line stands for a game that leaves no result.
struct PartingCase {
    const char* name;
    const char* line;
    // Closed by the program, or left for the exit to close.
    bool closeFirst;
};

void PrintTo(const PartingCase& c, std::ostream* out) { *out << c.name; }

class TerminalPartingLineTest : public testing::TestWithParam<PartingCase> {};

TEST_P(TerminalPartingLineTest, ThePartingLineComesOnTheShellsScreenAfterThePicture) {
    const PartingCase& c = GetParam();
    terminaltest::TerminalPty pty(160, 48);
    ASSERT_TRUE(pty.isOpen());
    const pid_t child = fork();
    if (child == 0) {
        mv::TerminalBackend backend(pty.terminal(), pty.terminal());
        // _exit skips the exit handlers, and its status of 90 tells a failed open from a normal
        // end.
        if (backend.open(mv::BackendSettings()) != 0)
            _exit(90);
        backend.setPartingLine(c.line);
        if (c.closeFirst)
            backend.close();
        // std::exit does not destroy local objects, so without closeFirst the backend's destructor
        // does not run and the terminal has to be given back by work done at exit.
        std::exit(0);
    }
    int status = 0;
    while (waitpid(child, &status, 0) < 0) {
    }
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
    const std::string output = pty.output();
    const std::size_t left = output.find(LEAVE_ALTERNATE_SCREEN);
    ASSERT_NE(left, std::string::npos);
    // Searching only from the leave sequence onwards makes a line printed on the alternate screen
    // alone fail.
    const std::string after = output.substr(left);
    // An empty string is found in every text, so this case looks for RESULT instead.
    if (*c.line == '\0') {
        EXPECT_EQ(output.find(RESULT), std::string::npos);
        return;
    }
    const std::size_t at = after.find(c.line);
    ASSERT_NE(at, std::string::npos) << testing::PrintToString(after);
    const std::string rest = after.substr(at + std::string(c.line).size());
    // The terminal's output processing may turn "\n" into "\r\n", so both endings count.
    EXPECT_TRUE(rest == "\n" || rest == "\r\n") << "last, on a line of its own: " << testing::PrintToString(rest);
    // The first and last places found are the same only when the line occurs once.
    EXPECT_EQ(output.find(c.line), output.rfind(c.line)) << "once";
}

INSTANTIATE_TEST_SUITE_P(Ways, TerminalPartingLineTest,
                         testing::Values(PartingCase{"Closed", RESULT, true}, PartingCase{"AtExit", RESULT, false},
                                         PartingCase{"NoLine", "", true}),
                         [](const testing::TestParamInfo<PartingCase>& info) { return std::string(info.param.name); });

} // namespace
