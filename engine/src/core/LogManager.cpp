#include <morvane/core/LogManager.h>

#include <morvane/core/Constants.h>
#include <morvane/core/Platform.h>
#include "core/StandardDescriptors.h"

#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace mv {

namespace {

const char* const LOG_FILE_VARIABLE = "MORVANE_LOG_FILE";

struct LogState {
    bool autoFlush = true;
    std::FILE* file = nullptr;
    // What setLogFile asked for; empty when nothing was.
    std::string chosenFile;
    // The file open now, or the one the next start-up opens, as getLogFile tells it.
    std::string shownFile;
    // The open file's path from the root, as it was when the file opened.
    std::string openedPath;
    // stderr has heard that the log is not being written, since the last file opened.
    bool failureTold = false;
};

LogState& logState() {
    static LogState state;
    return state;
}

std::string fileToOpen(const LogState& state) {
    if (!state.chosenFile.empty())
        return state.chosenFile;
    const char* named = std::getenv(LOG_FILE_VARIABLE);
    return named && *named ? std::string(named) : LOG_FILE;
}

// A relative path means nothing to someone reading stderr in another folder.
std::string absolutePath(const std::string& path) {
    if (path.empty() || Platform::isAbsolutePath(path.c_str()))
        return path;
    char here[4096];
    if (Platform::currentFolder(here, sizeof here) != 0)
        return path;
    const std::string folder = here;
    return folder + (folder.size() > 1 ? "/" : "") + path;
}

// Nobody reads a log that is not there, so the one word of it goes to stderr, once until a log
// opens again.
void tellNotWritten(LogState& state, const char* context, const char* doing, const std::string& absolute, int error,
                    const char* consequence) {
    if (state.failureTold)
        return;
    state.failureTold = true;
    std::fprintf(stderr, "LogManager::%s: Cannot %s the log file %s (%s); %s\n", context, doing, absolute.c_str(),
                 std::strerror(error), consequence);
}

} // namespace

// The state is built first, so that it outlives the manager at exit.
LogManager::LogManager() { logState(); }

LogManager::~LogManager() { shutDown(); }

LogManager& LogManager::getInstance() {
    static LogManager instance;
    return instance;
}

int LogManager::startUp() {
    LogState& state = logState();
    if (state.file)
        return 0;
    // The log is the engine's first descriptor: it must not become the program's stderr.
    openMissingStandardDescriptors();
    Platform::surviveFileSizeLimit();
    const std::string path = fileToOpen(state);
    state.shownFile = path;
    state.openedPath = absolutePath(path);
    // Binary, so that a line ends in the same one byte on every system.
    state.file = std::fopen(path.c_str(), "wb");
    if (!state.file) {
        tellNotWritten(state, "startUp()", "open", state.openedPath, errno, "nothing is logged.");
        return -1;
    }
    state.failureTold = false;
    return 0;
}

void LogManager::shutDown() {
    LogState& state = logState();
    if (!state.file)
        return;
    std::fclose(state.file);
    state.file = nullptr;
}

void LogManager::setAutoFlush(bool autoFlush) { logState().autoFlush = autoFlush; }
bool LogManager::getAutoFlush() const { return logState().autoFlush; }

void LogManager::setLogFile(const char* path) { logState().chosenFile = path ? path : ""; }

const std::string& LogManager::getLogFile() const {
    LogState& state = logState();
    if (!state.file)
        state.shownFile = fileToOpen(state);
    return state.shownFile;
}

int LogManager::logMessage(const char* format, ...) {
    LogState& state = logState();
    if (!state.file)
        return -1;

    // Room for the longest text, the newline that may be added and the terminating NUL.
    char text[MAX_MESSAGE_LENGTH + 2];
    std::va_list arguments;
    va_start(arguments, format);
    const int formatted = std::vsnprintf(text, MAX_MESSAGE_LENGTH + 1, format, arguments);
    va_end(arguments);
    if (formatted < 0)
        text[0] = '\0';
    // The text as "%s" writes it: up to its first NUL.
    std::size_t length = std::strlen(text);
    if (length == 0 || text[length - 1] != '\n')
        text[length++] = '\n';

    errno = 0;
    bool failed = std::fwrite(text, 1, length, state.file) != length;
    if (state.autoFlush && std::fflush(state.file) != 0)
        failed = true;
    if (!failed)
        return static_cast<int>(length);
    // A full disk or a size limit may pass; each later line is tried again.
    const int error = errno ? errno : EIO;
    std::clearerr(state.file);
    tellNotWritten(state, "logMessage()", "write to", state.openedPath, error, "log lines are being lost.");
    return -1;
}

} // namespace mv
