#include <morvane/core/Platform.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

// Every test process works in a directory of its own, so that the log file and any fixture files
// of one test never meet another's, even when tests run in parallel.
int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
#ifdef MORVANE_HEADLESS_TESTS
    // Unit tests never open a window, even on a desktop: the display reports its failure instead.
    mv::Platform::unsetEnvironment("DISPLAY");
#ifdef _WIN32
    // Windows always has a desktop to open a window on: the test says it wants none.
    mv::Platform::setEnvironment("MORVANE_BACKEND", "headless", true);
#endif
#endif
    std::error_code error;
    const std::filesystem::path temporary = std::filesystem::temp_directory_path(error);
    std::string directory = (temporary / "morvane-test-XXXXXX").string();
    if (mv::Platform::createUniqueFolder(&directory[0]) != 0 || mv::Platform::changeFolder(directory.c_str()) != 0)
        return 2;
    const int result = RUN_ALL_TESTS();
    // Left for a folder that stays, so that the test's own can go.
    std::filesystem::current_path(temporary, error);
    if (!error && !std::getenv("MORVANE_KEEP_TEST_DIRS"))
        std::filesystem::remove_all(directory, error);
    return result;
}
