#ifndef MORVANE_E2E_TERMINAL_PANE_H
#define MORVANE_E2E_TERMINAL_PANE_H

#include <chrono>
#include <string>
#include <vector>

namespace e2e {

// A program running in a tmux pane of its own (a private tmux server), driven as a player at a
// terminal would drive it: keys and mouse reports typed into the pane, the screen read back. The
// shell around the program records the terminal's modes (`stty -g`) before and after it, its
// pid, its standard error (unless that goes to the pane) and its exit status, in the given
// directory.
class TerminalPane {
public:
    // Where the program's standard error goes: a file (see standardError), or the pane itself, as
    // for a player.
    enum class ErrorOutput { TO_FILE, TO_PANE };

    // Extra environment entries ("NAME=value") go to the program alone.
    TerminalPane(const std::string& directory, const std::vector<std::string>& command, int columns, int rows,
                 const std::vector<std::string>& environment = {}, ErrorOutput errors = ErrorOutput::TO_FILE);
    ~TerminalPane();
    TerminalPane(const TerminalPane&) = delete;
    TerminalPane& operator=(const TerminalPane&) = delete;

    bool isStarted() const { return m_started; }

    // The pane's text, row by row; with escapes, its colours as SGR sequences.
    std::string capture(bool withEscapes = false) const;
    // Polls the pane until the text shows; false when the time runs out.
    bool waitForText(const std::string& text, std::chrono::milliseconds timeout) const;

    // Where the text first shows on the pane; false when it does not.
    bool locate(const std::string& text, int& column, int& row) const;

    // tmux key names ("a", "Up", "Escape", "C-c").
    bool sendKeys(const std::vector<std::string>& keys) const;
    // Bytes typed as they are: a mouse report, say.
    bool sendBytes(const std::string& bytes) const;
    bool resize(int columns, int rows) const;
    // Sets the pane's terminal modes from outside (`stty ARGUMENTS`), as a shell does when a job
    // stops.
    bool setModes(const std::string& sttyArguments) const;
    // Closes the pane's terminal under the program, as a closed window or a dropped link does.
    bool hangUp() const;
    // "alternate cursor mouse-any mouse-sgr": "1 0 1 1" while a full-screen program with the
    // mouse runs, "0 1 0 0" for a shell.
    std::string modeFlags() const;
    // Copies everything the program writes to the pane into the file, until stopCopying.
    bool copyOutputTo(const std::string& path) const;
    bool stopCopying() const;

    // The program's pid (0 before it started), its exit status as the shell reports it (128 + the
    // signal for a program a signal ended), or -1 when it has not ended in time.
    int programPid(std::chrono::milliseconds timeout = std::chrono::milliseconds(3000)) const;
    int waitForExit(std::chrono::milliseconds timeout) const;
    // Whether `stty -g` after the program equals `stty -g` before it.
    bool modesUnchanged() const;
    std::string standardError() const;

private:
    std::string tmux(const std::string& arguments) const;
    std::string file(const std::string& name) const;
    // The file's text once it has some; empty when the time runs out.
    std::string waitForFile(const std::string& name, std::chrono::milliseconds timeout) const;

    std::string m_directory;
    std::string m_socket;
    bool m_started;
};

// Whether a program is on PATH.
bool haveCommand(const char* name);

} // namespace e2e

#endif
