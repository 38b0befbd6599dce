#include <morvane/core/LogManager.h>

#include <morvane/core/Constants.h>

#include <cstdarg>
#include <cstring>

namespace mv {

LogManager::LogManager() : m_autoFlush(true), m_file(nullptr) {}

LogManager::~LogManager() { shutDown(); }

LogManager& LogManager::getInstance() {
    static LogManager instance;
    return instance;
}

int LogManager::startUp() {
    if (m_file)
        return 0;
    m_file = std::fopen(LOG_FILE.c_str(), "w");
    return m_file ? 0 : -1;
}

void LogManager::shutDown() {
    if (!m_file)
        return;
    std::fclose(m_file);
    m_file = nullptr;
}

void LogManager::setAutoFlush(bool autoFlush) { m_autoFlush = autoFlush; }
bool LogManager::getAutoFlush() const { return m_autoFlush; }

int LogManager::logMessage(const char* format, ...) {
    if (!m_file)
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

    const std::size_t written = std::fwrite(text, 1, length, m_file);
    if (m_autoFlush)
        std::fflush(m_file);
    return written == length ? static_cast<int>(written) : -1;
}

} // namespace mv
