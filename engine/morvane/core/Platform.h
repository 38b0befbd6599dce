#ifndef MORVANE_CORE_PLATFORM_H
#define MORVANE_CORE_PLATFORM_H

#include <cstddef>
#include <cstdint>

namespace mv {

// What the engine, its testing kit and games need of the operating system, behind one set of
// calls: files, signals, the environment, threads and folders. Each system has its own folder of
// sources (Unix, Win32) and only those call the system directly. Files are descriptors read and
// written in binary; paths are UTF-8. A failure is -1 with errno set, for the caller to log; a
// path asked for is written into the caller's buffer of `size` bytes, -1 when it does not fit.
class Platform {
public:
    // Files. Opened for reading without blocking on a pipe or device and without becoming the
    // controlling terminal, closed across exec, never translating line ends.
    static int openForReading(const char* path);
    // The size of an open regular file; -1 for anything else (a folder, a pipe, a device).
    static int regularFileSize(int descriptor, std::uint64_t& size);
    static bool isRegularFile(const char* path);
    static bool isFolder(const char* path);
    // The bytes read, 0 at the end, -1 on failure; interrupted reads are resumed.
    static long long readFile(int descriptor, void* data, std::size_t size);
    // Reads at an offset without moving the file's position.
    static long long readFileAt(int descriptor, void* data, std::size_t size, std::uint64_t offset);
    // Writes everything, resuming interrupted writes: 0 or -1.
    static int writeFile(int descriptor, const void* data, std::size_t size);
    static int closeFile(int descriptor);
    // Creates a new file only this user may read, named by `path` with its last six characters
    // (XXXXXX) replaced; the descriptor is open for writing.
    static int createUniqueFile(char* path);
    // The file's data and size on the disk: 0 or -1.
    static int syncFile(int descriptor);
    // Puts `from` in place of `to` in one step, replacing a file that is there.
    static int replaceFile(const char* from, const char* to);
    static int removeFile(const char* path);
    // Whether the descriptor number is open (stdin, stdout and stderr may not be).
    static bool isDescriptorOpen(int descriptor);
    // The columns and rows of the terminal the program reads and writes: 0, or -1 when standard
    // input is not a terminal or its size cannot be told.
    static int terminalSize(int& columns, int& rows);
    // Opens the null device on each of stdin, stdout and stderr that is closed: 0, or -1 when one
    // could not be.
    static int openMissingStandardDescriptors();

    // Signals. `handler` is called with the signal's number on an interrupt (Ctrl-C), a
    // termination request or a hang-up, once for each (the default comes back after it), where
    // no handler of the program's own is set.
    static void catchStopSignals(void (*handler)(int));
    // The signal's name, such as "SIGTERM"; "signal" for another.
    static const char* stopSignalName(int signalNumber);
    // Lets a write past a file size limit fail instead of ending the process, unless the
    // program handles that signal itself.
    static void surviveFileSizeLimit();

    // The environment. Sets the variable; with `replace` false, one that is set is left alone.
    static int setEnvironment(const char* name, const char* value, bool replace);
    static int unsetEnvironment(const char* name);

    // Threads: how many cores this process may run on, at least 1.
    static int usableCores();
    // Sleeps the calling thread, resuming interrupted sleeps.
    static void sleepMilliseconds(int milliseconds);

    // Folders.
    static bool isAbsolutePath(const char* path);
    // The folder the running program's file is in.
    static int programFolder(char* folder, std::size_t size);
    // Where a program keeps its user's data: XDG_DATA_HOME or ~/.local/share on Unix, %APPDATA%
    // on Windows; -1 when the environment names none as an absolute path.
    static int userDataFolder(char* folder, std::size_t size);
    // The variables that folder comes from, for a message that there is none: "XDG_DATA_HOME or
    // HOME", "APPDATA".
    static const char* userDataVariables();
    static int currentFolder(char* folder, std::size_t size);
    static int changeFolder(const char* path);
    // Makes a new folder only this user may enter, named by `pattern` with its last six
    // characters (XXXXXX) replaced: 0, or -1.
    static int createUniqueFolder(char* pattern);
    // Makes the folder and each missing one above it, private to the user.
    static int createFolders(const char* folder);
    // Makes a finished rename inside the folder last across a crash; where the system keeps
    // renames without it, does nothing.
    static void syncFolder(const char* folder);
    // An exclusive advisory lock on a folder, taken without waiting: a handle of 0 or more, or
    // -1 with errno EWOULDBLOCK while another holds it.
    static int lockFolder(const char* folder);
    static void unlockFolder(int handle);
};

} // namespace mv

#endif
