#ifndef MORVANE_CORE_WIN32_UNIQUENAME_H
#define MORVANE_CORE_WIN32_UNIQUENAME_H

#include <string>

namespace mv {

// Replaces the name's last six characters, XXXXXX, with random letters and digits, as mkstemp
// does: -1 with errno EINVAL when it does not end so. Windows' own _mktemp gives the same name
// again once the first is gone, and only 26 names a process.
int fillUniqueName(std::string& name);

} // namespace mv

#endif
