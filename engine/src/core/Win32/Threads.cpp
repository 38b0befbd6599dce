/*
 * Counts cores from the process affinity mask, falling back to 1, and treats negative sleeps as
 * zero.
 */
#include <morvane/core/Platform.h>

#include <cstdlib>

#include <windows.h>

namespace mv {

int Platform::usableCores() {
    DWORD_PTR process = 0;
    DWORD_PTR system = 0;
    if (!GetProcessAffinityMask(GetCurrentProcess(), &process, &system) || process == 0)
        return 1;
    int cores = 0;
    // Each turn clears the lowest set bit: 1011, 1010, 1000, 0 counts three.
    for (; process; process &= process - 1)
        ++cores;
    return cores;
}

void Platform::sleepMilliseconds(int milliseconds) { Sleep(static_cast<DWORD>(milliseconds < 0 ? 0 : milliseconds)); }

} // namespace mv
