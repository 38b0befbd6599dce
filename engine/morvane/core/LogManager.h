#ifndef MORVANE_LOGMANAGER_H
#define MORVANE_LOGMANAGER_H

#include <morvane/core/Manager.h>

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

    // printf-style. Writes the formatted text as it is, cut at MAX_MESSAGE_LENGTH characters,
    // followed by a newline unless it already ends in one. Text quoted from outside the program
    // (a file's bytes, say) is the caller's to make safe first.
    // Returns the characters written, or -1 when no log file is open or the write fails.
    int logMessage(const char* format, ...) __attribute__((format(printf, 2, 3)));

private:
    LogManager();
};

} // namespace mv

#endif
