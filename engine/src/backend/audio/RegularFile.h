#ifndef MORVANE_BACKEND_AUDIO_REGULARFILE_H
#define MORVANE_BACKEND_AUDIO_REGULARFILE_H

#include <cstdint>

namespace mv {

// Opens a file for reading only when it is a regular file once its links are followed. A FIFO,
// a directory or a device is refused without being opened, so nothing waits for a writer, reads
// without end or wakes a device; the check is made again on the open descriptor, so a file
// swapped in meanwhile is refused too. A close-on-exec descriptor with the file's size, or -1.
int openRegularFile(const char* path, std::uint64_t& size);

} // namespace mv

#endif
