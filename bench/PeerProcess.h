#ifndef MORVANE_BENCH_PEERPROCESS_H
#define MORVANE_BENCH_PEERPROCESS_H

#include <chrono>
#include <string>
#include <vector>

#include <sys/types.h>

namespace bench {

// A peer benchmark program running as a child process, its standard input, output and error on
// one socket to this process. The child inherits this process's display and the cores it may use,
// so that both are measured alike. A peer started with --serve draws one frame for each line it
// reads and answers each with a line starting "drawn", so that its frames can be timed in turns
// with this process's own, and the ratio holds however the machine's load changes.
class PeerProcess {
public:
    PeerProcess();
    // Ends a child still running as finish does.
    ~PeerProcess();
    PeerProcess(const PeerProcess&) = delete;
    PeerProcess& operator=(const PeerProcess&) = delete;

    // Starts the program (a path) with the arguments. Each later wait for the child, a frame or
    // its end, lasts at most timeoutSeconds. 0, or -1 with getReason() set.
    int start(const std::string& program, const std::vector<std::string>& arguments, int timeoutSeconds);
    bool isRunning() const;

    // Asks a serving peer for one frame and waits for its answer; the peer's own time for it is
    // then getLastFrameMs(). -1 with getReason() set once the child has failed, ended or timed out.
    int drawFrame();
    double getLastFrameMs() const;

    // Closes the child's input, reads the rest of its output and waits for it to end, killing it
    // past the timeout. 0 when it exited with status 0; -1 with getReason() set otherwise.
    int finish();

    // Everything the child wrote, standard output and error as they came.
    const std::string& getOutput() const;
    // The last line of it, or "no output": most often why a child failed.
    std::string getLastLine() const;
    const std::string& getReason() const;

private:
    using Clock = std::chrono::steady_clock;

    Clock::time_point deadline() const;
    // The next whole line of the child's output, read as it comes; false at the child's end of
    // output or at the deadline.
    bool readLine(Clock::time_point until, std::string& line);
    // Reads until the child closes its end or the deadline passes.
    void readToEnd(Clock::time_point until);
    // Reads what is there within the deadline; false when nothing more will come.
    bool readSome(Clock::time_point until);
    void fail(const std::string& reason);

    pid_t m_child;
    int m_socket;
    int m_timeoutSeconds;
    std::string m_output;
    std::size_t m_lineStart;
    double m_lastFrameMs;
    std::string m_reason;
};

} // namespace bench

#endif
