#ifndef SHARKGAME_DATADIRECTORY_H
#define SHARKGAME_DATADIRECTORY_H

#include <string>

// The environment variable that names the directory holding the game's files, ahead of every
// place the game would look by itself.
constexpr const char* DATA_DIR_VARIABLE = "SHARKTANK_DATA_DIR";

// Where the game's pictures, sounds and font are, as a prefix for their relative file names:
// empty for the working directory, else a directory followed by "/".
//
// Looked for in this order, the first that holds the game's files winning (the override wins
// even when it does not, so that a wrong setting shows in the log instead of being passed over):
//   1. the override (SHARKTANK_DATA_DIR, or the --data-dir option passed in as override);
//   2. the working directory, as the game has always been run from the repository's root;
//   3. the installed copy next to the program: <program's directory>/<relative data directory>;
//   4. the source tree the program was built from.
// When none holds them, the working directory, whose failed loads the log then names.
std::string findDataDirectory(const std::string& override, const std::string& programDirectory,
                              const std::string& installedRelative, const std::string& sourceDirectory);

// The lookup above for this program: the override from the option or, when none, the
// environment, the installed place and the source tree compiled in.
std::string findGameDataDirectory(const std::string& option);

// Whether the directory holds the game's files (its sprite folder).
bool holdsGameFiles(const std::string& directory);

#endif
