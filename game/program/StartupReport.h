#ifndef SHARKGAME_STARTUPREPORT_H
#define SHARKGAME_STARTUPREPORT_H

#include <string>

// The program's one line on stderr about what start-up lost that the player will miss; empty
// when the font and every file loaded. The details are in the log.
std::string startupSummary(bool fontLoaded, int failedFiles, int totalFiles);

// The program's line when no window could be opened: the reason the display gave when it gave
// one, else the display it tried (null: none set).
std::string noWindowMessage(const char* display, const std::string& reason = std::string());

// The program's line when the window went away in the middle of the game (the reason the display
// gave), the score having been kept as after a stop signal.
std::string lostDisplayMessage(const std::string& reason);

// The program's line when the terminal it was asked to play in could not be used: too small (both
// sizes named), not a terminal at all (a size of 0 x 0), or refused for another reason.
std::string noTerminalMessage(int columns, int rows, int neededColumns, int neededRows);
// The same, with the back end's reason in words where it gave one ("the terminal type "dumb"
// cannot move the cursor").
std::string noTerminalMessage(int columns, int rows, int neededColumns, int neededRows, const std::string& reason);

#endif
