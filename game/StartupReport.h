#ifndef SHARKGAME_STARTUPREPORT_H
#define SHARKGAME_STARTUPREPORT_H

#include <string>

// The program's one line on stderr about what start-up lost that the player will miss; empty
// when the font and every file loaded. The details are in the log.
std::string startupSummary(bool fontLoaded, int failedFiles, int totalFiles);

// The program's line when no window could be opened: the reason the display gave when it gave
// one, else the display it tried (null: none set).
std::string noWindowMessage(const char* display, const std::string& reason = std::string());

#endif
