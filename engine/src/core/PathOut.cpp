/*
 * Copies a path and its NUL into the caller's buffer, which stays untouched on failure.
 */
#include "core/PathOut.h"

#include <cerrno>
#include <cstring>

namespace mv {

int writePathOut(const std::string& path, char* into, std::size_t size) {
    // A path of exactly size characters is refused too, as its NUL would not fit.
    if (path.empty() || path.size() >= size) {
        errno = path.empty() ? ENOENT : ERANGE;
        return -1;
    }
    std::memcpy(into, path.c_str(), path.size() + 1);
    return 0;
}

} // namespace mv
