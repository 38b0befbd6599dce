#ifndef MORVANE_BENCH_SUPPORT_H
#define MORVANE_BENCH_SUPPORT_H

#include <algorithm>
#include <filesystem>
#include <initializer_list>
#include <numeric>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include <sched.h>
#include <stdlib.h>
#include <unistd.h>

// What every benchmark program does first.
namespace bench {

// Moves into a fresh temporary directory, so that the log and any files never land where the
// benchmark is started, with links there to the named files and folders of the source tree.
// False when the directory or a link cannot be made.
inline bool enterScratchDirectory(std::initializer_list<std::string> sourceFiles = {}) {
    std::string pattern = (std::filesystem::temp_directory_path() / "morvane-bench-XXXXXX").string();
    const char* directory = mkdtemp(pattern.data());
    if (!directory || chdir(directory) != 0)
        return false;
    for (const std::string& name : sourceFiles) {
        std::error_code error;
        std::filesystem::create_symlink(std::string(MORVANE_SOURCE_DIR) + "/" + name, name, error);
        if (error)
            return false;
    }
    return true;
}

// The cores this process may run on (fewer than the machine's under taskset).
inline int usableCores() {
    cpu_set_t usable;
    return sched_getaffinity(0, sizeof usable, &usable) == 0 ? CPU_COUNT(&usable)
                                                             : static_cast<int>(std::thread::hardware_concurrency());
}

// The median and mean of a run of frame times, in milliseconds; zeros for no frames.
struct FrameTimes {
    double medianMs = 0;
    double meanMs = 0;
};

inline FrameTimes summariseFrameTimes(std::vector<double> milliseconds) {
    FrameTimes times;
    if (milliseconds.empty())
        return times;
    std::sort(milliseconds.begin(), milliseconds.end());
    const std::size_t n = milliseconds.size();
    times.medianMs = n % 2 ? milliseconds[n / 2] : (milliseconds[n / 2 - 1] + milliseconds[n / 2]) / 2;
    times.meanMs = std::accumulate(milliseconds.begin(), milliseconds.end(), 0.0) / static_cast<double>(n);
    return times;
}

} // namespace bench

#endif
