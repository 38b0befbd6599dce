#ifndef MORVANE_CORE_NAMES_H
#define MORVANE_CORE_NAMES_H

#include <string>

namespace mv {

// The one lasting copy of a name (a type, a label, a tag, a caption). Objects and events keep a
// pointer to it rather than a string of their own, so that their headers need no string, copying
// them copies a pointer, and a name seen before costs no allocation. The copies live to the end
// of the run: names are a game's vocabulary, not its changing text.
const std::string* internName(const std::string& name);

// The empty name, for what has none yet.
const std::string* emptyName();

} // namespace mv

#endif
