/*
 * Points standard error at an unlinked temporary file while the terminal is in use, then points it
 * back and copies the file out. Both descriptors live in globals, -1 when nothing is held, so that
 * release can run from a signal handler.
 */
#include "backend/terminal/HeldErrorOutput.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace mv {

namespace {

// Read by signal handlers.
volatile int g_original = -1;
volatile int g_held = -1;

// st_rdev names the device itself, so two descriptors opened separately on one terminal still
// match.
bool isSameTerminal(int a, int b) {
    struct stat first {};
    struct stat second {};
    return isatty(a) && isatty(b) && fstat(a, &first) == 0 && fstat(b, &second) == 0 && first.st_rdev == second.st_rdev;
}

// A file nobody else can reach, gone from the directory as soon as it is made.
int anonymousFile() {
    const char* directory = std::getenv("TMPDIR");
    std::string pattern = std::string(directory && *directory ? directory : "/tmp") + "/morvane-stderr-XXXXXX";
    const int fd = mkstemp(&pattern[0]);
    if (fd >= 0)
        unlink(pattern.c_str());
    return fd;
}

} // namespace

void HeldErrorOutput::hold(int terminalFd) {
    if (g_held >= 0 || !isSameTerminal(STDERR_FILENO, terminalFd))
        return;
    const int held = anonymousFile();
    if (held < 0)
        return;
    // Text buffered before the hold goes to the terminal, not into the file.
    std::fflush(stderr);
    const int original = dup(STDERR_FILENO);
    if (original < 0 || dup2(held, STDERR_FILENO) < 0) {
        if (original >= 0)
            close(original);
        close(held);
        return;
    }
    g_original = original;
    g_held = held;
}

void HeldErrorOutput::release() {
    const int original = g_original;
    const int held = g_held;
    if (original < 0 || held < 0)
        return;
    // Cleared before the work, so that a handler calling release in the middle finds nothing held
    // and does not close the descriptors twice.
    g_original = -1;
    g_held = -1;
    dup2(original, STDERR_FILENO);
    close(original);
    // Writing left the offset, shared through dup2, at the end of the file.
    if (lseek(held, 0, SEEK_SET) == 0) {
        char buffer[4096];
        ssize_t got = 0;
        while ((got = read(held, buffer, sizeof buffer)) > 0 || (got < 0 && errno == EINTR)) {
            for (ssize_t done = 0; got > 0 && done < got;) {
                const ssize_t written = write(STDERR_FILENO, buffer + done, static_cast<std::size_t>(got - done));
                if (written < 0 && errno == EINTR)
                    continue;
                if (written <= 0)
                    break;
                done += written;
            }
        }
    }
    close(held);
}

} // namespace mv
