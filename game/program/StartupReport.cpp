/*
 * Builds the lines the program writes to stderr when start-up, the window or the terminal fails.
 * Nothing is printed here: main() hands the returned text to tell(), which skips an empty string,
 * so startupSummary() can report a full load by returning nothing.
 */
#include "program/StartupReport.h"

#include "program/DataDirectory.h"

#include <morvane/core/LogManager.h>

#include <string>

namespace {

const std::string PROGRAM = "sharktank: ";

const std::string& logFile() { return mv::LogManager::getInstance().getLogFile(); }

} // namespace

std::string startupSummary(bool fontLoaded, int failedFiles, int totalFiles) {
    // With no font and 3 of 40 files lost, the line reads "sharktank: the font and 3 of 40 files
    // failed to load; see" and the log's path.
    if (fontLoaded && failedFiles == 0)
        return std::string();
    std::string lost = fontLoaded ? "" : "the font";
    if (failedFiles > 0) {
        if (!lost.empty())
            lost += " and ";
        lost += std::to_string(failedFiles) + " of " + std::to_string(totalFiles) + " files";
    }
    std::string line = PROGRAM + lost + " failed to load; see " + logFile();
    // Nothing found at all: most likely the files are somewhere the game does not look.
    if (failedFiles == totalFiles)
        line += " (" + std::string(DATA_DIR_VARIABLE) + " names the folder holding sprites-simple/ and sounds/)";
    return line;
}

std::string noWindowMessage(const char* display, const std::string& reason) {
    std::string why = reason;
    // The pointer is tested before a string is built from it, since std::string cannot take null;
    // an empty DISPLAY counts as unset.
    if (why.empty())
        why = display && *display ? "no X display answers at DISPLAY=" + std::string(display)
                                  : std::string("DISPLAY is not set, so there is no X display to open it on");
    return PROGRAM + "could not open a window: " + why + "; see " + logFile();
}

std::string lostDisplayMessage(const std::string& reason) {
    return PROGRAM + "the game ended: " + reason + "; the best score is kept; see " + logFile();
}

std::string noTerminalMessage(int columns, int rows, int neededColumns, int neededRows) {
    // Tested before the size comparison, or 0 x 0 would be reported as a terminal that is too
    // small.
    if (columns <= 0 || rows <= 0)
        return PROGRAM + "--terminal needs a terminal on standard input and output";
    if (columns < neededColumns || rows < neededRows)
        return PROGRAM + "the terminal is " + std::to_string(columns) + " x " + std::to_string(rows) +
               " characters; it must be at least " + std::to_string(neededColumns) + " x " + std::to_string(neededRows);
    return PROGRAM + "could not draw in the terminal; see " + logFile();
}

std::string noTerminalMessage(int columns, int rows, int neededColumns, int neededRows, const std::string& reason) {
    // A size that does not fit outranks the reason: 60 x 20 where 80 x 24 is needed names both
    // sizes and drops the reason.
    const bool fits = columns >= neededColumns && rows >= neededRows;
    if (reason.empty() || !fits)
        return noTerminalMessage(columns, rows, neededColumns, neededRows);
    return PROGRAM + "could not draw in the terminal: " + reason + "; see " + logFile();
}
