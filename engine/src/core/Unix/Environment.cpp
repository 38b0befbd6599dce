/*
 * Passes both calls to the C library and returns its 0 or -1 unchanged.
 */
#include <morvane/core/Platform.h>

#include <cstdlib>

namespace mv {

int Platform::setEnvironment(const char* name, const char* value, bool replace) {
    return setenv(name, value, replace ? 1 : 0);
}

int Platform::unsetEnvironment(const char* name) { return unsetenv(name); }

} // namespace mv
