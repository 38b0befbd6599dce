/*
 * Builds the lines that tell the user what start-up lost or why no window opened. Both functions
 * only return text, and both point to the log file for the details.
 */
#include "StartupReport.h"

#include "DataDirectory.h"

#include <morvane/core/LogManager.h>

#include <string>

namespace {

const std::string PROGRAM = "sharktank: ";

const std::string& logFile() { return mv::LogManager::getInstance().getLogFile(); }

} // namespace

std::string startupSummary(bool fontLoaded, int failedFiles, int totalFiles) {
    if (fontLoaded && failedFiles == 0)
        return std::string();
    // The parts join into, say, "the font and 3 of 30 files"; the " and " goes in only when the
    // font was lost too.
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
    // A given reason wins. Otherwise an empty DISPLAY counts as unset, and the null test comes
    // first so that a null pointer is not read.
    std::string why = reason;
    if (why.empty())
        why = display && *display ? "no X display answers at DISPLAY=" + std::string(display)
                                  : std::string("DISPLAY is not set, so there is no X display to open it on");
    return PROGRAM + "could not open a window: " + why + "; see " + logFile();
}
