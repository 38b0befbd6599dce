/*
 * Chooses the prefix put before the game's file names. findGameDataDirectory gathers the
 * candidates from the option, the environment, the program's folder and compile-time paths, and
 * findDataDirectory tries them in order. An empty candidate means there is none, while an empty
 * result means the working directory.
 */
#include "program/DataDirectory.h"

#include <morvane/core/Platform.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace fs = std::filesystem;

namespace {

// Makes a prefix that file names can be appended to directly: "data" becomes "data/", and "./" is
// normalized to "." and becomes empty.
std::string asPrefix(const fs::path& directory) {
    std::string text = directory.lexically_normal().generic_string();
    if (text.empty() || text == ".")
        return std::string();
    if (text.back() != '/')
        text += '/';
    return text;
}

std::string programDirectory() {
    char folder[4096];
    // A failure gives an empty string, which makes findDataDirectory skip the installed place.
    return mv::Platform::programFolder(folder, sizeof folder) == 0 ? std::string(folder) : std::string();
}

} // namespace

bool holdsGameFiles(const std::string& directory) {
    // With an error code passed in, a failed check counts as false instead of throwing.
    std::error_code error;
    return fs::is_directory(fs::path(directory.empty() ? "." : directory) / "sprites-simple", error);
}

std::string findDataDirectory(const std::string& override, const std::string& programDirectory,
                              const std::string& installedRelative, const std::string& sourceDirectory) {
    if (!override.empty())
        return asPrefix(override);
    if (holdsGameFiles(""))
        return std::string();
    if (!programDirectory.empty() && !installedRelative.empty()) {
        const fs::path installed = fs::path(programDirectory) / installedRelative;
        if (holdsGameFiles(installed.string()))
            return asPrefix(installed);
    }
    if (!sourceDirectory.empty() && holdsGameFiles(sourceDirectory))
        return asPrefix(sourceDirectory);
    return std::string();
}

std::string findGameDataDirectory(const std::string& option) {
    std::string override = option;
    if (override.empty()) {
        const char* variable = std::getenv(DATA_DIR_VARIABLE);
        // getenv returns null for an unset variable, and a std::string must not be assigned from
        // null.
        override = variable ? variable : "";
    }
#ifdef SHARKTANK_INSTALLED_DATA_DIR
    const std::string installed = SHARKTANK_INSTALLED_DATA_DIR;
#else
    const std::string installed;
#endif
#ifdef SHARKTANK_SOURCE_DATA_DIR
    const std::string source = SHARKTANK_SOURCE_DATA_DIR;
#else
    const std::string source;
#endif
    return findDataDirectory(override, programDirectory(), installed, source);
}
