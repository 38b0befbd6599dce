#include "core/RegularFile.h"

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace mv {

int openRegularFile(const char* path, std::uint64_t& size) {
    struct stat status {};
    if (!path || stat(path, &status) != 0 || !S_ISREG(status.st_mode))
        return -1;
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

int readRegularFile(const char* path, std::size_t limit, std::vector<char>& bytes) {
    bytes.clear();
    std::uint64_t size = 0;
    const int descriptor = openRegularFile(path, size);
    if (descriptor < 0)
        return -1;
    if (size > limit) {
        close(descriptor);
        return -1;
    }
    bytes.resize(static_cast<std::size_t>(size));
    // A file that grows while it is read is taken as far as its size said; one that shrinks, as
    // far as it goes.
    std::size_t filled = 0;
    bool failed = false;
    while (filled < bytes.size() && !failed) {
        const ssize_t got = read(descriptor, bytes.data() + filled, bytes.size() - filled);
        if (got > 0)
            filled += static_cast<std::size_t>(got);
        else if (got == 0)
            break;
        else
            failed = errno != EINTR;
    }
    close(descriptor);
    bytes.resize(failed ? 0 : filled);
    return failed ? -1 : 0;
}

} // namespace mv
