#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

// Every test process works in a directory of its own, so that the log file and any fixture files
// of one test never meet another's, even when tests run in parallel.
int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
#ifdef MORVANE_HEADLESS_TESTS
    // Unit tests never open a window, even on a desktop: the display reports its failure instead.
    unsetenv("DISPLAY");
#endif
    std::string pattern = (std::filesystem::temp_directory_path() / "morvane-test-XXXXXX").string();
    const char* directory = mkdtemp(pattern.data());
    if (!directory || chdir(directory) != 0)
        return 2;
    const int result = RUN_ALL_TESTS();
    if (chdir("/") == 0 && !std::getenv("MORVANE_KEEP_TEST_DIRS")) {
        std::error_code ignored;
        std::filesystem::remove_all(directory, ignored);
    }
    return result;
}
