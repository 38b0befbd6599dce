#ifndef MORVANE_LOGMANAGER_H
#define MORVANE_LOGMANAGER_H

#include <morvane/core/Manager.h>

#include <cstdio>
#include <string>

namespace mv {

// Writes one undecorated line per message to LOG_FILE in the working directory.
class LogManager : public Manager {
public:
    static constexpr int MAX_MESSAGE_LENGTH = 1023;

    static LogManager& getInstance();
    ~LogManager() override;

    // Opens (and empties) the log file; a second call while it is open keeps the file.
    int startUp() override;
    void shutDown() override;

    void setAutoFlush(bool autoFlush);
    bool getAutoFlush() const;

    // printf-style. Writes the text as one line: control bytes and bytes that are not UTF-8 are
    // shown as escapes (see VisibleText.h), a newline ending the text ends the line, the line is
    // cut at MAX_MESSAGE_LENGTH characters and ended with one newline.
    // Returns the characters written, or -1 when no log file is open.
    int logMessage(const char* format, ...) __attribute__((format(printf, 2, 3)));

private:
    LogManager();

    std::string m_line;
    bool m_autoFlush;
    std::FILE* m_file;
};

} // namespace mv

#endif
