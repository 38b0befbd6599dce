// Start-up to the first frame: from the exec of a program that starts the log and the display to
// the return of its first presentFrame, on the X server named by DISPLAY.
//
// Usage: morvane_start_up_bench [runs]   (default 5)
// Run it on a server that no other client holds (`xvfb-run` gives one): such a server resets when
// its last client leaves, which is the case a start-up must cope with. The benchmark itself never
// connects to the server.

#include "BenchSupport.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

// Long enough for the server to have finished the reset the previous program's exit set off.
constexpr std::chrono::milliseconds QUIET_TIME(500);

// Milliseconds from the exec to the first frame as the program reports it, or -1 when it failed.
double timeOneStartUp(const std::string& directory) {
    const std::string output = directory + "/first-frame.txt";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    char* arguments[] = {const_cast<char*>(MORVANE_FIRST_FRAME_BINARY), nullptr};
    pid_t pid = -1;
    const Clock::time_point start = Clock::now();
    const int spawned = posix_spawn(&pid, arguments[0], &actions, nullptr, arguments, environ);
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    if (spawned != 0 || waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return -1;
    FILE* in = std::fopen(output.c_str(), "r");
    long long shownAt = 0;
    const bool read = in && std::fscanf(in, "%lld", &shownAt) == 1;
    if (in)
        std::fclose(in);
    if (!read)
        return -1;
    const long long startedAt = std::chrono::duration_cast<std::chrono::nanoseconds>(start.time_since_epoch()).count();
    return static_cast<double>(shownAt - startedAt) / 1e6;
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

void printSeries(const char* name, const std::vector<double>& times) {
    std::printf("  %-44s median %7.1f ms   (", name, median(times));
    for (std::size_t i = 0; i < times.size(); ++i)
        std::printf("%s%.1f", i ? " " : "", times[i]);
    std::printf(")\n");
}

} // namespace

int main(int argc, char** argv) {
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) {
        std::printf("No X display (DISPLAY unset): start-up figures skipped; try xvfb-run.\n");
        return 0;
    }
    // The program reads its font from, and writes its log to, its working directory.
    if (!bench::enterScratchDirectory({"mv-font.ttf"})) {
        std::fprintf(stderr, "morvane_start_up_bench: cannot prepare a temporary directory with the font\n");
        return 1;
    }
    const std::string directory = std::filesystem::current_path().string();

    std::printf("Morvane start-up benchmark (%d usable cores)\n\n", bench::usableCores());
    std::printf("Start-up: exec of a program that starts the log and the display and draws one line of\n");
    std::printf("text, to the return of its first presentFrame; %d runs each, on DISPLAY=%s.\n\n", runs, display);
    int failed = 0;
    auto series = [&](bool waitForQuiet) {
        std::vector<double> times;
        for (int i = 0; i < runs; ++i) {
            if (waitForQuiet)
                std::this_thread::sleep_for(QUIET_TIME);
            const double time = timeOneStartUp(directory);
            if (time < 0)
                ++failed;
            else
                times.push_back(time);
        }
        return times;
    };
    const std::vector<double> fresh = series(true);
    const std::vector<double> backToBack = series(false);
    if (fresh.empty() || backToBack.empty()) {
        std::printf("  The program did not show its frame (see %s/morvane.log).\n", directory.c_str());
        return 1;
    }
    printSeries("on a server at rest", fresh);
    printSeries("each right after the previous one's exit", backToBack);
    const double freshMedian = median(fresh);
    std::printf("\n  %-28s %7.1f   goal <= 150 ms on a server at rest: %s\n", "start-up to first frame, ms",
                freshMedian, freshMedian <= 150 ? "met" : "NOT MET");
    std::printf("\n");
    if (failed) {
        std::printf("  %d start-up%s failed (see %s/morvane.log)\n\n", failed, failed == 1 ? "" : "s", directory.c_str());
        return 1;
    }
    std::error_code ignored;
    if (chdir("/") == 0)
        std::filesystem::remove_all(directory, ignored);
    return 0;
}
