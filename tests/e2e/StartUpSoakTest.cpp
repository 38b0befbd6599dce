// Start-ups one after another on an X server that no other client holds, each in a process of its
// own. Such a server resets whenever its last client leaves, and a connection made during a reset
// can fail, which the window library answers by aborting the process. Every start-up must still
// show its frame.
//
// MORVANE_START_UP_SOAK sets the number of start-ups (a long soak by hand: 500).
#include "GameSession.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <sys/wait.h>

using namespace e2e;

namespace {

constexpr int DEFAULT_START_UPS = 30;

int startUpCount() {
    const char* value = std::getenv("MORVANE_START_UP_SOAK");
    const int count = value ? std::atoi(value) : 0;
    return count > 0 ? count : DEFAULT_START_UPS;
}

std::string fileText(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

} // namespace

TEST(StartUpSoakTest, EveryStartUpOnABareServerShowsItsFrame) {
    const VirtualScreen screen("1920x1080x24", ServerReset::WHEN_IDLE);
    ASSERT_TRUE(screen.isRunning()) << "Xvfb did not start";
    const std::filesystem::path directory = std::filesystem::absolute("start-ups");
    std::filesystem::create_directories(directory);
    std::filesystem::create_symlink(std::string(MORVANE_SOURCE_DIR) + "/mv-font.ttf", directory / "mv-font.ttf");
    const std::string output = (directory / "output.txt").string();

    const int count = startUpCount();
    // Exit status (128 + signal for a signal, -1 for a hang) to how often it came, and the first
    // failure's own words.
    std::map<int, int> failures;
    std::string firstFailure;
    for (int i = 0; i < count; ++i) {
        const pid_t pid = spawn({MORVANE_FIRST_FRAME_BINARY}, {"DISPLAY=" + screen.name()}, directory.string(), output);
        int status = waitFor(pid, milliseconds(20000));
        if (status == -1) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
        }
        if (status == 0)
            continue;
        if (failures.empty())
            firstFailure = "start-up " + std::to_string(i + 1) + ", status " + std::to_string(status) + ":\n" +
                           fileText(output) + fileText((directory / "morvane.log").string());
        ++failures[status];
    }
    std::string summary;
    for (const auto& failure : failures)
        summary += " status " + std::to_string(failure.first) + ": " + std::to_string(failure.second) + ";";
    EXPECT_TRUE(failures.empty()) << "of " << count << " start-ups," << summary << "\nfirst failure, "
                                  << firstFailure;
}
