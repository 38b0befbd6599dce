/*
 * Keeps a copy of the terminal's modes and undo bytes in globals, where a signal handler can reach
 * them without allocating. arm fills the copy, and until then a restore does nothing. catchSignals
 * puts handlers on signals still at their default action, and releaseSignals puts back what they
 * replaced. An ending signal restores the terminal and then ends the process; a stop restores it
 * too but leaves the copy armed, and g_continued tells the program through takeContinued that it
 * has run again since.
 */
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
// A forked child inherits these globals; comparing its process id with this one keeps it from
// resetting the parent's terminal.
pid_t g_owner = 0;
struct termios g_modes;
char g_undo[UNDO_CAPACITY];
std::size_t g_undoLength = 0;
volatile std::sig_atomic_t g_armed = 0;

constexpr int FIXED_ENDING_SIGNALS[] = {
    SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGTRAP, SIGSYS, SIGUSR1,
    SIGUSR2, SIGALRM, SIGVTALRM, SIGPROF, SIGXCPU, SIGXFSZ, SIGPIPE,
#ifdef SIGIO
    SIGIO,
#endif
#ifdef SIGPWR
    SIGPWR,
#endif
#ifdef SIGSTKFLT
    SIGSTKFLT,
#endif
};

// Indexed by signal number.
struct sigaction g_replaced[NSIG];
// Marks the signals whose entry in g_replaced is valid, so that only those are put back.
bool g_caught[NSIG] = {};
volatile std::sig_atomic_t g_continued = 0;

// Raising the signal again, instead of calling exit, lets the parent see that the process died of
// that signal.
void restoreAndEnd(int signalNumber) {
    const int savedErrno = errno;
    TerminalRestore::restoreNow();
    // The signal is blocked while its handler runs, so the raised one is delivered, with the
    // default action, as soon as this returns.
    std::signal(signalNumber, SIG_DFL);
    std::raise(signalNumber);
    errno = savedErrno;
}

void giveBack() {
    if (!g_armed || getpid() != g_owner)
        return;
    TerminalRestore::writeAll(g_fd, g_undo, g_undoLength);
    // TCSAFLUSH drops the mouse reports still waiting, so that the shell does not read them.
    while (tcsetattr(g_fd, TCSAFLUSH, &g_modes) != 0 && errno == EINTR) {
    }
}

// No flags are set, so a system call the handler interrupts may fail with EINTR, and the signal
// stays blocked while its handler runs.
void install(int signalNumber, void (*handler)(int)) {
    struct sigaction handling;
    std::memset(&handling, 0, sizeof handling);
    handling.sa_handler = handler;
    sigemptyset(&handling.sa_mask);
    if (sigaction(signalNumber, &handling, &g_replaced[signalNumber]) == 0)
        g_caught[signalNumber] = true;
}

// The shell gets the terminal as it lent it; the process then stops as it would have without this
// handler, and goes on from here when continued.
void giveBackAndStop(int signalNumber) {
    const int savedErrno = errno;
    giveBack();
    struct sigaction handling;
    // Remembers this handler, so that it can be put back after the stop and catch the next one.
    sigaction(signalNumber, nullptr, &handling);
    std::signal(signalNumber, SIG_DFL);
    sigset_t stop;
    sigemptyset(&stop);
    sigaddset(&stop, signalNumber);
    // The signal is blocked inside its own handler. Without this the raise would stay pending, the
    // handler would be put back first, and the process would not stop here.
    sigprocmask(SIG_UNBLOCK, &stop, nullptr);
    std::raise(signalNumber);
    sigaction(signalNumber, &handling, nullptr);
    g_continued = 1;
    errno = savedErrno;
}

void noteContinued(int) { g_continued = 1; }

// With SA_SIGINFO set the handler is stored in sa_sigaction, so sa_handler must not be compared.
bool isUntouched(int signalNumber) {
    struct sigaction current;
    if (sigaction(signalNumber, nullptr, &current) != 0)
        return false;
    return !(current.sa_flags & SA_SIGINFO) && current.sa_handler == SIG_DFL;
}

bool isOurs(int signalNumber, void (*handler)(int)) {
    struct sigaction current;
    if (sigaction(signalNumber, nullptr, &current) != 0)
        return false;
    return !(current.sa_flags & SA_SIGINFO) && current.sa_handler == handler;
}

} // namespace

void TerminalRestore::arm(int fd, const struct termios& modes, const char* undo, std::size_t length) {
    // Cleared before the copy and set after it, so that a handler arriving in between finds
    // nothing armed. Undo bytes beyond UNDO_CAPACITY are not kept, so the sequence has to fit in
    // 256 bytes.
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

// Continues after a partial write: if 10 of 30 bytes go out, the next call sends the other 20. An
// interrupted write is retried, while any other failure ends the loop silently, so a terminal that
// is gone cannot hold up the exit.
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
    // giveBack makes the same check, but a child process must also skip the two steps after it.
    // Disarming makes a second call do nothing until arm is called again.
    if (!g_armed || getpid() != g_owner)
        return;
    giveBack();
    g_armed = 0;
    HeldErrorOutput::release();
}

bool TerminalRestore::endsTheProgram(int signalNumber) {
    for (const int ending : FIXED_ENDING_SIGNALS)
        if (ending == signalNumber)
            return true;
    // The real-time signals also end a process by default. They are compared here because SIGRTMIN
    // and SIGRTMAX need not be compile-time constants.
    return signalNumber >= SIGRTMIN && signalNumber <= SIGRTMAX;
}

void TerminalRestore::catchSignals() {
    for (int signalNumber = 1; signalNumber < NSIG; ++signalNumber) {
        // A signal the program handles or ignores is left alone, such as SIGHUP ignored under
        // nohup. Skipping those already caught makes a repeated call harmless to the saved
        // actions.
        if (g_caught[signalNumber] || !isUntouched(signalNumber))
            continue;
        if (endsTheProgram(signalNumber))
            install(signalNumber, restoreAndEnd);
        else if (signalNumber == SIGTSTP)
            install(signalNumber, giveBackAndStop);
        else if (signalNumber == SIGCONT)
            install(signalNumber, noteContinued);
    }
}

void TerminalRestore::releaseSignals() {
    for (int signalNumber = 1; signalNumber < NSIG; ++signalNumber) {
        if (!g_caught[signalNumber])
            continue;
        g_caught[signalNumber] = false;
        void (*handler)(int) = signalNumber == SIGTSTP ? giveBackAndStop : signalNumber == SIGCONT ? noteContinued : restoreAndEnd;
        // If other code has installed its own handler since, that one stays.
        if (isOurs(signalNumber, handler))
            sigaction(signalNumber, &g_replaced[signalNumber], nullptr);
    }
}

bool TerminalRestore::catchesStops() { return isOurs(SIGTSTP, giveBackAndStop); }

// Clears the flag as it reports it, so several continuations between two calls count as one.
bool TerminalRestore::takeContinued() {
    if (!g_continued)
        return false;
    g_continued = 0;
    return true;
}

} // namespace mv
