#include <morvane/core/LogManager.h>

#include <morvane/core/Constants.h>

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string>

namespace mv {

namespace {

struct LogState {
    bool autoFlush = true;
    std::FILE* file = nullptr;
};

LogState& logState() {
    static LogState state;
    return state;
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
    state.file = std::fopen(LOG_FILE.c_str(), "w");
    return state.file ? 0 : -1;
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

    const std::size_t written = std::fwrite(text, 1, length, state.file);
    if (state.autoFlush)
        std::fflush(state.file);
    return written == length ? static_cast<int>(written) : -1;
}

} // namespace mv
