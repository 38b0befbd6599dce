#include <morvane/core/Platform.h>

#include <cstdlib>

namespace mv {

int Platform::setEnvironment(const char* name, const char* value, bool replace) {
    if (!replace && std::getenv(name))
        return 0;
    return _putenv_s(name, value) == 0 ? 0 : -1;
}

// An empty value removes the variable on Windows.
int Platform::unsetEnvironment(const char* name) { return _putenv_s(name, "") == 0 ? 0 : -1; }

} // namespace mv
