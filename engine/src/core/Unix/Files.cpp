/*
 * Wraps POSIX calls for files and descriptors, reporting failure as -1 or false. Reads are retried
 * when a signal interrupts them but may return fewer bytes than asked, so callers that need the
 * whole must loop; writes loop here until everything is out. The path checks follow links and give
 * false when the path cannot be examined.
 */
#include <morvane/core/Platform.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include <fcntl.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace mv {

// With O_NONBLOCK, opening a FIFO put at the path after a check returns at once instead of waiting
// for a writer.
int Platform::openForReading(const char* path) { return open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY); }

int Platform::regularFileSize(int descriptor, std::uint64_t& size) {
    struct stat status {};
    // fstat looks at the open descriptor itself, so a path renamed since cannot change the answer.
    if (fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode) || status.st_size < 0)
        return -1;
    size = static_cast<std::uint64_t>(status.st_size);
    return 0;
}

bool Platform::isRegularFile(const char* path) {
    struct stat status {};
    return path && stat(path, &status) == 0 && S_ISREG(status.st_mode);
}

bool Platform::isFolder(const char* path) {
    struct stat status {};
    return path && stat(path, &status) == 0 && S_ISDIR(status.st_mode);
}

long long Platform::readFile(int descriptor, void* data, std::size_t size) {
    for (;;) {
        const ssize_t got = read(descriptor, data, size);
        if (got >= 0 || errno != EINTR)
            return got;
    }
}

long long Platform::readFileAt(int descriptor, void* data, std::size_t size, std::uint64_t offset) {
    for (;;) {
        const ssize_t got = pread(descriptor, data, size, static_cast<off_t>(offset));
        if (got >= 0 || errno != EINTR)
            return got;
    }
}

int Platform::writeFile(int descriptor, const void* data, std::size_t size) {
    const char* bytes = static_cast<const char*>(data);
    std::size_t done = 0;
    while (done < size) {
        const ssize_t wrote = write(descriptor, bytes + done, size - done);
        if (wrote < 0 && errno == EINTR)
            continue;
        // A zero return counts as failure too, or the loop could spin without progress.
        if (wrote <= 0)
            return -1;
        done += static_cast<std::size_t>(wrote);
    }
    return 0;
}

int Platform::closeFile(int descriptor) { return close(descriptor); }

// The path must end in XXXXXX, which is overwritten with the name chosen.
int Platform::createUniqueFile(char* path) { return mkostemp(path, O_CLOEXEC); }

int Platform::syncFile(int descriptor) { return fsync(descriptor); }

int Platform::replaceFile(const char* from, const char* to) { return std::rename(from, to); }

int Platform::removeFile(const char* path) { return unlink(path); }

// Only EBADF proves that the number is free.
bool Platform::isDescriptorOpen(int descriptor) { return fcntl(descriptor, F_GETFD) != -1 || errno != EBADF; }

int Platform::terminalSize(int& columns, int& rows) {
    struct winsize size {};
    if (!isatty(STDIN_FILENO) || ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) != 0)
        return -1;
    columns = size.ws_col;
    rows = size.ws_row;
    return 0;
}

int Platform::openMissingStandardDescriptors() {
    int result = 0;
    // Upwards, since open() takes the lowest free number: with 0 and 2 closed, 0 is filled first
    // and the next open gives 2.
    for (int descriptor = STDIN_FILENO; descriptor <= STDERR_FILENO; ++descriptor) {
        if (isDescriptorOpen(descriptor))
            continue;
        // Left open across exec, as standard descriptors are.
        const int opened = open("/dev/null", descriptor == STDIN_FILENO ? O_RDONLY : O_WRONLY);
        if (opened < 0) {
            result = -1;
            continue;
        }
        // The lowest free number is this one, unless a lower one is still closed too.
        if (opened != descriptor) {
            dup2(opened, descriptor);
            close(opened);
        }
    }
    return result;
}

} // namespace mv
