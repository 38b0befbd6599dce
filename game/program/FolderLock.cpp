#include "program/FolderLock.h"

#include <morvane/core/Platform.h>

#include <cerrno>
#include <string>

namespace {

constexpr int POLL_MILLISECONDS = 5;

} // namespace

FolderLock::FolderLock(const std::string& folder, int waitMilliseconds) : m_fd(-1), m_held(false), m_error(0) {
    // Polled rather than blocking, so that a program that keeps the lock cannot hold the game up
    // for longer than the wait.
    for (int waited = 0;; waited += POLL_MILLISECONDS) {
        m_fd = mv::Platform::lockFolder(folder.c_str());
        if (m_fd >= 0) {
            m_held = true;
            return;
        }
        m_error = errno;
        if ((m_error != EWOULDBLOCK && m_error != EINTR) || waited >= waitMilliseconds)
            return;
        mv::Platform::sleepMilliseconds(POLL_MILLISECONDS);
    }
}

FolderLock::~FolderLock() { mv::Platform::unlockFolder(m_fd); }
