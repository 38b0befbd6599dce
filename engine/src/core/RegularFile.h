#ifndef MORVANE_CORE_REGULARFILE_H
#define MORVANE_CORE_REGULARFILE_H

#include <cstddef>
#include <cstdint>
#include <vector>

namespace mv {

// Opens a file for reading only when it is a regular file once its links are followed. A FIFO,
// a directory or a device is refused without being opened, so nothing waits for a writer, reads
// without end or wakes a device; the check is made again on the open descriptor, so a file
// swapped in meanwhile is refused too. A close-on-exec descriptor with the file's size, or -1.
int openRegularFile(const char* path, std::uint64_t& size);

// The whole of a regular file no larger than `limit`, read as openRegularFile opens it; a larger
// file is refused before any of it is read. 0, or -1 with `bytes` empty.
int readRegularFile(const char* path, std::size_t limit, std::vector<char>& bytes);

} // namespace mv

#endif
