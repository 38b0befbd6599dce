#ifndef MORVANE_CORE_STANDARDDESCRIPTORS_H
#define MORVANE_CORE_STANDARDDESCRIPTORS_H

namespace mv {

// Puts /dev/null on each of descriptors 0, 1 and 2 that is closed. A program started with them
// closed would otherwise hand them to the first files it opens, and its stderr text would go into
// the log or the display server's socket. The log's and the game's start-up do this before they
// open anything. 0, or -1 when /dev/null could not be opened.
int openMissingStandardDescriptors();

} // namespace mv

#endif
