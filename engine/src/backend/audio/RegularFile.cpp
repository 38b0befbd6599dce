/*
 * Tests the path with stat, opens it and tests the descriptor with fstat, so size is written only
 * on success.
 */
#include "backend/audio/RegularFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace mv {

int openRegularFile(const char* path, std::uint64_t& size) {
    struct stat status {};
    if (!path || stat(path, &status) != 0 || !S_ISREG(status.st_mode))
        return -1;
    // O_NONBLOCK keeps this from waiting if a FIFO took the path after stat.
    const int descriptor = open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (descriptor < 0)
        return -1;
    if (fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode) || status.st_size < 0) {
        close(descriptor);
        return -1;
    }
    size = static_cast<std::uint64_t>(status.st_size);
    return descriptor;
}

} // namespace mv
