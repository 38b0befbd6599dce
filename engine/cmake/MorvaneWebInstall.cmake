# Install rules of a web build (Emscripten's toolchain): a prefix from which a game's own CMake,
# configured with emcmake, builds its page with find_package(Morvane) and morvane_web_page():
#   lib/libmorvane.a                        (the engine with its web back end)
#   include/morvane/...
#   lib/cmake/Morvane/                      (the package, morvane_web_page(), the page's shell and script)
#   share/morvane/                          (the licence, and the font with its licence)
include(CMakePackageConfigHelpers)

option(MORVANE_INSTALL "Generate the engine's install rules" ON)
if(NOT MORVANE_INSTALL)
    return()
endif()

set(MORVANE_CMAKE_PACKAGE_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/Morvane)
set(MORVANE_WEB_SOURCE_DIR ${CMAKE_CURRENT_SOURCE_DIR}/src/backend/web)

install(TARGETS morvane EXPORT MorvaneTargets ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR})
install(DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}/morvane DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}
    FILES_MATCHING PATTERN "*.h" PATTERN "testing" EXCLUDE)
install(FILES ${MORVANE_GENERATED_INCLUDE_DIR}/morvane/Version.h DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/morvane)
install(FILES
    ${CMAKE_CURRENT_SOURCE_DIR}/../LICENSE
    ${CMAKE_CURRENT_SOURCE_DIR}/../mv-font.ttf
    ${CMAKE_CURRENT_SOURCE_DIR}/../mv-font-LICENSE.txt
    DESTINATION ${CMAKE_INSTALL_DATADIR}/morvane)

install(EXPORT MorvaneTargets NAMESPACE Morvane:: DESTINATION ${MORVANE_CMAKE_PACKAGE_DIR})
configure_package_config_file(${CMAKE_CURRENT_LIST_DIR}/MorvaneWebConfig.cmake.in
    ${CMAKE_CURRENT_BINARY_DIR}/MorvaneConfig.cmake
    INSTALL_DESTINATION ${MORVANE_CMAKE_PACKAGE_DIR})
write_basic_package_version_file(${CMAKE_CURRENT_BINARY_DIR}/MorvaneConfigVersion.cmake
    VERSION ${Morvane_VERSION}
    COMPATIBILITY SameMajorVersion)
# morvane_web_page() finds the shell and the script beside itself.
install(FILES
    ${CMAKE_CURRENT_BINARY_DIR}/MorvaneConfig.cmake
    ${CMAKE_CURRENT_BINARY_DIR}/MorvaneConfigVersion.cmake
    ${MORVANE_WEB_SOURCE_DIR}/MorvaneWebPage.cmake
    ${MORVANE_WEB_SOURCE_DIR}/shell.html.in
    ${MORVANE_WEB_PAGE_SCRIPT}
    DESTINATION ${MORVANE_CMAKE_PACKAGE_DIR})
