// A program started with stdin, stdout or stderr closed: the first files it opens would take
// those numbers, and text meant for stderr would land in the log or the display server's socket.
#include <morvane/app/GameManager.h>
#include <morvane/core/LogManager.h>
#include "core/StandardDescriptors.h"
#include <morvane/display/DisplayManager.h>

#include "TestFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

bool isDevNull(int descriptor) {
    struct stat opened {};
    struct stat devNull {};
    return fstat(descriptor, &opened) == 0 && stat("/dev/null", &devNull) == 0 && S_ISCHR(opened.st_mode) &&
           opened.st_rdev == devNull.st_rdev;
}

int openDescriptors() {
    int count = 0;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
        static_cast<void>(entry);
        ++count;
    }
    return count;
}

bool sameFile(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

// Runs the body in a child process with the descriptors closed; its exit status, or -1 when a
// signal ended it.
int runWithClosed(const std::vector<int>& closed, const std::function<int()>& body) {
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child == 0) {
        for (const int descriptor : closed)
            close(descriptor);
        _exit(body());
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string describe(const std::vector<int>& closed) {
    std::string text = "closed:";
    for (const int descriptor : closed)
        text += " " + std::to_string(descriptor);
    return text;
}

} // namespace

TEST(StandardDescriptorsTest, EachClosedOneGetsDevNullAndTheOpenOnesStay) {
    const std::vector<std::vector<int>> cases = {{0, 1, 2}, {2}, {1}, {0}, {0, 2}, {}};
    for (const std::vector<int>& closed : cases) {
        SCOPED_TRACE(describe(closed));
        const int status = runWithClosed(closed, [&closed] {
            struct stat before[3] {};
            for (int descriptor = 0; descriptor < 3; ++descriptor)
                fstat(descriptor, &before[descriptor]);
            const int openBefore = openDescriptors();
            if (mv::openMissingStandardDescriptors() != 0)
                return 1;
            for (int descriptor = 0; descriptor < 3; ++descriptor) {
                const bool wasClosed = std::count(closed.begin(), closed.end(), descriptor) > 0;
                struct stat now {};
                if (fstat(descriptor, &now) != 0)
                    return 10 + descriptor;
                if (wasClosed ? !isDevNull(descriptor) : !sameFile(before[descriptor], now))
                    return 20 + descriptor;
            }
            // Nothing else is left open by the way.
            return openDescriptors() == openBefore + static_cast<int>(closed.size()) ? 0 : 30;
        });
        EXPECT_EQ(status, 0);
    }
}

// The log is the engine's first file: opened in the place of a closed stderr, it would take in
// every line a library writes there.
TEST(StandardDescriptorsTest, TheEngineStartsWithTheLogClearOfAClosedStderr) {
    const std::string stray = "text a library meant for stderr";
    const int status = runWithClosed({STDERR_FILENO}, [&stray] {
        mv::GameManager::getInstance().startUp(mv::HEADLESS_BACKEND);
        std::fprintf(stderr, "%s\n", stray.c_str());
        std::fflush(stderr);
        mv::LogManager::getInstance().logMessage("after");
        return isDevNull(STDERR_FILENO) ? 0 : 1;
    });
    EXPECT_EQ(status, 0);
    EXPECT_FALSE(testfiles::logHas(stray));
    EXPECT_TRUE(testfiles::logHas("after"));
}
