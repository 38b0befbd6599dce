#ifndef MORVANE_CORE_PATHOUT_H
#define MORVANE_CORE_PATHOUT_H

#include <cstddef>
#include <string>

namespace mv {

// Writes the path into the caller's buffer of `size` bytes, as the platform layer hands paths
// out: 0, or -1 with errno ENOENT for no path and ERANGE for one that does not fit.
int writePathOut(const std::string& path, char* into, std::size_t size);

} // namespace mv

#endif
