#ifndef SHARKGAME_FOLDERLOCK_H
#define SHARKGAME_FOLDERLOCK_H

#include <string>

// An exclusive lock on a folder (flock; a lock file on Windows), held from construction to destruction, so that programs
// that change the folder's files take turns. A file replaced by renaming can be locked only
// through its folder: each replacement is a new file, and a lock on the old one would be lost.
// An advisory lock: it binds only those that take it too.
class FolderLock {
public:
    // Waits up to the time for the lock; after that, or when the folder cannot be opened, goes
    // on without it.
    FolderLock(const std::string& folder, int waitMilliseconds);
    ~FolderLock();

    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    bool isHeld() const { return m_held; }
    // The errno of a lock not held; 0 when it is.
    int getError() const { return m_error; }

private:
    int m_fd;
    bool m_held;
    int m_error;
};

#endif
