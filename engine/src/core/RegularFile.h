#ifndef MORVANE_CORE_REGULARFILE_H
#define MORVANE_CORE_REGULARFILE_H

#include <cstddef>
#include <string>
#include <vector>

namespace mv {

// Reads a whole regular file, links followed, into `bytes`. Anything else in its place (a
// directory, a FIFO, a device such as /dev/zero) is refused without blocking, and so is a file
// larger than `limit`, before any of it is read. Returns 0, or -1 with the reason in `why`.
int readRegularFile(const std::string& path, std::size_t limit, std::vector<char>& bytes, std::string& why);

} // namespace mv

#endif
