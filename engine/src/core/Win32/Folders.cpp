#include <morvane/core/Platform.h>

#include "core/PathOut.h"

#include "core/Win32/UniqueName.h"
#include "core/Win32/WideText.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>

#include <direct.h>
#include <io.h>
#include <windows.h>

namespace mv {

namespace {

bool isSeparator(char c) { return c == '/' || c == '\\'; }

} // namespace

// A drive's root (C:\ or C:/) or a network share (\\server\share).
bool Platform::isAbsolutePath(const char* path) {
    if (!path)
        return false;
    if (isSeparator(path[0]) && isSeparator(path[1]))
        return true;
    return ((path[0] >= 'A' && path[0] <= 'Z') || (path[0] >= 'a' && path[0] <= 'z')) && path[1] == ':' &&
           isSeparator(path[2]);
}

int Platform::programFolder(char* folder, std::size_t size) {
    std::wstring path(32768, L'\0');
    const DWORD length = GetModuleFileNameW(nullptr, &path[0], static_cast<DWORD>(path.size()));
    if (length == 0 || length >= path.size())
        return writePathOut(std::string(), folder, size);
    path.resize(length);
    const std::size_t slash = path.find_last_of(L"\\/");
    return writePathOut(slash == std::wstring::npos ? std::string() : narrowed(path.substr(0, slash).c_str()), folder, size);
}

int Platform::userDataFolder(char* folder, std::size_t size) {
    const std::string appData = narrowed(_wgetenv(L"APPDATA"));
    return writePathOut(isAbsolutePath(appData.c_str()) ? appData : std::string(), folder, size);
}

const char* Platform::userDataVariables() { return "APPDATA"; }

int Platform::currentFolder(char* folder, std::size_t size) {
    wchar_t* wide = _wgetcwd(nullptr, 0);
    const std::string text = narrowed(wide);
    std::free(wide);
    return writePathOut(text, folder, size);
}

int Platform::changeFolder(const char* path) { return _wchdir(widened(path).c_str()); }

int Platform::createUniqueFolder(char* pattern) {
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string name = pattern;
        if (fillUniqueName(name) != 0)
            return -1;
        if (_wmkdir(widened(name.c_str()).c_str()) == 0) {
            name.copy(pattern, name.size());
            return 0;
        }
        if (errno != EEXIST)
            return -1;
    }
    errno = EEXIST;
    return -1;
}

int Platform::createFolders(const char* path) {
    const std::string folder = path;
    // Past the drive or the share, which are there or not, each part is made if missing.
    std::size_t start = 1;
    if (folder.size() > 2 && folder[1] == ':')
        start = 3;
    // A folder above that exists may still refuse a new folder in it (C:\Users, say): that says
    // nothing yet; the folder asked for either is there at the end or is not.
    int failure = 0;
    for (std::size_t end = folder.find_first_of("/\\", start);; end = folder.find_first_of("/\\", end + 1)) {
        const std::string part = folder.substr(0, end);
        failure = 0;
        if (!part.empty() && _wmkdir(widened(part.c_str()).c_str()) != 0 && errno != EEXIST) {
            if (errno != EACCES)
                return -1;
            failure = EACCES;
        }
        if (end == std::string::npos)
            break;
    }
    if (isFolder(folder.c_str()))
        return 0;
    errno = failure ? failure : ENOTDIR;
    return -1;
}

// NTFS keeps a finished MoveFileEx with MOVEFILE_WRITE_THROUGH on its own.
void Platform::syncFolder(const char*) {}

// A lock file inside the folder, held open without sharing and deleted when the last holder
// closes it.
int Platform::lockFolder(const char* folder) {
    const std::wstring path = widened((std::string(folder) + "\\.lock").c_str());
    const HANDLE handle = CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_ALWAYS,
                                      FILE_ATTRIBUTE_HIDDEN | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        const DWORD error = GetLastError();
        errno = error == ERROR_SHARING_VIOLATION ? EWOULDBLOCK : (error == ERROR_PATH_NOT_FOUND ? ENOENT : EACCES);
        return -1;
    }
    const int descriptor = _open_osfhandle(reinterpret_cast<intptr_t>(handle), 0);
    if (descriptor < 0)
        CloseHandle(handle);
    return descriptor;
}

void Platform::unlockFolder(int handle) {
    if (handle >= 0)
        _close(handle);
}

} // namespace mv
