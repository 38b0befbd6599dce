#ifndef MORVANE_TEST_TERMINAL_PTY_H
#define MORVANE_TEST_TERMINAL_PTY_H

#include <string>
#include <termios.h>

namespace terminaltest {

// A pseudo-terminal for the terminal back end to open: the test types into it and reads what the
// back end wrote, as a terminal emulator would.
class TerminalPty {
public:
    TerminalPty(int columns, int rows);
    ~TerminalPty();
    TerminalPty(const TerminalPty&) = delete;
    TerminalPty& operator=(const TerminalPty&) = delete;

    bool isOpen() const { return m_terminal >= 0; }
    // The side the program sees as its terminal.
    int terminal() const { return m_terminal; }

    // Changes the size and tells this process, as a terminal emulator tells the program in it.
    void resize(int columns, int rows);
    void type(const std::string& bytes);
    // Closes the emulator's side, as a terminal window closed or a dropped link does.
    void hangUp();
    // Everything written to the terminal since the last call, waiting until nothing more comes
    // for the settle time.
    std::string output(int settleMilliseconds = 30);
    struct termios modes() const;

private:
    int m_emulator;
    int m_terminal;
};

// Whether two sets of modes are the same, as `stty -g` would show them.
bool sameModes(const struct termios& a, const struct termios& b);

} // namespace terminaltest

#endif
