#include "backend/terminal/TerminalRestore.h"

#include "backend/terminal/HeldErrorOutput.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <unistd.h>

namespace mv {

namespace {

constexpr std::size_t UNDO_CAPACITY = 256;

// Read by signal handlers: plain storage, written only while not armed.
int g_fd = -1;
pid_t g_owner = 0;
struct termios g_modes;
char g_undo[UNDO_CAPACITY];
std::size_t g_undoLength = 0;
volatile std::sig_atomic_t g_armed = 0;

constexpr int ENDING_SIGNALS[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};
constexpr std::size_t SIGNAL_COUNT = sizeof(ENDING_SIGNALS) / sizeof(ENDING_SIGNALS[0]);
struct sigaction g_replaced[SIGNAL_COUNT];
bool g_caught[SIGNAL_COUNT] = {};

void restoreAndEnd(int signalNumber) {
    const int savedErrno = errno;
    TerminalRestore::restoreNow();
    // The signal is blocked while its handler runs, so the raised one is delivered, with the
    // default action, as soon as this returns.
    std::signal(signalNumber, SIG_DFL);
    std::raise(signalNumber);
    errno = savedErrno;
}

} // namespace

void TerminalRestore::arm(int fd, const struct termios& modes, const char* undo, std::size_t length) {
    g_armed = 0;
    g_fd = fd;
    g_owner = getpid();
    g_modes = modes;
    g_undoLength = length < UNDO_CAPACITY ? length : UNDO_CAPACITY;
    std::memcpy(g_undo, undo, g_undoLength);
    g_armed = 1;
}

void TerminalRestore::disarm() { g_armed = 0; }

bool TerminalRestore::isArmed() { return g_armed != 0; }

void TerminalRestore::writeAll(int fd, const char* bytes, std::size_t length) {
    while (length > 0) {
        const ssize_t written = write(fd, bytes, length);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return;
        bytes += written;
        length -= static_cast<std::size_t>(written);
    }
}

void TerminalRestore::restoreNow() {
    if (!g_armed || getpid() != g_owner)
        return;
    g_armed = 0;
    writeAll(g_fd, g_undo, g_undoLength);
    // TCSAFLUSH drops the mouse reports still waiting, so that the shell does not read them.
    while (tcsetattr(g_fd, TCSAFLUSH, &g_modes) != 0 && errno == EINTR) {
    }
    HeldErrorOutput::release();
}

void TerminalRestore::catchSignals() {
    for (std::size_t i = 0; i < SIGNAL_COUNT; ++i) {
        if (g_caught[i])
            continue;
        struct sigaction current;
        if (sigaction(ENDING_SIGNALS[i], nullptr, &current) != 0)
            continue;
        if ((current.sa_flags & SA_SIGINFO) || current.sa_handler != SIG_DFL)
            continue;
        struct sigaction restoring;
        std::memset(&restoring, 0, sizeof restoring);
        restoring.sa_handler = restoreAndEnd;
        sigemptyset(&restoring.sa_mask);
        if (sigaction(ENDING_SIGNALS[i], &restoring, &g_replaced[i]) == 0)
            g_caught[i] = true;
    }
}

void TerminalRestore::releaseSignals() {
    for (std::size_t i = 0; i < SIGNAL_COUNT; ++i) {
        if (!g_caught[i])
            continue;
        g_caught[i] = false;
        struct sigaction current;
        if (sigaction(ENDING_SIGNALS[i], nullptr, &current) != 0)
            continue;
        if (!(current.sa_flags & SA_SIGINFO) && current.sa_handler == restoreAndEnd)
            sigaction(ENDING_SIGNALS[i], &g_replaced[i], nullptr);
    }
}

} // namespace mv
