/*
 * Runs a program inside a private tmux server and drives it through shell commands. The
 * constructor writes a wrapper script and a tmux configuration into the test's directory, then
 * starts a detached session; later calls reach that server by its socket name. Screen contents and
 * flags come from asking tmux, while pid, exit status, saved modes and standard error come from
 * files the wrapper leaves in the directory. The wrapper ends in a long sleep, so the pane can
 * still be read after the program has exited.
 */
#include "TerminalPane.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>
#include <unistd.h>

namespace e2e {

namespace {

using Clock = std::chrono::steady_clock;

// Makes one shell word of any text. A single quote closes the quoting, adds an escaped quote and
// reopens it: it's becomes 'it'\''s'.
std::string quoted(const std::string& text) {
    std::string result = "'";
    for (char c : text)
        result += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return result + "'";
}

// The exit status is dropped, so callers that need success append "&& echo word" and look for that
// word in the output. A pipe that cannot be opened gives empty output, which reads as failure.
std::string run(const std::string& command) {
    std::string output;
    std::FILE* pipe = popen(command.c_str(), "r");
    if (!pipe)
        return output;
    char buffer[4096];
    std::size_t got = 0;
    while ((got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0)
        output.append(buffer, got);
    pclose(pipe);
    return output;
}

std::string trimmed(std::string text) {
    while (!text.empty() && (text.back() == '\n' || text.back() == ' '))
        text.pop_back();
    return text;
}

void writeText(const std::string& path, const std::string& text) { std::ofstream(path) << text; }

} // namespace

bool haveCommand(const char* name) { return run(std::string("command -v ") + name + " 2>/dev/null") != ""; }

TerminalPane::TerminalPane(const std::string& directory, const std::vector<std::string>& command, int columns, int rows,
                           const std::vector<std::string>& environment, ErrorOutput errors)
    : m_directory(directory), m_started(false) {
    // The process id separates test processes and the counter separates panes within one, so no
    // two live panes share a server.
    static std::atomic<int> panes{0};
    m_socket = "morvane-e2e-" + std::to_string(getpid()) + "-" + std::to_string(panes++);
    // env takes the NAME=value entries first and then replaces itself with the command, so the
    // recorded pid stays valid and the wrapper's own environment is untouched.
    std::string program = " env";
    for (const std::string& entry : environment)
        program += " " + quoted(entry);
    for (const std::string& word : command)
        program += " " + quoted(word);
    // The inner shell's pid is the program's, since it replaces itself with the program.
    writeText(directory + "/pane.sh", "stty -g > before\n"
                                      "sh -c 'echo $$ > pid; exec \"$@\"' program" + program +
                                      (errors == ErrorOutput::TO_FILE ? " 2> stderr\n" : "\n") +
                                      "status=$?\n"
                                      "stty -g > after\n"
                                      "echo $status > status.part && mv status.part status\n"
                                      "exec sleep 600\n");
    // Without a status line the pane is the whole window.
    writeText(directory + "/tmux.conf", "set -g status off\n");
    // The cd lets tmux.conf and pane.sh be named relatively. Unsetting TMUX keeps a test run from
    // inside tmux apart from the outer session.
    const std::string start = "cd " + quoted(directory) + " && env -u TMUX tmux -L " + m_socket + " -f tmux.conf new-session -d -c " + quoted(directory) + " -x " +
                              std::to_string(columns) + " -y " + std::to_string(rows) + " 'sh pane.sh' 2>&1 && echo started";
    m_started = run(start).find("started") != std::string::npos;
}

TerminalPane::~TerminalPane() {
    if (m_started)
        tmux("kill-server");
}

// The arguments go to the shell as they are: callers quote their own text and may chain an echo.
std::string TerminalPane::tmux(const std::string& arguments) const {
    return run("env -u TMUX tmux -L " + m_socket + " " + arguments + " 2>/dev/null");
}

// A file that does not exist yet reads as empty, which the polling relies on.
std::string TerminalPane::file(const std::string& name) const {
    std::ifstream in(m_directory + "/" + name);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string TerminalPane::capture(bool withEscapes) const { return tmux(withEscapes ? "capture-pane -p -e" : "capture-pane -p"); }

// The screen is checked before the clock, so a timeout of 0 still takes one look.
bool TerminalPane::waitForText(const std::string& text, std::chrono::milliseconds timeout) const {
    const Clock::time_point end = Clock::now() + timeout;
    do {
        if (capture().find(text) != std::string::npos)
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    } while (Clock::now() < end);
    return false;
}

// Both results count from 0, the column in bytes. Without a match, column keeps its old value and
// row ends as the number of lines read.
bool TerminalPane::locate(const std::string& text, int& column, int& row) const {
    std::istringstream lines(capture());
    std::string line;
    for (row = 0; std::getline(lines, line); ++row) {
        const std::size_t found = line.find(text);
        if (found != std::string::npos) {
            column = static_cast<int>(found);
            return true;
        }
    }
    return false;
}

bool TerminalPane::sendKeys(const std::vector<std::string>& keys) const {
    std::string arguments = "send-keys";
    for (const std::string& key : keys)
        arguments += " " + quoted(key);
    return tmux(arguments + " && echo sent").find("sent") != std::string::npos;
}

// With -l tmux types the text literally, so "Up" would arrive as two letters, not as the arrow
// key.
bool TerminalPane::sendBytes(const std::string& bytes) const {
    return tmux("send-keys -l " + quoted(bytes) + " && echo sent").find("sent") != std::string::npos;
}

bool TerminalPane::resize(int columns, int rows) const {
    return tmux("resize-window -x " + std::to_string(columns) + " -y " + std::to_string(rows) + " && echo done").find("done") !=
           std::string::npos;
}

// The arguments stay unquoted so that several stty words can be passed in one string.
bool TerminalPane::setModes(const std::string& sttyArguments) const {
    const std::string tty = trimmed(tmux("display -p '#{pane_tty}'"));
    return !tty.empty() && run("stty -F " + quoted(tty) + " " + sttyArguments + " && echo done").find("done") != std::string::npos;
}

bool TerminalPane::hangUp() const { return tmux("kill-server && echo done").find("done") != std::string::npos; }

std::string TerminalPane::modeFlags() const {
    return trimmed(tmux("display -p '#{alternate_on} #{cursor_flag} #{mouse_any_flag} #{mouse_sgr_flag}'"));
}

// Quoted twice: the inner layer is for the shell tmux starts for cat, the outer for the shell that
// runs tmux.
bool TerminalPane::copyOutputTo(const std::string& path) const {
    return tmux("pipe-pane -o " + quoted("cat > " + quoted(path)) + " && echo done").find("done") != std::string::npos;
}

// pipe-pane without a command closes the current pipe.
bool TerminalPane::stopCopying() const { return tmux("pipe-pane && echo done").find("done") != std::string::npos; }

// The wrapper writes status under another name and renames it, so a poll never reads it half
// written.
std::string TerminalPane::waitForFile(const std::string& name, std::chrono::milliseconds timeout) const {
    const Clock::time_point end = Clock::now() + timeout;
    do {
        const std::string text = trimmed(file(name));
        if (!text.empty())
            return text;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    } while (Clock::now() < end);
    return std::string();
}

int TerminalPane::programPid(std::chrono::milliseconds timeout) const {
    const std::string pid = waitForFile("pid", timeout);
    return pid.empty() ? 0 : std::atoi(pid.c_str());
}

int TerminalPane::waitForExit(std::chrono::milliseconds timeout) const {
    const std::string status = waitForFile("status", timeout);
    return status.empty() ? -1 : std::atoi(status.c_str());
}

// Meaningful only after waitForExit has returned a status, since "after" is written just before
// it. The empty check keeps two absent files from counting as equal.
bool TerminalPane::modesUnchanged() const {
    const std::string before = file("before");
    return !before.empty() && before == file("after");
}

std::string TerminalPane::standardError() const { return trimmed(file("stderr")); }

} // namespace e2e
