# Install rules: the static library, its headers, a CMake package and a pkg-config file, laid out as
#   lib/libmorvane.a
#   include/morvane/...                     (Morvane.h, Version.h and one folder per module)
#   lib/cmake/Morvane/MorvaneConfig.cmake   (with its version file and exported targets)
#   lib/pkgconfig/morvane.pc
#   share/morvane/                          (the licence, and the font with its licence)
# A web build (Emscripten's toolchain) installs a package for web builds of games instead: the
# engine with its web back end, without the testing kit and pkg-config, and in lib/cmake/Morvane/
# morvane_web_page() with the page's shell and script, which a game's own project, configured
# with emcmake, finds with find_package(Morvane).
include(CMakePackageConfigHelpers)

option(MORVANE_INSTALL "Generate the engine's install rules" ON)
if(NOT MORVANE_INSTALL)
    return()
endif()

set(MORVANE_CMAKE_PACKAGE_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/Morvane)

if(EMSCRIPTEN)
    install(TARGETS morvane EXPORT MorvaneTargets ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR})
    install(DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}/morvane DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}
        FILES_MATCHING PATTERN "*.h" PATTERN "testing" EXCLUDE)
    set(MORVANE_CONFIG_TEMPLATE ${CMAKE_CURRENT_LIST_DIR}/MorvaneWebConfig.cmake.in)
    # morvane_web_page() finds the shell and the script beside itself.
    set(web ${CMAKE_CURRENT_SOURCE_DIR}/src/backend/web)
    set(MORVANE_PACKAGE_EXTRA_FILES ${web}/MorvaneWebPage.cmake ${web}/shell.html.in ${MORVANE_WEB_PAGE_SCRIPT})
else()
    install(TARGETS morvane morvane_testing EXPORT MorvaneTargets
        ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR})
    install(DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}/morvane
        DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}
        FILES_MATCHING PATTERN "*.h")
    set(MORVANE_CONFIG_TEMPLATE ${CMAKE_CURRENT_LIST_DIR}/MorvaneConfig.cmake.in)
    set(MORVANE_PACKAGE_EXTRA_FILES)
endif()
install(FILES ${MORVANE_GENERATED_INCLUDE_DIR}/morvane/Version.h
    DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/morvane)

# The display reads its font from the game's working directory; a game ships this one or its own.
install(FILES
    ${CMAKE_CURRENT_SOURCE_DIR}/../LICENSE
    ${CMAKE_CURRENT_SOURCE_DIR}/../mv-font.ttf
    ${CMAKE_CURRENT_SOURCE_DIR}/../mv-font-LICENSE.txt
    DESTINATION ${CMAKE_INSTALL_DATADIR}/morvane)

install(EXPORT MorvaneTargets
    NAMESPACE Morvane::
    DESTINATION ${MORVANE_CMAKE_PACKAGE_DIR})
configure_package_config_file(${MORVANE_CONFIG_TEMPLATE}
    ${CMAKE_CURRENT_BINARY_DIR}/MorvaneConfig.cmake
    INSTALL_DESTINATION ${MORVANE_CMAKE_PACKAGE_DIR})
write_basic_package_version_file(${CMAKE_CURRENT_BINARY_DIR}/MorvaneConfigVersion.cmake
    VERSION ${Morvane_VERSION}
    COMPATIBILITY SameMajorVersion)
install(FILES
    ${CMAKE_CURRENT_BINARY_DIR}/MorvaneConfig.cmake
    ${CMAKE_CURRENT_BINARY_DIR}/MorvaneConfigVersion.cmake
    ${MORVANE_PACKAGE_EXTRA_FILES}
    DESTINATION ${MORVANE_CMAKE_PACKAGE_DIR})
if(EMSCRIPTEN)
    return()
endif()

# The .pc file finds the prefix from its own place, so the install can be moved.
file(RELATIVE_PATH MORVANE_PC_TO_PREFIX
    /prefix/${CMAKE_INSTALL_LIBDIR}/pkgconfig /prefix)
string(REGEX REPLACE "/$" "" MORVANE_PC_TO_PREFIX "${MORVANE_PC_TO_PREFIX}")
# The SFML major the engine was built against, bounded on both sides: pkg-config cannot choose
# between two installed majors, but it can refuse the wrong one.
math(EXPR MORVANE_SFML_NEXT_MAJOR "${MORVANE_SFML_VERSION_MAJOR} + 1")
set(MORVANE_PC_SFML_REQUIRES "")
foreach(module graphics window audio system)
    list(APPEND MORVANE_PC_SFML_REQUIRES
        "sfml-${module} >= ${MORVANE_SFML_MINIMUM}" "sfml-${module} < ${MORVANE_SFML_NEXT_MAJOR}")
endforeach()
list(JOIN MORVANE_PC_SFML_REQUIRES ", " MORVANE_PC_SFML_REQUIRES)
configure_file(${CMAKE_CURRENT_LIST_DIR}/morvane.pc.in ${CMAKE_CURRENT_BINARY_DIR}/morvane.pc @ONLY)
configure_file(${CMAKE_CURRENT_LIST_DIR}/morvane-testing.pc.in ${CMAKE_CURRENT_BINARY_DIR}/morvane-testing.pc @ONLY)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/morvane.pc ${CMAKE_CURRENT_BINARY_DIR}/morvane-testing.pc
    DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
