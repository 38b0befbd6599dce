#include "program/FolderLock.h"

#include <cerrno>
#include <string>
#include <fcntl.h>
#include <sys/file.h>
#include <time.h>
#include <unistd.h>

namespace {

constexpr int POLL_MILLISECONDS = 5;

void sleepMilliseconds(int milliseconds) {
    struct timespec wait = {0, milliseconds * 1000000L};
    while (nanosleep(&wait, &wait) != 0 && errno == EINTR) {
    }
}

} // namespace

FolderLock::FolderLock(const std::string& folder, int waitMilliseconds) : m_fd(-1), m_held(false), m_error(0) {
    m_fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (m_fd < 0) {
        m_error = errno;
        return;
    }
    // Polled rather than blocking, so that a program that keeps the lock cannot hold the game up
    // for longer than the wait.
    for (int waited = 0;; waited += POLL_MILLISECONDS) {
        if (flock(m_fd, LOCK_EX | LOCK_NB) == 0) {
            m_held = true;
            return;
        }
        m_error = errno;
        if ((m_error != EWOULDBLOCK && m_error != EINTR) || waited >= waitMilliseconds)
            return;
        sleepMilliseconds(POLL_MILLISECONDS);
    }
}

FolderLock::~FolderLock() {
    // Closing the folder lets the lock go.
    if (m_fd >= 0)
        close(m_fd);
}
