#include <morvane/core/LogManager.h>

#include <morvane/core/Constants.h>
#include <morvane/core/VisibleText.h>

#include <algorithm>
#include <cstdarg>
#include <string>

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

    char text[MAX_MESSAGE_LENGTH + 1];
    std::va_list arguments;
    va_start(arguments, format);
    const int formatted = std::vsnprintf(text, sizeof text, format, arguments);
    va_end(arguments);
    // The formatted length, not strlen: a NUL byte formatted into the text is shown, not an end.
    std::size_t length = formatted < 0 ? 0 : std::min<std::size_t>(static_cast<std::size_t>(formatted), MAX_MESSAGE_LENGTH);
    // A message may end in the newline that ends its line; any other is part of the text.
    if (length > 0 && text[length - 1] == '\n')
        --length;

    // One line buffer for the whole run, so that logging allocates nothing once it has started.
    std::string& line = m_line;
    line.clear();
    line.reserve(MAX_MESSAGE_LENGTH + 1);
    appendVisibleText(line, text, length, MAX_MESSAGE_LENGTH);
    line += '\n';

    const std::size_t written = std::fwrite(line.data(), 1, line.size(), m_file);
    if (m_autoFlush)
        std::fflush(m_file);
    return written == line.size() ? static_cast<int>(written) : -1;
}

} // namespace mv
