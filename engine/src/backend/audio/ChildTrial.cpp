#include "backend/audio/ChildTrial.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace mv {

namespace {

using Clock = std::chrono::steady_clock;

constexpr char PASSED = 'y';
constexpr char FAILED = 'n';

int millisecondsLeft(Clock::time_point deadline) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    return left > 0 ? static_cast<int>(left) : 0;
}

[[noreturn]] void runTrial(bool (*trial)(), int answerPipe, int timeoutMilliseconds) {
    const int devNull = open("/dev/null", O_WRONLY);
    if (devNull >= 0) {
        dup2(devNull, STDOUT_FILENO);
        dup2(devNull, STDERR_FILENO);
    }
    // Should the parent be gone before it can kill the child, the alarm still ends it; the
    // alarm's signal is made deadly here whatever the parent had done with it.
    signal(SIGALRM, SIG_DFL);
    sigset_t alarmOnly;
    sigemptyset(&alarmOnly);
    sigaddset(&alarmOnly, SIGALRM);
    sigprocmask(SIG_UNBLOCK, &alarmOnly, nullptr);
    alarm(static_cast<unsigned int>(timeoutMilliseconds / 1000 + 2));

    const char answer = trial() ? PASSED : FAILED;
    while (write(answerPipe, &answer, 1) < 0 && errno == EINTR) {
    }
    _exit(0);
}

// The child's one-byte answer, or false when none comes by the deadline.
bool readAnswer(int answerPipe, Clock::time_point deadline) {
    for (;;) {
        pollfd ready{answerPipe, POLLIN, 0};
        const int polled = poll(&ready, 1, millisecondsLeft(deadline));
        if (polled < 0 && errno == EINTR)
            continue;
        if (polled <= 0)
            return false;
        char answer = FAILED;
        const ssize_t got = read(answerPipe, &answer, 1);
        if (got < 0 && errno == EINTR)
            continue;
        return got == 1 && answer == PASSED;
    }
}

// Polls rather than blocks: with SIGCHLD ignored a blocking wait could last as long as any
// other child of the process.
bool reaped(pid_t child, Clock::time_point deadline) {
    for (;;) {
        const pid_t done = waitpid(child, nullptr, WNOHANG);
        // ECHILD: the kernel has reaped it already, as it does when SIGCHLD is ignored.
        if (done == child || (done < 0 && errno != EINTR))
            return true;
        if (Clock::now() >= deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

} // namespace

bool trialPassesInChild(bool (*trial)(), int timeoutMilliseconds) {
    int answerPipe[2];
    if (pipe2(answerPipe, O_CLOEXEC) != 0)
        return false;
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(timeoutMilliseconds);
    const pid_t child = fork();
    if (child == 0) {
        close(answerPipe[0]);
        runTrial(trial, answerPipe[1], timeoutMilliseconds);
    }
    close(answerPipe[1]);
    if (child < 0) {
        close(answerPipe[0]);
        return false;
    }
    const bool passed = readAnswer(answerPipe[0], deadline);
    close(answerPipe[0]);
    if (!reaped(child, deadline)) {
        kill(child, SIGKILL);
        // A killed process is gone within moments; the wait stays bounded even if it is not.
        reaped(child, Clock::now() + std::chrono::seconds(1));
    }
    return passed;
}

} // namespace mv
