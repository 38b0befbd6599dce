# The unit tests that run on Windows, cross-built and run here under Wine through
# CMAKE_CROSSCOMPILING_EMULATOR: those of the platform layer, the files, the world and the game.
# Tests that reach into X, OpenAL, ncurses or fork() are Linux's own.
include(GoogleTest)

file(GLOB morvane_windows_test_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/unit/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/game/*.cpp)
# The audio device of Windows' own, tested only there.
list(APPEND morvane_windows_test_sources ${CMAKE_CURRENT_SOURCE_DIR}/windows/SfmlAudioDeviceTest.cpp)
list(FILTER morvane_windows_test_sources EXCLUDE REGEX "/unit/Terminal[^/]*[.]cpp$")
# Signals, FIFOs, child processes, resource limits, ncurses and OpenAL are Linux's own: so is any
# test that reaches for them (a POSIX header or call), whoever writes it next.
foreach(source ${morvane_windows_test_sources})
    file(READ ${source} text)
    if(text MATCHES "#include <(unistd|fcntl|poll|pwd|signal|csignal|termios|sys/[a-z]+|AL/[a-z]+|X11/[A-Za-z]+)[.]?h?>"
       OR text MATCHES "[^a-z_](mkfifo|fork|sigaction|setenv|unsetenv|setrlimit|getrlimit)[(]"
       OR text MATCHES "OpenAl(AudioDevice|Output)[.]h|MusicStream[.]h|ModuleStructure")
        list(REMOVE_ITEM morvane_windows_test_sources ${source})
    endif()
endforeach()
add_library(morvane_test_support STATIC ${CMAKE_CURRENT_SOURCE_DIR}/support/CraftedSounds.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/support/SfmlEvents.cpp ${CMAKE_CURRENT_SOURCE_DIR}/support/TestFiles.cpp)
target_include_directories(morvane_test_support PUBLIC ${CMAKE_CURRENT_SOURCE_DIR}/support)
target_link_libraries(morvane_test_support PUBLIC sharkgame morvane_internals morvane_testing GTest::gtest)
target_compile_definitions(morvane_test_support PUBLIC MORVANE_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
    MORVANE_BINARY_DIR="${PROJECT_BINARY_DIR}")

add_library(morvane_headless_main STATIC ${CMAKE_CURRENT_SOURCE_DIR}/support/TestMain.cpp)
target_compile_definitions(morvane_headless_main PRIVATE MORVANE_HEADLESS_TESTS)
target_link_libraries(morvane_headless_main PUBLIC GTest::gtest morvane)

add_executable(morvane_unit_tests ${morvane_windows_test_sources})
target_compile_options(morvane_unit_tests PRIVATE ${MORVANE_WARNINGS} -Wno-shadow)
target_link_libraries(morvane_unit_tests PRIVATE morvane_test_support morvane_headless_main)
# Wine takes a while to start a program the first time.
gtest_discover_tests(morvane_unit_tests DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 120 PROPERTIES LABELS unit)
