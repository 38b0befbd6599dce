#include "core/RegularFile.h"

#include <morvane/core/Platform.h>

namespace mv {

int openRegularFile(const char* path, std::uint64_t& size) {
    if (!Platform::isRegularFile(path))
        return -1;
    const int descriptor = Platform::openForReading(path);
    if (descriptor < 0)
        return -1;
    if (Platform::regularFileSize(descriptor, size) != 0) {
        Platform::closeFile(descriptor);
        return -1;
    }
    return descriptor;
}

int readRegularFile(const char* path, std::size_t limit, std::vector<char>& bytes) {
    bytes.clear();
    std::uint64_t size = 0;
    const int descriptor = openRegularFile(path, size);
    if (descriptor < 0)
        return -1;
    if (size > limit) {
        Platform::closeFile(descriptor);
        return -1;
    }
    bytes.resize(static_cast<std::size_t>(size));
    // A file that grows while it is read is taken as far as its size said; one that shrinks, as
    // far as it goes.
    std::size_t filled = 0;
    bool failed = false;
    while (filled < bytes.size() && !failed) {
        const long long got = Platform::readFile(descriptor, bytes.data() + filled, bytes.size() - filled);
        if (got > 0)
            filled += static_cast<std::size_t>(got);
        else if (got == 0)
            break;
        else
            failed = true;
    }
    Platform::closeFile(descriptor);
    bytes.resize(failed ? 0 : filled);
    return failed ? -1 : 0;
}

} // namespace mv
