#ifndef MORVANE_LOGMANAGER_H
#define MORVANE_LOGMANAGER_H

#include <morvane/core/Manager.h>

#include <string>

namespace mv {

// Writes one undecorated line per message to one file: LOG_FILE in the working directory unless
// the program or the environment names another (setLogFile).
class LogManager : public Manager {
public:
    static constexpr int MAX_MESSAGE_LENGTH = 1023;

    static LogManager& getInstance();
    ~LogManager() override;

    // Opens (and empties) the log file; a second call while it is open keeps the file. A file that
    // cannot be opened, and later a line that cannot be written (a full disk, a file size limit),
    // is said once on stderr with the file's full path, since nobody would read it in the log.
    // Ignores SIGXFSZ unless the program handles it, so that a size limit fails a write instead
    // of ending the process.
    int startUp() override;
    void shutDown() override;

    void setAutoFlush(bool autoFlush);
    bool getAutoFlush() const;

    // The file the next start-up opens: this path when one is given, else the one the
    // environment variable MORVANE_LOG_FILE names, else LOG_FILE in the working directory. Null or
    // "" forgets a path given. While the log is open it keeps its file until shut down.
    void setLogFile(const char* path);
    // The file the log is written to while it is open, else the one the next start-up opens.
    const std::string& getLogFile() const;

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
