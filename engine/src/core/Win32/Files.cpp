/*
 * Implements file and descriptor calls with the C runtime, going to the Win32 API for replacing
 * files and measuring the console. UTF-8 paths from callers pass through widened before they reach
 * a wide call. Reads and writes are capped per call, so readFile may return less than asked and
 * callers must loop, while writeFile loops itself. Failure is -1 or false.
 */
#include <morvane/core/Platform.h>

#include <cerrno>
#include <cstdio>
#include <string>

#include <fcntl.h>
#include <io.h>
#include <share.h>
#include <sys/stat.h>
#include <windows.h>

#include "core/Win32/UniqueName.h"
#include "core/Win32/WideText.h"

namespace mv {

// Binary, so that no byte of a font or a sound is taken for a line end or the end of the file.
int Platform::openForReading(const char* path) {
    int descriptor = -1;
    // _wsopen_s returns an error code and delivers the descriptor through its argument;
    // _O_NOINHERIT keeps child processes from getting it.
    return _wsopen_s(&descriptor, widened(path).c_str(), _O_RDONLY | _O_BINARY | _O_NOINHERIT, _SH_DENYNO, 0) == 0
               ? descriptor
               : -1;
}

int Platform::regularFileSize(int descriptor, std::uint64_t& size) {
    struct _stat64 status {};
    if (_fstat64(descriptor, &status) != 0 || !(status.st_mode & _S_IFREG) || status.st_size < 0)
        return -1;
    size = static_cast<std::uint64_t>(status.st_size);
    return 0;
}

bool Platform::isRegularFile(const char* path) {
    struct _stat64 status {};
    return path && _wstat64(widened(path).c_str(), &status) == 0 && (status.st_mode & _S_IFREG);
}

bool Platform::isFolder(const char* path) {
    struct _stat64 status {};
    return path && _wstat64(widened(path).c_str(), &status) == 0 && (status.st_mode & _S_IFDIR);
}

long long Platform::readFile(int descriptor, void* data, std::size_t size) {
    // _read takes an unsigned count but returns an int, so one call is held to 1 GiB, which an int
    // can carry.
    const unsigned int count = size > 0x40000000u ? 0x40000000u : static_cast<unsigned int>(size);
    return _read(descriptor, data, count);
}

// ReadFile at an offset moves a synchronous handle's position too, so the position is put back.
long long Platform::readFileAt(int descriptor, void* data, std::size_t size, std::uint64_t offset) {
    // The position moves during the call, so other uses of the descriptor must not overlap it.
    const long long position = _lseeki64(descriptor, 0, SEEK_CUR);
    if (position < 0 || _lseeki64(descriptor, static_cast<long long>(offset), SEEK_SET) < 0)
        return -1;
    const long long got = readFile(descriptor, data, size);
    // Seeking back may change errno, so the value the read left is kept and restored.
    const int error = errno;
    if (_lseeki64(descriptor, position, SEEK_SET) < 0)
        return -1;
    errno = error;
    return got;
}

int Platform::writeFile(int descriptor, const void* data, std::size_t size) {
    const char* bytes = static_cast<const char*>(data);
    std::size_t done = 0;
    while (done < size) {
        const std::size_t left = size - done;
        // A 3 GiB buffer goes out in at least three calls, 1 GiB at most in each.
        const int wrote = _write(descriptor, bytes + done, left > 0x40000000u ? 0x40000000u : static_cast<unsigned>(left));
        if (wrote <= 0)
            return -1;
        done += static_cast<std::size_t>(wrote);
    }
    return 0;
}

int Platform::closeFile(int descriptor) { return _close(descriptor); }

int Platform::createUniqueFile(char* path) {
    const std::string pattern = path;
    for (int attempt = 0; attempt < 100; ++attempt) {
        // Each attempt starts from the pattern again, since fillUniqueName overwrites its XXXXXX.
        std::string name = pattern;
        if (fillUniqueName(name) != 0)
            return -1;
        int descriptor = -1;
        // _O_EXCL makes a taken name fail with EEXIST, which leads to another try.
        if (_wsopen_s(&descriptor, widened(name.c_str()).c_str(), _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY | _O_NOINHERIT,
                      _SH_DENYNO, _S_IREAD | _S_IWRITE) == 0) {
            // The name keeps the pattern's length, so the terminator in path stays in place; path
            // is untouched until a file exists.
            name.copy(path, name.size());
            return descriptor;
        }
        if (errno != EEXIST)
            return -1;
    }
    errno = EEXIST;
    return -1;
}

int Platform::syncFile(int descriptor) { return _commit(descriptor); }

// MoveFileEx replaces a file that is there, which rename() refuses to on Windows.
int Platform::replaceFile(const char* from, const char* to) {
    if (MoveFileExW(widened(from).c_str(), widened(to).c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        return 0;
    errno = GetLastError() == ERROR_ACCESS_DENIED ? EACCES : EIO;
    return -1;
}

int Platform::removeFile(const char* path) { return _wunlink(widened(path).c_str()); }

bool Platform::isDescriptorOpen(int descriptor) { return _get_osfhandle(descriptor) != -1; }

int Platform::terminalSize(int& columns, int& rows) {
    CONSOLE_SCREEN_BUFFER_INFO screen {};
    if (!_isatty(0) || !GetConsoleScreenBufferInfo(GetStdHandle(STD_OUTPUT_HANDLE), &screen))
        return -1;
    // The window's edges are inclusive: Left 0 and Right 119 make 120 columns.
    columns = screen.srWindow.Right - screen.srWindow.Left + 1;
    rows = screen.srWindow.Bottom - screen.srWindow.Top + 1;
    return 0;
}

int Platform::openMissingStandardDescriptors() {
    int result = 0;
    // Upwards, so that a lower closed number is filled before _sopen_s picks the lowest free one
    // for the next.
    for (int descriptor = 0; descriptor <= 2; ++descriptor) {
        if (isDescriptorOpen(descriptor))
            continue;
        int opened = -1;
        if (_sopen_s(&opened, "NUL", descriptor == 0 ? _O_RDONLY : _O_WRONLY, _SH_DENYNO, 0) != 0) {
            result = -1;
            continue;
        }
        if (opened != descriptor) {
            _dup2(opened, descriptor);
            _close(opened);
        }
    }
    return result;
}

} // namespace mv
