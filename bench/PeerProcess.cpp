/*
 * Starts a child on one end of a socket pair, trades request and answer lines with it, and
 * collects its exit status. After start, drawFrame may be called repeatedly, and finish then
 * closes the socket and reaps the child; start and the destructor call finish themselves while a
 * child is still held. Received bytes go through readSome into m_output, which is kept whole,
 * while m_lineStart marks how far readLine has consumed it. The first failure stays in m_reason
 * until the next start and makes later drawFrame and finish calls return -1.
 */
#include "PeerProcess.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <thread>

#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace bench {

namespace {

// Rounds down and stops at 0, since poll would take a negative timeout as endless: 1.9 ms left
// gives 1, 0.4 ms gives 0, which callers read as time up.
int millisecondsUntil(std::chrono::steady_clock::time_point until) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now()).count();
    return left > 0 ? static_cast<int>(left) : 0;
}

std::string describeEnd(int status) {
    if (WIFSIGNALED(status))
        return "ended by signal " + std::to_string(WTERMSIG(status));
    return "exit status " + std::to_string(WEXITSTATUS(status));
}

} // namespace

PeerProcess::PeerProcess()
    : m_child(-1), m_socket(-1), m_timeoutSeconds(0), m_output(), m_lineStart(0), m_lastFrameMs(-1), m_reason() {}

PeerProcess::~PeerProcess() {
    if (isRunning())
        finish();
}

// True until finish has reaped the child, even if it has already exited by itself.
bool PeerProcess::isRunning() const { return m_child > 0; }

PeerProcess::Clock::time_point PeerProcess::deadline() const {
    return Clock::now() + std::chrono::seconds(m_timeoutSeconds);
}

int PeerProcess::start(const std::string& program, const std::vector<std::string>& arguments, int timeoutSeconds) {
    if (isRunning())
        finish();
    m_output.clear();
    m_lineStart = 0;
    m_reason.clear();
    m_timeoutSeconds = timeoutSeconds;
    // A socket rather than pipes: writing to a child that has ended then fails instead of
    // raising SIGPIPE in this process.
    int ends[2];
    if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0) {
        m_reason = std::string("no socket to talk to it: ") + std::strerror(errno);
        return -1;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The copies made by dup2 lack close-on-exec, so the child keeps these three streams while the
    // original descriptors close at its exec.
    for (const int stream : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO})
        posix_spawn_file_actions_adddup2(&actions, ends[1], stream);
    std::vector<std::string> words{program};
    words.insert(words.end(), arguments.begin(), arguments.end());
    // argv points into the strings of words, so words must stay unchanged until the spawn has
    // returned.
    std::vector<char*> argv;
    for (std::string& word : words)
        argv.push_back(&word[0]);
    argv.push_back(nullptr);
    pid_t child = -1;
    const int error = posix_spawn(&child, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // With this copy left open, recv would never report the end of the stream after the child has
    // gone.
    close(ends[1]);
    if (error != 0) {
        close(ends[0]);
        m_reason = "cannot start " + program + ": " + std::strerror(error);
        return -1;
    }
    m_child = child;
    m_socket = ends[0];
    return 0;
}

bool PeerProcess::readSome(Clock::time_point until) {
    char buffer[4096];
    while (true) {
        const int wait = millisecondsUntil(until);
        if (wait == 0)
            return false;
        pollfd ready{m_socket, POLLIN, 0};
        const int events = poll(&ready, 1, wait);
        if (events < 0 && errno != EINTR)
            return false;
        // A timeout or an interrupted poll goes round again with the remaining time worked out
        // afresh, so signals cannot stretch the deadline.
        if (events <= 0)
            continue;
        const ssize_t got = recv(m_socket, buffer, sizeof buffer, 0);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            return false;
        m_output.append(buffer, static_cast<std::size_t>(got));
        return true;
    }
}

bool PeerProcess::readLine(Clock::time_point until, std::string& line) {
    while (true) {
        // A partial line stays in m_output for the next read to complete. With "drawn ms=1.5\nwa"
        // the newline is at 12, so m_lineStart becomes 13 and "wa" waits.
        const std::size_t end = m_output.find('\n', m_lineStart);
        if (end != std::string::npos) {
            line = m_output.substr(m_lineStart, end - m_lineStart);
            m_lineStart = end + 1;
            return true;
        }
        if (!readSome(until))
            return false;
    }
}

void PeerProcess::readToEnd(Clock::time_point until) {
    while (readSome(until)) {
    }
}

std::string PeerProcess::getLastLine() const {
    // Trailing line ends are skipped first, so "warning\nbad font\r\n" gives "bad font" and not an
    // empty line.
    const std::size_t end = m_output.find_last_not_of("\r\n");
    if (end == std::string::npos)
        return "no output";
    const std::size_t newline = m_output.rfind('\n', end);
    const std::size_t start = newline == std::string::npos ? 0 : newline + 1;
    return m_output.substr(start, end + 1 - start);
}

void PeerProcess::fail(const std::string& reason) {
    // The earliest reason is kept, as later failures tend to follow from it.
    if (m_reason.empty())
        m_reason = reason;
}

int PeerProcess::drawFrame() {
    // After a failure no more requests go out: a late answer to a timed-out request would be taken
    // for the next frame's.
    if (!isRunning() || !m_reason.empty()) {
        fail("not started");
        return -1;
    }
    static const char REQUEST[] = "frame\n";
    if (send(m_socket, REQUEST, sizeof REQUEST - 1, MSG_NOSIGNAL) != static_cast<ssize_t>(sizeof REQUEST - 1)) {
        fail("it stopped reading (" + getLastLine() + ")");
        return -1;
    }
    const Clock::time_point until = deadline();
    std::string line;
    while (readLine(until, line)) {
        // Whatever else the child prints (a library's warnings) goes by.
        if (line.compare(0, 5, "drawn") != 0)
            continue;
        // "drawn ms=4.125" has the key at 6, so the number is read from 9. An answer without the
        // key still counts as a frame, with -1 as its time.
        const std::size_t at = line.find("ms=");
        m_lastFrameMs = at == std::string::npos ? -1 : std::strtod(line.c_str() + at + 3, nullptr);
        return 0;
    }
    // readLine returns false for both causes; whether time is left tells them apart.
    fail(millisecondsUntil(until) == 0 ? "no frame within " + std::to_string(m_timeoutSeconds) + " s"
                                       : "it ended (" + getLastLine() + ")");
    return -1;
}

double PeerProcess::getLastFrameMs() const { return m_lastFrameMs; }

int PeerProcess::finish() {
    if (!isRunning()) {
        fail("not started");
        return -1;
    }
    // Closes only the sending direction: the child sees the end of its input while its remaining
    // output can still be read.
    shutdown(m_socket, SHUT_WR);
    const Clock::time_point until = deadline();
    // Reading comes before waiting because a child blocked on a full socket could not exit. Both
    // share one deadline.
    readToEnd(until);
    close(m_socket);
    m_socket = -1;
    int status = 0;
    bool ended = false;
    // waitpid has no timeout of its own, so it is polled every 5 ms.
    while (!ended) {
        const pid_t done = waitpid(m_child, &status, WNOHANG);
        ended = done == m_child || (done < 0 && errno != EINTR);
        if (!ended && millisecondsUntil(until) == 0)
            break;
        if (!ended)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    if (!ended) {
        // SIGKILL cannot be caught or ignored, so the blocking wait that follows can reap the
        // child.
        kill(m_child, SIGKILL);
        while (waitpid(m_child, &status, 0) < 0 && errno == EINTR) {
        }
        fail("still running after " + std::to_string(m_timeoutSeconds) + " s (" + getLastLine() + ")");
    } else if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        fail(describeEnd(status) + " (" + getLastLine() + ")");
    }
    m_child = -1;
    // A failure recorded by an earlier drawFrame gives -1 here even if the child exited with
    // status 0.
    return m_reason.empty() ? 0 : -1;
}

const std::string& PeerProcess::getOutput() const { return m_output; }
const std::string& PeerProcess::getReason() const { return m_reason; }

} // namespace bench
