/*
 * Finds, creates, syncs and locks folders through POSIX and Linux calls. Folder lookups fill the
 * caller's buffer, mostly through writePathOut, and a lock is an open descriptor that lockFolder
 * returns and unlockFolder closes.
 */
#include <morvane/core/Platform.h>

#include "core/PathOut.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace mv {

bool Platform::isAbsolutePath(const char* path) { return path && path[0] == '/'; }

int Platform::programFolder(char* folder, std::size_t size) {
    std::error_code error;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    return writePathOut(error ? std::string() : program.parent_path().string(), folder, size);
}

int Platform::userDataFolder(char* folder, std::size_t size) {
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    const char* home = std::getenv("HOME");
    // A relative value is passed over like an unset one, so the result never depends on the
    // current folder.
    if (isAbsolutePath(dataHome))
        return writePathOut(dataHome, folder, size);
    if (isAbsolutePath(home))
        return writePathOut(std::string(home) + "/.local/share", folder, size);
    errno = ENOENT;
    return -1;
}

const char* Platform::userDataVariables() { return "XDG_DATA_HOME or HOME"; }

int Platform::currentFolder(char* folder, std::size_t size) { return getcwd(folder, size) ? 0 : -1; }

int Platform::changeFolder(const char* path) { return chdir(path); }

int Platform::createUniqueFolder(char* pattern) { return mkdtemp(pattern) ? 0 : -1; }

// Each missing folder of the path is private to the user, as the XDG rules ask.
int Platform::createFolders(const char* path) {
    const std::string folder = path;
    // Starting at 1 skips the root's slash: /a/b makes /a, then, with no slash left, the whole
    // path.
    for (std::size_t end = folder.find('/', 1);; end = folder.find('/', end + 1)) {
        const std::string part = folder.substr(0, end);
        if (mkdir(part.c_str(), 0700) != 0 && errno != EEXIST)
            return -1;
        if (end == std::string::npos)
            break;
    }
    // EEXIST may have meant a plain file, so the end result is checked.
    if (isFolder(folder.c_str()))
        return 0;
    errno = ENOTDIR;
    return -1;
}

void Platform::syncFolder(const char* folder) {
    const int directory = open(folder, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (directory >= 0) {
        fsync(directory);
        close(directory);
    }
}

int Platform::lockFolder(const char* folder) {
    const int descriptor = open(folder, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0)
        return -1;
    // LOCK_NB fails at once when another holder has the lock; on success the descriptor stays
    // open, because the lock lives with it.
    if (flock(descriptor, LOCK_EX | LOCK_NB) == 0)
        return descriptor;
    // close() may change errno, and the caller needs the reason flock gave.
    const int error = errno;
    close(descriptor);
    errno = error;
    return -1;
}

// Closing the folder lets the lock go.
void Platform::unlockFolder(int handle) {
    if (handle >= 0)
        close(handle);
}

} // namespace mv
